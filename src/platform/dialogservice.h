#pragma once
// Every message box, input box, file, folder, colour and font dialog of the
// program goes through here. Tests script the answers in advance and read back
// what was asked (text, caption, icon, buttons). Another process is scripted
// through the environment: QV_DIALOG_ANSWERS names a file with one answer per
// line, QV_DIALOG_LOG a file that receives one line per dialog shown. Without a
// script the real dialogs are shown. While scripted, a dialog with no answer
// left is logged as unexpected and answered with Cancel (or the default button),
// so a test never blocks on a modal dialog.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <QList>
#include <optional>

class QWidget;

namespace qv {

enum class MsgIcon { None, Information, Warning, Error, Question };

// Buttons of a message box, combinable; the result is one of them.
enum MsgButton : int {
    BtnNone = 0,
    BtnOk = 1,
    BtnCancel = 2,
    BtnYes = 4,
    BtnNo = 8,
    BtnAbort = 16,
    BtnRetry = 32,
    BtnIgnore = 64,
};

// An open or save dialog. Filters use the "Description|*.a;*.b|..." form.
struct FileDialogRequest
{
    QString title;
    QString filter;
    int filterIndex = 1;       // 1-based, as the filter pairs are counted
    QString initialDir;
    QString fileName;
    QString defaultExt;        // without the dot
    bool multiSelect = false;
    bool overwritePrompt = false;
};

struct FileDialogResult
{
    bool accepted = false;
    QStringList files;
    int filterIndex = 1;
};

// One dialog as the log records it.
struct DialogRecord
{
    QString kind;     // "message", "input", "open", "save", "folder", "color", "font"
    QString caption;
    QString text;
    MsgIcon icon = MsgIcon::None;
    int buttons = 0;
    QString answer;   // what was answered, as text
};

// A scripted answer. For a message box: the button. For the others: accepted
// or not, with the text (input text, file path(s) joined by '\n', folder,
// colour name "#rrggbb", font "family,size").
struct DialogAnswer
{
    int button = BtnCancel;
    bool accepted = false;
    QString text;
    int filterIndex = 0;  // 0 keeps the request's

    static DialogAnswer pressing(int button) { DialogAnswer a; a.button = button; a.accepted = button == BtnOk || button == BtnYes; return a; }
    static DialogAnswer accept(const QString &text = QString()) { DialogAnswer a; a.button = BtnOk; a.accepted = true; a.text = text; return a; }
    static DialogAnswer cancel() { return DialogAnswer(); }
};

class DialogService
{
public:
    static int messageBox(QWidget *parent, const QString &text, const QString &caption,
                          MsgIcon icon, int buttons = BtnOk);
    // Returns the text on OK, nothing on Cancel.
    static std::optional<QString> inputBox(QWidget *parent, const QString &caption,
                                           const QString &prompt, const QString &value = QString());
    static FileDialogResult openFile(QWidget *parent, const FileDialogRequest &request);
    static FileDialogResult saveFile(QWidget *parent, const FileDialogRequest &request);
    static std::optional<QString> browseFolder(QWidget *parent, const QString &title, const QString &startDir);
    static std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial);
    static std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial);

    // Scripting (tests). Answers are used in order; enabling the script also
    // clears the log.
    static void beginScript(const QList<DialogAnswer> &answers = {});
    static void addAnswer(const DialogAnswer &answer);
    static void endScript();
    static bool isScripted();
    static QList<DialogRecord> log();
    static void clearLog();
    // Answers left unused.
    static int pendingAnswers();
};

// Message texts of the icons and buttons as the log writes them ("Information", "Yes|No|Cancel").
QString iconName(MsgIcon icon);
QString buttonNames(int buttons);

} // namespace qv
