#pragma once
// Checks what an assistant's OK refuses: nothing when text is "", else the
// message's text, caption and the control that gets the focus.
#include "assistants/generators/inputproblem.h"

#include <gtest/gtest.h>
#include <optional>

inline void expectProblem(const std::optional<qv::assistants::InputProblem> &problem, const char *text,
                          const char *caption = "", const char *focus = "")
{
    if (!*text) {
        EXPECT_FALSE(problem.has_value()) << problem->Text.toStdString();
        return;
    }
    ASSERT_TRUE(problem.has_value());
    EXPECT_EQ(problem->Text.toStdString(), text);
    EXPECT_EQ(problem->Caption.toStdString(), caption);
    EXPECT_EQ(problem->FocusControl.toStdString(), focus);
}
