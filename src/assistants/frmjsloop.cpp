/*
 * Builds the Looping dialog: the loop-form radios, variable, initial expression, condition,
 * counter choice and code line, with jsLoopText shown in a wrapping memo. Radio clicks, counter
 * changes and field edits all rebuild the text from options(). An event filter on the variable
 * field copies its text into the condition when that field loses focus, unless the cause is a
 * window switch or a pop-up.
 */
#include "assistants/frmjsloop.h"

#include "assistants/dialogcontrols.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>

namespace qv::assistants {

TFormCustLoop::TFormCustLoop(const AssistantContext &context)
    : ScriptAssistantDialog(context, QStringLiteral("Looping"), false)
{
    setObjectName(QStringLiteral("FormCustLoop"));
    auto *loop = new QGroupBox(QStringLiteral("Loop"), this);
    m_for = namedRadioButton("RadioFor", "for...", loop);
    m_while = namedRadioButton("RadioW", "while...", loop);
    m_do = namedRadioButton("RadioDo", "do...while", loop);
    m_for->setChecked(true);
    m_var = namedLineEdit("EditVar", loop);
    m_init = namedLineEdit("EditInit", loop);
    m_cond = namedLineEdit("EditCond", loop);
    auto *radios = new QHBoxLayout;
    for (QRadioButton *button : {m_for, m_while, m_do})
        radios->addWidget(button);
    auto *loopForm = new QFormLayout(loop);
    loopForm->addRow(radios);
    loopForm->addRow(QStringLiteral("Variable:"), m_var);
    loopForm->addRow(QStringLiteral("Initial Expression:"), m_init);
    loopForm->addRow(QStringLiteral("Condition:"), m_cond);
    body()->addWidget(loop);

    auto *increment = new QGroupBox(QStringLiteral("Increment"), this);
    m_counter = new QComboBox(increment);
    m_counter->setObjectName(QStringLiteral("ComboType"));
    m_counter->addItems(jsLoopCounters());
    m_code = namedLineEdit("EditTrue", increment);
    // Filled before the textChanged connections exist, so no rebuild runs yet.
    m_code->setText(JsLoopOptions{}.EditTrue);
    auto *incrementForm = new QFormLayout(increment);
    incrementForm->addRow(QStringLiteral("Counter:"), m_counter);
    incrementForm->addRow(QStringLiteral("Code:"), m_code);
    body()->addWidget(increment);
    // Wraps at the widget's width, so long generated lines stay visible without scrolling
    // sideways.
    memo()->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    body()->addWidget(resultGroup(), 1);
    setClientSize(337, 417);

    for (QRadioButton *button : {m_for, m_while, m_do})
        connect(button, &QRadioButton::clicked, this, &TFormCustLoop::rebuild);
    connect(m_counter, &QComboBox::currentIndexChanged, this, &TFormCustLoop::rebuild);
    for (QLineEdit *edit : {m_var, m_init, m_cond, m_code})
        connect(edit, &QLineEdit::textChanged, this, &TFormCustLoop::rebuild);
    // The dialog watches EditVar's events to see it lose focus; see eventFilter.
    m_var->installEventFilter(this);
}

void TFormCustLoop::setOptions(const JsLoopOptions &options)
{
    m_for->setChecked(options.Form == JsLoopForm::For);
    m_while->setChecked(options.Form == JsLoopForm::While);
    m_do->setChecked(options.Form == JsLoopForm::DoWhile);
    m_var->setText(options.EditVar);
    m_init->setText(options.EditInit);
    m_cond->setText(options.EditCond);
    // currentIndexChanged is not blocked, so this can rebuild before EditTrue is loaded; the
    // rebuild at the end gives the final text.
    m_counter->setCurrentIndex(options.ComboType);
    m_code->setText(options.EditTrue);
    // setChecked emits no clicked signal, so a change of form alone would not refresh the memo
    // without this call.
    rebuild();
}

JsLoopOptions TFormCustLoop::options() const
{
    JsLoopOptions options;
    // If neither of these two radios is checked, Form keeps the default from JsLoopOptions.
    if (m_while->isChecked())
        options.Form = JsLoopForm::While;
    else if (m_do->isChecked())
        options.Form = JsLoopForm::DoWhile;
    options.EditVar = m_var->text();
    options.EditInit = m_init->text();
    options.EditCond = m_cond->text();
    options.ComboType = m_counter->currentIndex();
    options.EditTrue = m_code->text();
    return options;
}

// The condition starts from the variable's name: leaving the variable's
// field puts its text into the condition, over what was there.
bool TFormCustLoop::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_var && event->type() == QEvent::FocusOut) {
        // Not when the whole window loses the focus or a pop-up opens.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_cond->setText(m_var->text());
    }
    // The event is passed on, not consumed, so EditVar still handles its own focus change.
    return ScriptAssistantDialog::eventFilter(watched, event);
}

void TFormCustLoop::rebuild()
{
    showText(jsLoopText(options()));
}

} // namespace qv::assistants
