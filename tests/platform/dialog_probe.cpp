// Asks the dialog service a fixed set of questions and prints the answers, so
// a test can script another process through QV_DIALOG_ANSWERS / QV_DIALOG_LOG.
#include "platform/dialogservice.h"

#include <QApplication>
#include <cstdio>

using namespace qv;

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const int button = DialogService::messageBox(nullptr, QStringLiteral("Save File?\nline two"), QStringLiteral("Quorvane"),
                                                 MsgIcon::Question, BtnYes | BtnNo | BtnCancel);
    const std::optional<QString> name = DialogService::inputBox(nullptr, QStringLiteral("New"), QStringLiteral("Name:"),
                                                                QStringLiteral("x"));
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.filter = QStringLiteral("HTML|*.htm;*.html|All|*.*");
    request.multiSelect = true;
    const FileDialogResult files = DialogService::openFile(nullptr, request);
    // One more than the test scripts: answered as unexpected, never shown.
    const int extra = DialogService::messageBox(nullptr, QStringLiteral("Unscripted"), QStringLiteral("Quorvane"),
                                                MsgIcon::Warning, BtnOk | BtnCancel);
    std::printf("button=%s\n", qPrintable(buttonNames(button)));
    std::printf("input=%s\n", name ? qPrintable(*name) : "<cancel>");
    std::printf("files=%s filter=%d\n", qPrintable(files.files.join(QLatin1Char('|'))), files.filterIndex);
    std::printf("extra=%s\n", qPrintable(buttonNames(extra)));
    return 0;
}
