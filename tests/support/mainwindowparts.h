#pragma once
// What a main window under test is built on: the settings store on a hive
// of the test's own, the file services with a fake image dialog, and a fresh
// editor profile. The application folders must be set before (overrideRoot).
#include "app/frmmain.h"
#include "fakeprojectroles.h"
#include "platform/appfolders.h"
#include "projects/tfilemgr.h"
#include "settings/editorprofile.h"
#include "settings/treg.h"

#include <QDir>

#include <memory>

namespace qv::testing {

struct MainWindowParts
{
    // Fake: the image dialog is FakeImagePicker; Library: the image
    // library's own "Select Image...", driven as a user drives it.
    enum class ImageDialog { Fake, Library };

    explicit MainWindowParts(const QString &hivePath, ImageDialog imageDialog = ImageDialog::Fake)
        : settings(QStringLiteral("Quorvane"), hivePath), files(takePicker(imageDialog))
    {
    }

    // A program folder with its Data folder under folder, the application
    // folders pointed at it (AppFolders::reset() undoes that), and the hive
    // folder/registry.ini.
    static std::unique_ptr<MainWindowParts> inFolder(const QString &folder,
                                                     ImageDialog imageDialog = ImageDialog::Fake)
    {
        QDir(folder).mkpath(QStringLiteral("program/Data"));
        AppFolders::overrideRoot(folder + QStringLiteral("/program"));
        return std::make_unique<MainWindowParts>(folder + QStringLiteral("/registry.ini"), imageDialog);
    }

    // The file services' picker; null gives them the image library's.
    std::unique_ptr<projects::ImagePicker> takePicker(ImageDialog imageDialog)
    {
        if (imageDialog == ImageDialog::Library)
            return nullptr;
        auto owned = std::make_unique<FakeImagePicker>();
        picker = owned.get();
        return owned;
    }

    TfrmMain::Services services() { return {settings, files, profile}; }

    // The fake image dialog the file services own (null with the library's).
    FakeImagePicker *picker = nullptr;
    TReg settings;
    TFileMgr files;
    EditorProfile profile;
};

} // namespace qv::testing
