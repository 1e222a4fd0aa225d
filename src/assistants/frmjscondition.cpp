/*
 * Builds the Conditional Statements dialog: the form radios, variable, condition, operator and
 * evaluation fields, and the true and false code lines, with jsConditionText shown in the memo.
 * Radio clicks and operator changes go through updateEnabling, which asks jsConditionEnabled which
 * fields apply, given the state last applied, and then rebuilds. Text edits rebuild directly. The
 * indent text comes from the context's style at construction and from setOptions afterwards, and
 * reaches the generator through options().
 */
#include "assistants/frmjscondition.h"

#include "assistants/dialogcontrols.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace qv::assistants {

TFormCConditional::TFormCConditional(const AssistantContext &context)
    : ScriptAssistantDialog(context, QStringLiteral("Conditional Statements"), false)
    , m_indentText(context.style.IndentText)
{
    setObjectName(QStringLiteral("FormCConditional"));
    auto *type = new QGroupBox(QStringLiteral("Type"), this);
    m_if = namedRadioButton("RadioIf", "if...", type);
    m_else = namedRadioButton("RadioElse", "if...else", type);
    m_expression = namedRadioButton("RadioE", "Expression", type);
    m_if->setChecked(true);
    m_var = namedLineEdit("EditVar", type);
    m_cond = namedLineEdit("EditCond", type);
    m_eval = namedLineEdit("EditEval", type);
    m_operator = new QComboBox(type);
    m_operator->setObjectName(QStringLiteral("ComboType"));
    m_operator->addItems(jsConditionOperators());
    auto *radios = new QHBoxLayout;
    for (QRadioButton *button : {m_if, m_else, m_expression})
        radios->addWidget(button);
    auto *typeForm = new QFormLayout(type);
    typeForm->addRow(radios);
    typeForm->addRow(QStringLiteral("Variable:"), m_var);
    typeForm->addRow(QStringLiteral("Condition:"), m_cond);
    typeForm->addRow(QStringLiteral("Operator:"), m_operator);
    typeForm->addRow(QStringLiteral("Evaluation:"), m_eval);
    body()->addWidget(type);

    auto *code = new QGroupBox(QStringLiteral("Code Statements"), this);
    m_true = namedLineEdit("EditTrue", code);
    m_false = namedLineEdit("EditFalse", code);
    auto *codeForm = new QFormLayout(code);
    codeForm->addRow(QStringLiteral("Code if true:"), m_true);
    codeForm->addRow(QStringLiteral("Code if false:"), m_false);
    body()->addWidget(code);
    body()->addWidget(resultGroup(), 1);

    // The defaults fill the code fields and give the starting enabled state. These setText calls
    // run before the textChanged connections below, so they trigger no rebuild.
    const JsConditionOptions defaults;
    m_true->setText(defaults.EditTrue);
    m_false->setText(defaults.EditFalse);
    // A default JsConditionEnabled goes in as the previous state, since nothing has been applied
    // yet.
    applyEnabling(jsConditionEnabled(defaults, JsConditionEnabled{}));
    setClientSize(417, 441);

    for (QRadioButton *button : {m_if, m_else, m_expression})
        connect(button, &QRadioButton::clicked, this, &TFormCConditional::updateEnabling);
    connect(m_operator, &QComboBox::currentIndexChanged, this, &TFormCConditional::updateEnabling);
    for (QLineEdit *edit : {m_var, m_cond, m_eval, m_true, m_false})
        connect(edit, &QLineEdit::textChanged, this, &TFormCConditional::rebuild);
}

void TFormCConditional::setOptions(const JsConditionOptions &options)
{
    m_indentText = options.IndentText;
    m_if->setChecked(options.Form == JsConditionForm::If);
    m_else->setChecked(options.Form == JsConditionForm::IfElse);
    m_expression->setChecked(options.Form == JsConditionForm::Expression);
    {
        const QSignalBlocker blocker(m_operator);
        // Blocked so that updateEnabling does not run before the fields are loaded. setChecked
        // emits no clicked signal, so the radios above start no update either; updateEnabling runs
        // once at the end.
        m_operator->setCurrentIndex(options.ComboType);
    }
    m_var->setText(options.EditVar);
    m_cond->setText(options.EditCond);
    m_eval->setText(options.EditEval);
    m_true->setText(options.EditTrue);
    m_false->setText(options.EditFalse);
    // Recomputes enabling from the loaded options and rebuilds the text.
    updateEnabling();
}

JsConditionOptions TFormCConditional::options() const
{
    JsConditionOptions options;
    // If neither of these two radios is checked, Form keeps the default from JsConditionOptions.
    if (m_else->isChecked())
        options.Form = JsConditionForm::IfElse;
    else if (m_expression->isChecked())
        options.Form = JsConditionForm::Expression;
    options.EditVar = m_var->text();
    options.EditCond = m_cond->text();
    options.ComboType = m_operator->currentIndex();
    options.EditEval = m_eval->text();
    options.EditTrue = m_true->text();
    options.EditFalse = m_false->text();
    options.IndentText = m_indentText;
    return options;
}

void TFormCConditional::updateEnabling()
{
    // m_enabled, the state last applied, goes in as the previous state, so jsConditionEnabled
    // decides from both the new options and what was enabled before.
    applyEnabling(jsConditionEnabled(options(), m_enabled));
    rebuild();
}

void TFormCConditional::applyEnabling(const JsConditionEnabled &enabled)
{
    // Stored so the next updateEnabling can pass it back.
    m_enabled = enabled;
    // Only EditVar, EditFalse and EditEval have their enabling changed; EditCond, EditTrue and the
    // operator are left as they are.
    enableField(m_var, enabled.EditVar);
    enableField(m_false, enabled.EditFalse);
    enableField(m_eval, enabled.EditEval);
}

void TFormCConditional::rebuild()
{
    showText(jsConditionText(options()));
}

} // namespace qv::assistants
