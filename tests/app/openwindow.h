#pragma once
// A real main window, shown, on a program folder of the test's own, with
// the dialogs scripted; documents are files written into that folder.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "testfiles.h"

#include <QAction>
#include <QApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {

class OpenWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        parts = MainWindowParts::inFolder(dir.path());
        window = std::make_unique<TfrmMain>(parts->services(), QStringList{QStringLiteral("qvx10")});
        window->show();
        QApplication::processEvents();
        DialogService::beginScript();
    }

    void TearDown() override
    {
        // Modified documents are let go unsaved.
        DialogService::beginScript(QList<DialogAnswer>(8, DialogAnswer::pressing(BtnNo)));
        window->close();
        window.reset();
        parts.reset();
        DialogService::endScript();
        AppFolders::reset();
    }

    QString writeFile(const QString &name, const QByteArray &bytes) const
    {
        return writeTestFile(dir.filePath(name), bytes);
    }

    // Opens a file written with bytes; its editor.
    TEasyEdit *open(const QString &name, const QByteArray &bytes)
    {
        EXPECT_TRUE(window->documents().OpenDocument(writeFile(name, bytes)));
        return window->documents().CurrentEditor();
    }

    QAction *action(const QString &name) const { return window->action(name); }

    // Runs a command as its menu item or key would: only while enabled.
    void run(const QString &name) const
    {
        QAction *command = action(name);
        ASSERT_NE(command, nullptr) << name.toStdString();
        ASSERT_TRUE(command->isEnabled()) << name.toStdString();
        command->trigger();
    }

    QTemporaryDir dir;
    std::unique_ptr<MainWindowParts> parts;
    std::unique_ptr<TfrmMain> window;
};

} // namespace qv::testing
