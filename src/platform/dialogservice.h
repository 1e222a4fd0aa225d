#pragma once
// Every message box, input box, file, folder, colour and font dialog of the
// program goes through here. Tests script the answers in advance and read back
// what was asked (text, caption, icon, buttons). Without a script the real
// dialogs are shown. While scripted, a dialog with no answer left is logged as
// unexpected and answered with Cancel (see defaultAnswerButton), never shown,
// so a test never blocks on a modal dialog.
//
// Another process is scripted through the environment, read at its first
// dialog: QV_DIALOG_ANSWERS names an answers file, QV_DIALOG_LOG a file that
// receives one line per dialog (appended as it happens). Either variable alone
// also scripts the process (no answers file: every dialog is unexpected).
//
// Answers file: one answer per line, used in order; blank lines and lines
// starting with '#' are skipped. In <text>, "\n" stands for a line break
// (several files of a multi-select open dialog) and "\\" for a backslash.
//   button <Name>                 a message box button: Ok, Cancel, Yes, No,
//                                 Abort, Retry, Ignore or YesToAll (any letter case)
//   accept <text>                 OK with a text: input text, file path(s),
//                                 folder, colour "#rrggbb", font "family,size";
//                                 "accept" alone accepts with an empty text
//                                 (a colour or font dialog then keeps its initial value)
//   acceptfilter <n> <text>       as accept, choosing the file filter n (1-based)
//   cancel                        Cancel
//
// Log file: one line per dialog, fields separated by a tab, with tab, line
// break and backslash in a field written as \t, \n and \\:
//   <kind> <caption> <text> <icon> <buttons> <answer> [unexpected]
// kind, caption, text and answer as in DialogRecord; icon by iconName, buttons
// by buttonNames; the answer in the answers-file form ("button Yes",
// "accept /tmp/a.html", "cancel"); the last field only for a dialog that found
// no answer left.
#include "platform/userquestions.h"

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
    BtnYesToAll = 128,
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
    QString caption;  // the caption or title
    // message: its text; input: the prompt; open/save: the filter;
    // folder: the start folder; color: the initial "#rrggbb"; font: "family,size"
    QString text;
    MsgIcon icon = MsgIcon::None;
    int buttons = 0;
    int defaultButton = BtnNone; // the button Enter presses; none: the box's own choice
    QString answer;   // what was answered, in the answers-file form
    bool unexpected = false; // scripted, but no answer was left
    FileDialogRequest request; // open/save: the whole request
    QString value;    // input: the proposed value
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
    // defaultButton (one of buttons) is the one Enter presses; without it the
    // box chooses (Yes of Yes/No).
    static int messageBox(QWidget *parent, const QString &text, const QString &caption,
                          MsgIcon icon, int buttons = BtnOk, int defaultButton = BtnNone);
    // Returns the text on OK, nothing on Cancel.
    static std::optional<QString> inputBox(QWidget *parent, const QString &caption,
                                           const QString &prompt, const QString &value = QString());
    static FileDialogResult openFile(QWidget *parent, const FileDialogRequest &request);
    static FileDialogResult saveFile(QWidget *parent, const FileDialogRequest &request);
    static std::optional<QString> browseFolder(QWidget *parent, const QString &title, const QString &startDir);
    static std::optional<QColor> chooseColor(QWidget *parent, const QColor &initial);
    // fixedPitchOnly: the real dialog lists fixed-pitch fonts only.
    static std::optional<QFont> chooseFont(QWidget *parent, const QFont &initial, bool fixedPitchOnly = false);

    // A dialog of the program's own (the image dialog, an assistant) asks for
    // its scripted answer: nullopt when nothing is scripted, so the caller shows
    // the real dialog. While scripted it is logged (kind, caption, text) and
    // gets the next answer, or, with none left, Cancel logged as unexpected.
    static std::optional<DialogAnswer> scriptedDialog(const QString &kind, const QString &caption,
                                                      const QString &text);

    // Scripting (tests). Answers are used in order; enabling the script also
    // clears the log.
    static void beginScript(const QList<DialogAnswer> &answers = {});
    static void addAnswer(const DialogAnswer &answer);
    static void endScript();
    static bool isScripted();
    // The dialogs asked while scripted (real dialogs are not recorded).
    static QList<DialogRecord> log();
    static void clearLog();
    // Answers left unused.
    static int pendingAnswers();

    // One line of an answers file; nullopt when it is no answer.
    static std::optional<DialogAnswer> parseAnswer(const QString &line);
    // The answer given to a message box when no scripted answer is left:
    // Cancel, else No, else Ok, else the first of its buttons.
    static int defaultAnswerButton(int buttons);
    // "Desc|*.a;*.b|Desc2|*.c" -> {"Desc (*.a *.b)", "Desc2 (*.c)"}
    static QStringList qtNameFilters(const QString &filter);
};

// Message texts of the icons and buttons as the log writes them ("Information", "Yes|No|Cancel").
QString iconName(MsgIcon icon);
QString buttonNames(int buttons);

// The user's questions as message boxes on parent.
class DialogQuestions : public UserQuestions
{
public:
    explicit DialogQuestions(QWidget *parent) : m_parent(parent) {}
    bool askYesNo(const QString &text, const QString &caption) override;
    void tellError(const QString &text, const QString &caption) override;

private:
    QWidget *m_parent;
};

} // namespace qv
