#include "imagelib/imgexecute.h"
#include "imagelib/frmcont.h"
#include "imagelib/imagelibstate.h"
#include "platform/dialogservice.h"

#include <QApplication>

#include <memory>

namespace qv::imagelib {

namespace {

// The library's own application object for callers that have none. The
// platform (offscreen in tests) comes from the environment as usual.
bool ensureApplication()
{
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "ox_vover";
        static char *argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

void playScriptedAnswer(TfrmCont &form, const DialogAnswer &answer)
{
    form.show();
    if (answer.accepted) {
        if (!answer.text.isEmpty())
            form.selectAsUser(answer.text);
        form.pressOk();
    } else {
        form.pressCancel();
    }
    // An OK that the form refused (no readable picture chosen) leaves it open:
    // the scripted user gives up.
    if (form.isVisible())
        form.pressCancel();
}

} // namespace

bool executeImageDialog()
{
    if (!ensureApplication())
        return false;
    ModuleState &state = moduleState();
    const QString appTitle = QString::fromUtf8(state.appTitle);
    std::unique_ptr<TfrmCont> form;
    try {
        form = std::make_unique<TfrmCont>();
        form->setAppDir(QString::fromUtf8(state.appDir));
        form->setAppTitle(appTitle);
        form->LoadSettings();
        if (const std::optional<DialogAnswer> answer =
                DialogService::scriptedDialog(QStringLiteral("image"), form->windowTitle(), form->FileName()))
            playScriptedAnswer(*form, *answer);
        else
            form->exec();
        if (form->Cancelled())
            return false;
        state.fileName = form->FileName().toUtf8();
        state.pixWidth = form->PixWidth();
        state.pixHeight = form->PixHeight();
        state.fileSize = form->FileSize();
        return true;
    } catch (...) {
        form.reset();
        DialogService::messageBox(nullptr, QStringLiteral("Image Dialog Error!"), appTitle, MsgIcon::None, BtnOk);
        return false;
    }
}

} // namespace qv::imagelib
