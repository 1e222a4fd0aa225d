// Every wizard opens at its 500 x 350 client area: no page, and no long entry
// of a list, pushes the frame wider or higher than that.
#include "assistants/frmhtmlwiz.h"
#include "assistants/frmtableswiz.h"
#include "assistants/frmwizforms.h"
#include "assistants/frmwizframe.h"
#include "fakeassistantroles.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace qv::assistants {
namespace {

TEST(WizardSize, EveryWizardOpensAt500By350)
{
    testing::FakeAssistantFiles files;
    testing::FakeAssistantHost host;
    const AssistantContext context{nullptr, OutputStyle{}, &files};
    const std::pair<const char *, std::unique_ptr<QDialog>> wizards[] = {
        {"page", std::make_unique<TfrmHtmlWiz>(context)},
        {"table", std::make_unique<TfrmTablesWiz>(context)},
        {"form", std::make_unique<TfrmWizForms>(context)},
        {"frameset", std::make_unique<TfrmWizFrame>(context, host)},
    };
    for (const auto &[name, wizard] : wizards) {
        wizard->show();
        QApplication::processEvents();
        EXPECT_EQ(wizard->size(), QSize(500, 350)) << name;
        wizard->hide();
    }
}

} // namespace
} // namespace qv::assistants
