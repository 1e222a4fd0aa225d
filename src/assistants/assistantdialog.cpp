/*
 * Builds the shared frame of every assistant dialog, a body layout over a button row, and turns it
 * into a wizard on the first addPage(). OK, Finish and clickOk() all end in okClicked(), which
 * runs the check, generator and commit callbacks in that order and only then clears m_cancelled.
 * So run() hands back text only after that path succeeds. Wizard pages live in a QStackedWidget,
 * and showPage() is the one way between them, keeping Back, Next/Finish and the focus in step.
 * setVisible() fixes a wizard's size once, before its first show.
 */
#include "assistants/assistantdialog.h"

#include "assistants/assistantfiles.h"
#include "assistants/wizardpage.h"
#include "platform/dialogservice.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace qv::assistants {

AssistantDialog::AssistantDialog(const AssistantContext &context, const QString &caption, const QString &helpTopic)
    : QDialog(context.owner), m_context(context), m_helpTopic(helpTopic)
{
    setWindowTitle(caption);
    // Modal to the main window only, so the help window (a window of its
    // own) takes input while the dialog is open.
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    m_body = new QVBoxLayout;
    layout->addLayout(m_body, 1);

    // Closing the window by its close box rejects it and leaves Cancelled as
    // it is: true unless OK has just succeeded.
    auto *buttons = m_buttonRow = new QHBoxLayout;
    // The stretch at index 0 pushes the buttons to the right, and OK sits at index 1; addPage()
    // counts on that layout when it inserts Back and Next.
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("ButtonOK"));
    m_ok->setDefault(true);
    m_cancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancel->setObjectName(QStringLiteral("ButtonCancel"));
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    // Help exists only with a topic, so without one m_help stays null.
    if (!helpTopic.isEmpty()) {
        m_help = new QPushButton(QStringLiteral("Help"), this);
        m_help->setObjectName(QStringLiteral("ButtonHelp"));
        buttons->addWidget(m_help);
        connect(m_help, &QPushButton::clicked, this, &AssistantDialog::helpClicked);
    }
    layout->addLayout(buttons);
    connect(m_ok, &QPushButton::clicked, this, &AssistantDialog::okClicked);
    connect(m_cancel, &QPushButton::clicked, this, &AssistantDialog::cancelClicked);
}

std::optional<QString> AssistantDialog::run()
{
    exec();
    // The value exec() returns is ignored; only m_cancelled decides between text and nothing.
    if (m_cancelled)
        return std::nullopt;
    return m_resultText;
}

void AssistantDialog::clickOk()
{
    // In a wizard the OK role belongs to Next/Finish, which on any page but the last moves on
    // instead of finishing.
    if (m_pages)
        nextClicked();
    else
        okClicked();
}

void AssistantDialog::okClicked()
{
    if (m_check) {
        if (const std::optional<InputProblem> problem = m_check()) {
            DialogService::messageBox(this, problem->Text, problem->Caption, MsgIcon::Information, BtnOk);
            // The keyboard comes back to the dialog, and to the field.
            activateWindow();
            // The problem's Page is used only in a wizard and only when it is not negative, so in
            // a plain dialog a problem just focuses its control.
            if (m_pages && problem->Page >= 0)
                showPage(problem->Page);
            if (!problem->FocusControl.isEmpty())
                if (auto *control = findChild<QWidget *>(problem->FocusControl))
                    control->setFocus();
            return;
        }
    }
    const QString text = m_generate ? m_generate() : QString();
    // A failing commit returns before m_cancelled is cleared, so the dialog stays open and still
    // counts as cancelled.
    if (m_commit && !m_commit(text))
        return;
    m_resultText = text;
    m_cancelled = false;
    done(QDialog::Rejected);
}

void AssistantDialog::cancelClicked()
{
    m_cancelled = true;
    done(QDialog::Rejected);
}

void AssistantDialog::helpClicked()
{
    if (m_context.files)
        m_context.files->ShowHelpTopic(m_helpTopic, this);
    // Brings the dialog back above the help window, which ShowHelpTopic may have put in front.
    raise();
    activateWindow();
}

