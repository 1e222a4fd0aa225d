/*
 * Runs the real main window on a temporary folder. SetUp puts the window's parts and a
 * registry.ini hive in that folder and starts an empty dialog script. start builds and shows a
 * window whose arguments follow a fixed first one, and closeWindow or TearDown ends it. TearDown
 * answers No to up to four questions, so a page left unsaved does not hold up the close, then ends
 * the script and resets the folders.
 */
#pragma once
// A fixture for tests of the real main window: the settings hive, the Data
// folder and the files in a temporary folder, scripted dialogs, and the
// window started and closed as the user does.
#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "mainwindowparts.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/registry.h"
#include "testfiles.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace qv {

class MainWindowTest : public ::testing::Test
{
protected:
    static inline const QString ToolbarsKey = QStringLiteral("Software/Oxbrin/Quorvane/Toolbars");
    static inline const QString PlacementKey = QStringLiteral("Software/Oxbrin/Quorvane/frmMain");
    static inline const QString MruKey = QStringLiteral("Software/Oxbrin/Quorvane/MRU");

    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        m_parts = qv::testing::MainWindowParts::inFolder(m_dir.path());
        m_hive = m_dir.filePath(QStringLiteral("registry.ini"));
        DialogService::beginScript();
    }

    void TearDown() override
    {
        // Only a window the test left open is closed here, since closeWindow already drops the
        // pointer when the close goes through.
        if (m_window) {
            DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo),
                                        DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnNo)});
            m_window->close();
            m_window.reset();
        }
        DialogService::endScript();
        m_parts.reset();
        AppFolders::reset();
    }

    TfrmMain *start(const QStringList &arguments = {})
    {
        // Assigning destroys any window still held; the returned pointer stays owned by the
        // fixture.
        m_window = std::make_unique<TfrmMain>(m_parts->services(), QStringList{QStringLiteral("qvx10")} + arguments);
        m_window->show();
        QApplication::processEvents();
        return m_window.get();
    }

    // Closes the window as the user does; false when the close was refused.
    bool closeWindow()
    {
        const bool closed = m_window->close();
        // A refused close keeps the window, so TearDown still closes it with its scripted No
        // answers.
        if (closed)
            m_window.reset();
        return closed;
    }

    QString writeFile(const QString &name, const QByteArray &bytes)
    {
        return writeTestFile(m_dir.filePath(name), bytes);
    }

    static QByteArray readFile(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file gives the marker bytes "<unreadable>", which tests compare
        // against for a removed file.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
    }

    std::optional<qint64> stored(const QString &key, const QString &name) const
    {
        // Reads from the registry.ini hive in the test folder, not from the user's settings.
        return Registry(m_hive).readInteger(key, name);
    }

    void typeInto(TEasyEdit *editor, const QString &text)
    {
        // Inserts the text as one replacement of the selection, without key events.
        editor->replaceSelection(text);
    }

    DocumentTabs &documents() const { return m_window->documents(); }

    QStringList tabNames() const
    {
        QStringList names;
        for (int i = 0; i < documents().DocumentCount(); ++i)
            names << documents().documentName(i);
        return names;
    }

    QTemporaryDir m_dir;
    QString m_hive;
    std::unique_ptr<qv::testing::MainWindowParts> m_parts;
    std::unique_ptr<TfrmMain> m_window;
};

} // namespace qv
