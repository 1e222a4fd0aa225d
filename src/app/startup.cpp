#include "app/startup.h"

#include "app/documenttabs.h"
#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/programidentity.h"
#include "app/resultspanes.h"
#include "app/startupmodules.h"
#include "app/windoweditorsettings.h"
#include "assistants/filemgrdialogs.h"
#include "platform/appfolders.h"
#include "platform/composewarmup.h"
#include "platform/dialogservice.h"
#include "platform/nativenames.h"
#include "platform/registry.h"
#include "platform/singleinstance.h"
#include "projects/imagepicker.h"
#include "projects/tfilemgr.h"
#include "search/searchwindows.h"
#include "settings/editorprofile.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"

#include <QApplication>
#include <QFile>
#include <QTimer>
#include <exception>
#include <memory>
#include <cstdlib>

namespace qv {

namespace {
const QString Title = programTitle();

// A second start says so, asks the running copy to restore its window and
// passes on no file.
int secondStart(SingleInstance &guard)
{
    DialogService::messageBox(nullptr, QStringLiteral("Quorvane is already running!"), Title,
                              MsgIcon::Information, BtnOk);
    QApplication::setApplicationDisplayName(QString());
    guard.requestRestore();
    return 0;
}

void showFailure(const QString &message)
{
    DialogService::messageBox(nullptr, message, Title, MsgIcon::Error, BtnOk);
}

// Every argument after the program's name is a file, passed on as the bytes
// the system gave; the first "--" is dropped, so a file named "--" can follow it.
QStringList commandLineFiles(int argc, char **argv)
{
    QStringList list{QFile::decodeName(argv[0])};
    bool dashesSeen = false;
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--" && !dashesSeen) {
            dashesSeen = true;
            continue;
        }
        list << pathFromNativeName(argument);
    }
    return list;
}
} // namespace

int runApplication(int argc, char **argv)
{
    // The embedded browser refuses to start as root unless its sandbox is off;
    // this is set before the application object exists, though the browser
    // itself is loaded only for the first preview. No OpenGL context is shared
    // from the start: that alone would load a GL driver into every start; the
    // browser makes its own when it is loaded.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    // Qt sees the program's name alone, so none of its own options
    // (-reverse, -style, -title x.html) is taken from the user's files.
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    // The title is also the name the settings are stored under.
    setProgramIdentity();

    SingleInstance guard;
    if (!guard.acquire())
        return secondStart(guard);
    // Settings written in one event handler go to disk in one write.
    Registry::setWriteBack(Registry::WriteBack::Coalesced);

    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto *splash = new TfrmSplash;
    splash->show();
    splash->setProgress(QStringLiteral("Quorvane loading ...10%"));

    std::unique_ptr<TFileMgr> fileMgr;
    std::unique_ptr<TReg> reg;
    std::unique_ptr<assistants::FileMgrDialogs> fileMgrDialogs;
    std::unique_ptr<EditorProfile> profile;
    std::unique_ptr<TfrmMain> mainWindow;
    std::unique_ptr<search::TSearchWindows> searchWindows;
    std::unique_ptr<tidy::TDataTidy> dataTidy;
    try {
        AppFolders::init();
        QApplication::setWindowIcon(programIcon(AppFolders::dataDir()));
        fileMgr = std::make_unique<TFileMgr>();
        reg = std::make_unique<TReg>(Title);
        // The assistants' dialogs that the file services open.
        fileMgrDialogs = std::make_unique<assistants::FileMgrDialogs>(*fileMgr, *reg);
        fileMgr->setAssistantDialogs(fileMgrDialogs.get());
        // The editor's profile: settings, master parsers and code templates.
        profile = std::make_unique<EditorProfile>();
        profile->loadTemplates(fileMgr->DataDir());
        mainWindow = std::make_unique<TfrmMain>(TfrmMain::Services{*reg, *fileMgr, *profile},
                                                commandLineFiles(argc, argv));
        QObject::connect(&guard, &SingleInstance::restoreRequested, mainWindow.get(),
                         &TfrmMain::RestoreFromSecondStart);
        searchWindows = std::make_unique<search::TSearchWindows>(mainWindow->searchHost());
        mainWindow->setSearchWindows(searchWindows.get());
        dataTidy = std::make_unique<tidy::TDataTidy>(mainWindow->tidyHost(), *reg, mainWindow->PResults()->ListTidy());
        mainWindow->setDataTidy(dataTidy.get());
        createJScriptMod();
        if (frmSplash())
            frmSplash()->setProgress(QStringLiteral("Quorvane loading ...100%"));
        QApplication::restoreOverrideCursor();
        mainWindow->show();
        // Not while a large page is still coming in: its first paint comes first.
        warmUpKeyCompositionWhenIdle([window = mainWindow.get()] {
            const DocumentTabs &documents = window->documents();
            for (int i = 0; i < documents.DocumentCount(); ++i)
                if (documents.isLoading(i))
                    return false;
            return true;
        });
        // Settings that could not be read, or will not be saved, are told
        // once the window is up.
        for (const QString &notice : {reg->UnsavedSettingsNotice(), mainWindow->editorSettings().readNotice()}) {
            if (notice.isEmpty())
                continue;
            TfrmMain *window = mainWindow.get();
            QTimer::singleShot(0, window, [window, notice] {
                DialogService::messageBox(window, notice, Title, MsgIcon::Warning, BtnOk);
            });
        }
        app.exec();
    } catch (const std::exception &e) {
        QApplication::restoreOverrideCursor();
        showFailure(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        QApplication::restoreOverrideCursor();
        showFailure(QString());
    }
    if (frmSplash())
        frmSplash()->close();
    if (mainWindow)
        mainWindow->setDataTidy(nullptr);
    dataTidy.reset();
    if (mainWindow)
        mainWindow->setSearchWindows(nullptr);
    searchWindows.reset();
    mainWindow.reset();
    profile.reset();
    destroyStartupModules();
    if (fileMgr)
        fileMgr->setAssistantDialogs(nullptr);
    fileMgrDialogs.reset();
    reg.reset();
    fileMgr.reset();
    Registry::flushAll();
    guard.release();
    return 0;
}

} // namespace qv
