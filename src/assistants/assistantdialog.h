#pragma once
// The base of every assistant dialog, and the one way to run one.
//
// An assistant is three parts: a generator (an options value and a pure
// function to text, in generators/), a thin dialog that maps its controls to
// the options (setOptions() / options()), and a command row that names
// dialog, generator and insertion rule (app/assistantcommands.cpp). This base
// gives the dialog the rest:
//
// - the result contract: Cancelled() is true from construction until OK (or
//   Finish) succeeds; ResultText() holds the generated text (CRLF line
//   breaks). Cancel sets Cancelled again; closing the window in any other way
//   leaves it as it is. The modal result carries no meaning.
// - OK checks the options (an InputProblem shows its message, moves the focus
//   to its control, a wizard to its page, and the dialog stays open), then
//   stores the generator's text and closes.
// - Help shows the dialog's topic and brings the dialog to the front again.
// - Placement: centred on the main window, modal to it.
// - Wizards: addPage() puts pages on hidden tabs beside a picture strip, with
//   Back and Next in a bar below, Next turning into Finish on the last page;
//   Finish is the wizard's OK. A wizard has a fixed size of at least 500 x 350,
//   opens with the focus on Next, and each page change puts the focus on the
//   page's first control in tab order.
// - A dialog whose OK does more than hand back text (a wizard that writes
//   files) gets setCommit(): it runs after the text is built, and when it
//   fails (having told the user) the dialog stays open and cancelled.
//
// The caller owns the dialog (on the stack) and reads the result after the
// modal run: runAssistant() does exactly that.
#include "assistants/generators/inputproblem.h"
#include "assistants/generators/outputstyle.h"

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>

class QHBoxLayout;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace qv::assistants {

class AssistantFiles;

// What a command hands every assistant dialog it builds.
struct AssistantContext
{
    QWidget *owner = nullptr;         // the main window
    OutputStyle style;                // read once when the command ran
    AssistantFiles *files = nullptr;  // help and the pickers; may be null
};

class AssistantDialog : public QDialog
{
    Q_OBJECT
public:
    bool Cancelled() const { return m_cancelled; }
    QString ResultText() const { return m_resultText; }

    // The text OK stores, and what OK refuses (nothing: OK always succeeds).
    void setGenerator(std::function<QString()> generate) { m_generate = std::move(generate); }
    void setCheck(std::function<std::optional<InputProblem>()> check) { m_check = std::move(check); }
    // What OK (or Finish) does with the text once the check passed, before the
    // text is stored and the dialog closes (a wizard writing its files).
    // False keeps the dialog open and cancelled; the work reports its own
    // failure.
    void setCommit(std::function<bool(const QString &text)> commit) { m_commit = std::move(commit); }

    // Runs the dialog modally; the text when OK or Finish succeeded.
    std::optional<QString> run();

    // The button that OK or Finish is: "OK", or in a wizard Next/Finish.
    void clickOk();

    // A wizard takes its fixed size before it first shows.
    void setVisible(bool visible) override;

protected:
    // helpTopic: "root/<page>.html"; empty for a dialog without Help.
    AssistantDialog(const AssistantContext &context, const QString &caption, const QString &helpTopic);

    const AssistantContext &context() const { return m_context; }
    // Where the dialog puts its controls (above the buttons).
    QVBoxLayout *body() const { return m_body; }

    // Wizards: the pages in order; the first shows first.
    void addPage(QWidget *page);
    int currentPage() const;
    void showPage(int index);
    // Called when Next is pressed on a page but the last; false keeps the page.
    virtual bool leavePage(int index) { return true; }

private:
    void okClicked();
    void cancelClicked();
    void helpClicked();
    void nextClicked();
    void backClicked();
    void updateWizardButtons();
    void focusFirstControlOf(QWidget *page);

    AssistantContext m_context;
    QString m_helpTopic;
    bool m_cancelled = true;
    QString m_resultText;
    std::function<QString()> m_generate;
    std::function<std::optional<InputProblem>()> m_check;
    std::function<bool(const QString &)> m_commit;
    QVBoxLayout *m_body;
    QHBoxLayout *m_buttonRow;
    QStackedWidget *m_pages = nullptr;
    QPushButton *m_ok;
    QPushButton *m_cancel;
    QPushButton *m_help = nullptr;
    QPushButton *m_back = nullptr;
    QPushButton *m_next = nullptr;
    bool m_wizardSized = false;
};

// Runs a dialog the caller built (and preset), handing back the text of
// generate(options) when OK succeeded. check(options), when given, decides
// what OK refuses.
template <typename Dialog, typename Generate>
std::optional<QString> runAssistant(Dialog &dialog, Generate generate)
{
    dialog.setGenerator([&dialog, &generate] { return generate(dialog.options()); });
    return dialog.run();
}

template <typename Dialog, typename Generate, typename Check>
std::optional<QString> runAssistant(Dialog &dialog, Generate generate, Check check)
{
    dialog.setCheck([&dialog, &check] { return check(dialog.options()); });
    return runAssistant(dialog, generate);
}

// Builds Dialog on context and runs it as above.
template <typename Dialog, typename Generate>
std::optional<QString> runAssistant(const AssistantContext &context, Generate generate)
{
    Dialog dialog(context);
    return runAssistant(dialog, generate);
}

template <typename Dialog, typename Generate, typename Check>
std::optional<QString> runAssistant(const AssistantContext &context, Generate generate, Check check)
{
    Dialog dialog(context);
    return runAssistant(dialog, generate, check);
}

} // namespace qv::assistants
