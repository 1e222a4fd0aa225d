#pragma once
// Driving a modal dialog from a test: queue the interaction before the modal
// run, then find its controls by object name and press its real buttons.
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace qv::testing {

// Runs act on the modal dialog that is about to run.
inline void whenShown(std::function<void(QDialog *)> act)
{
    QTimer::singleShot(0, [act = std::move(act)] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        act(dialog);
    });
}

// The dialog's control of that name; fails the test when there is none.
template <typename T>
T *control(QWidget *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

inline void click(QWidget *dialog, const char *button)
{
    if (auto *b = control<QPushButton>(dialog, button))
        b->click();
}

} // namespace qv::testing