void AssistantDialog::addPage(QWidget *page)
{
    // Only the first page builds the wizard frame; later pages just join the stack.
    if (!m_pages) {
        // The wizard's frame: the picture strip beside the pages, a rule and
        // the button bar below.
        auto *row = new QHBoxLayout;
        row->setSpacing(12);
        row->addWidget(new WizardPicture(this));
        m_pages = new QStackedWidget(this);
        m_pages->setObjectName(QStringLiteral("Pages"));
        row->addWidget(m_pages, 1);
        m_body->addLayout(row, 1);
        auto *rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        m_body->addWidget(rule);

        m_back = new QPushButton(QStringLiteral("Back"), this);
        m_back->setObjectName(QStringLiteral("ButtonBack"));
        m_next = new QPushButton(QStringLiteral("Next"), this);
        m_next->setObjectName(QStringLiteral("ButtonNext"));
        m_next->setDefault(true);
        m_ok->setDefault(false);
        m_ok->hide();
        // Before the inserts the row is stretch 0, OK 1, Cancel 2 and, with a topic, Help 3. After
        // them it is stretch, Back, Next, hidden OK, Cancel, Help.
        m_buttonRow->insertWidget(1, m_back);
        m_buttonRow->insertWidget(2, m_next);
        connect(m_back, &QPushButton::clicked, this, &AssistantDialog::backClicked);
        connect(m_next, &QPushButton::clicked, this, &AssistantDialog::nextClicked);
    }
    m_pages->addWidget(page);
    updateWizardButtons();
}

int AssistantDialog::currentPage() const
{
    return m_pages ? m_pages->currentIndex() : -1;
}

void AssistantDialog::showPage(int index)
{
    // Indexes out of range are ignored, which makes Back on the first page (index -1) do nothing.
    if (!m_pages || index < 0 || index >= m_pages->count())
        return;
    m_pages->setCurrentIndex(index);
    updateWizardButtons();
    focusFirstControlOf(m_pages->widget(index));
}

void AssistantDialog::focusFirstControlOf(QWidget *page)
{
    // The window's focus chain is its tab order; a page without controls
    // (an introduction) leaves the focus where it is.
    for (QWidget *w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        // Walks the tab order from the control after the dialog and stops once the chain comes
        // back to the dialog. The first control inside page that is enabled, tab-focusable and
        // visible gets the focus.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(page)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void AssistantDialog::setVisible(bool visible)
{
    // m_wizardSized makes this run only once; plain dialogs keep the size their layout gives them.
    if (visible && m_pages && !m_wizardSized) {
        m_wizardSized = true;
        // 500 x 350, or more where the desktop's font needs it; never
        // resized. Sized before it shows, so it opens centred.
        QLayout *frame = layout();
        frame->activate();
        const int width = qMax(500, frame->totalMinimumSize().width());
        // For example, a layout that needs 430 x 380 gets a fixed 500 x 380.
        const int height = qMax(350, frame->hasHeightForWidth() ? frame->totalHeightForWidth(width)
                                                                : frame->totalMinimumSize().height());
        setFixedSize(width, height);
        m_next->setFocus(Qt::OtherFocusReason);
    }
    QDialog::setVisible(visible);
}

void AssistantDialog::nextClicked()
{
    const int page = currentPage();
    // m_pages must exist here, since only clickOk() in a wizard and the Next button call this. The
    // last page skips leavePage() and goes straight to okClicked().
    if (page == m_pages->count() - 1) {
        okClicked(); // Finish
        return;
    }
    if (leavePage(page))
        showPage(page + 1);
}

void AssistantDialog::backClicked()
{
    showPage(currentPage() - 1);
}

void AssistantDialog::updateWizardButtons()
{
    const int page = currentPage();
    m_back->setEnabled(page > 0);
    // For example, with 3 pages, page 2 reads Finish and pages 0 and 1 read Next.
    m_next->setText(page == m_pages->count() - 1 ? QStringLiteral("Finish") : QStringLiteral("Next"));
}

} // namespace qv::assistants
