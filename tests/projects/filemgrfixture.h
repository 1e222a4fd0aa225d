/*
 * Builds a TFileMgr for each test inside a fresh temporary folder. The program's folder is
 * redirected to <tmp>/app, the manager is given ownership of a fake image picker, and a fake host
 * stands in for the main window. Every open or save dialog goes through a runner lambda: it
 * records the request in uses and answers from the front of answers, or with a default result when
 * that queue is empty. Message boxes go through DialogService, scripted from SetUp until TearDown,
 * so tests queue button presses with answer() and read what was shown from its log.
 */
#pragma once
// A TFileMgr in temporary folders with a fake main window and image dialog;
// the open and save dialogs answer from a queue and record what they were asked.
#include "fakeprojectroles.h"
#include "printers.h"

#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "projects/tfilemgr.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace qv::testing {

// One recorded file dialog: save is true for a save dialog, and request is the request as the
// runner received it.
struct DialogUse
{
    bool save = false;
    FileDialogRequest request;
};

class FileMgrFixture : public ::testing::Test
{
protected:
    QTemporaryDir tmp;
    FakeProjectHost main;
    // Not owning: SetUp moves the picker into the manager and keeps this pointer to it, so tests
    // can set its answer and count its runs.
    FakeImagePicker *picker = nullptr;
    std::unique_ptr<TFileMgr> mgr;
    QList<DialogUse> uses;
    QList<FileDialogResult> answers;

    void SetUp() override
    {
        // The override comes before the manager is built, because construction already makes the
        // Projects folder under AppDir.
        AppFolders::overrideRoot(dir() + QStringLiteral("app"));
        auto fake = std::make_unique<FakeImagePicker>();
        // The raw pointer is taken before the unique_ptr is moved into the manager and left empty.
        picker = fake.get();
        mgr = std::make_unique<TFileMgr>(std::move(fake));
        mgr->setHost(&main);
        mgr->setFileDialogRunner([this](bool save, const FileDialogRequest &request) {
            uses.append({save, request});
            // An empty queue yields a default FileDialogResult, which the tests use as a cancelled
            // dialog.
            return answers.isEmpty() ? FileDialogResult() : answers.takeFirst();
        });
        DialogService::beginScript();
    }

    void TearDown() override { DialogService::endScript(); }

    // Always ends in '/', so tests build paths by plain concatenation, e.g. dir() + "site/".
    QString dir() const { return tmp.path() + QLatin1Char('/'); }

    // filterIndex defaults to 1, the first choice of whatever filter the request carries.
    static FileDialogResult chosen(const QString &path, int filterIndex = 1)
    {
        FileDialogResult result;
        result.accepted = true;
        result.files = {path};
        result.filterIndex = filterIndex;
        return result;
    }

    static void answer(int button) { DialogService::addAnswer(DialogAnswer::pressing(button)); }

    // A new project "site.prj" in <tmp>/site.
    QString createProject(const QString &name = QStringLiteral("site"))
    {
        const QString folder = dir() + name + QLatin1Char('/');
        QDir().mkpath(folder);
        mgr->CreateProject(folder + name + QStringLiteral(".prj"));
        return folder + name + QStringLiteral(".prj");
    }

    static void write(const QString &path, const QByteArray &bytes)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        // A failed ASSERT here returns only from this void helper; the calling test goes on.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    static QByteArray read(const QString &path)
    {
        QFile file(path);
        // A missing or unreadable file reads as empty bytes instead of failing the test.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Messages shown so far, as "caption: text".
    static QStringList messages()
    {
        // Only log records of kind "message" are collected; records of any other kind are skipped.
        QStringList shown;
        for (const DialogRecord &record : DialogService::log()) {
            if (record.kind == QLatin1String("message"))
                shown << record.caption + QStringLiteral(": ") + record.text;
        }
        return shown;
    }
};

} // namespace qv::testing
