#include "app/startup.h"

#include "app/frmmain.h"
#include "app/frmsplash.h"
#include "app/resultspanes.h"
#include "app/startupmodules.h"
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/singleinstance.h"
#include "projects/imagepicker.h"
#include "projects/tfilemgr.h"
#include "settings/treg.h"
#include "tidy/datatidy.h"

#include <QApplication>
#include <QIcon>
#include <exception>
#include <memory>
#include <cstdlib>

namespace qv {

namespace {
const QString Title = QStringLiteral("Quorvane");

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
} // namespace

int runApplication(int argc, char **argv)
{
    // The embedded browser refuses to start as root unless its sandbox is off;
    // this must be set before the application object exists.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // The title is also the name the settings are stored under.
    QApplication::setApplicationName(Title);

    SingleInstance guard;
    if (!guard.acquire())
        return secondStart(guard);

    QApplication::setOverrideCursor(Qt::BusyCursor);
    auto *splash = new TfrmSplash;
    splash->show();
    splash->setProgress(QStringLiteral("Quorvane loading ...10%"));

    std::unique_ptr<TFileMgr> fileMgr;
    std::unique_ptr<TReg> reg;
    std::unique_ptr<TfrmMain> mainWindow;
    std::unique_ptr<tidy::TDataTidy> dataTidy;
    try {
        AppFolders::init();
        QApplication::setWindowIcon(QIcon(AppFolders::dataDir() + QStringLiteral("quorvane.png")));
        fileMgr = std::make_unique<TFileMgr>();
        setFileMgr(fileMgr.get());
        reg = std::make_unique<TReg>(Title);
        setReg(reg.get());
        createHtmlMod();
        createDataExt();
        mainWindow = std::make_unique<TfrmMain>();
        QObject::connect(&guard, &SingleInstance::restoreRequested, mainWindow.get(),
                         &TfrmMain::RestoreFromSecondStart);
        createSearchWindows();
        dataTidy = std::make_unique<tidy::TDataTidy>(mainWindow.get(), mainWindow->PResults()->ListTidy());
        mainWindow->setDataTidy(dataTidy.get());
        createJScriptMod();
        if (frmSplash())
            frmSplash()->setProgress(QStringLiteral("Quorvane loading ...100%"));
        QApplication::restoreOverrideCursor();
        mainWindow->show();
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
    dataTidy.reset();
    mainWindow.reset();
    destroyStartupModules();
    setReg(nullptr);
    reg.reset();
    fileMgr.reset();
    guard.release();
    return 0;
}

} // namespace qv
