/*
 * Builds the Create Basic JavaScript Function dialog: a name field and a parameter field. Each
 * edit to either one regenerates jsFunctionText into the memo, and OK runs checkJsFunction on the
 * same two values.
 */
#include "assistants/frmjsfunction.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace qv::assistants {

TFormCfunction::TFormCfunction(const AssistantContext &context)
    : ScriptAssistantDialog(context, QStringLiteral("Create Basic JavaScript Function"), true)
{
    setObjectName(QStringLiteral("FormCfunction"));
    auto *function = new QGroupBox(QStringLiteral("Function"), this);
    m_name = new QLineEdit(function);
    m_name->setObjectName(QStringLiteral("EditName"));
    m_parameters = new QLineEdit(function);
    m_parameters->setObjectName(QStringLiteral("EditPar"));
    auto *form = new QFormLayout(function);
    form->addRow(QStringLiteral("Name:"), m_name);
    form->addRow(QStringLiteral("Parameters:"), m_parameters);
    body()->addWidget(function);
    body()->addWidget(resultGroup(), 1);
    setClientSize(353, 273);

    for (QLineEdit *edit : {m_name, m_parameters})
        connect(edit, &QLineEdit::textChanged, this, [this] { showText(jsFunctionText(options())); });
    setCheck([this] { return checkJsFunction(options()); });
}

void TFormCfunction::setOptions(const JsFunctionOptions &options)
{
    // No explicit rebuild is needed: a setText that changes a field emits textChanged, which
    // refreshes the preview.
    m_name->setText(options.EditName);
    m_parameters->setText(options.EditPar);
}

JsFunctionOptions TFormCfunction::options() const
{
    return {m_name->text(), m_parameters->text()};
}

} // namespace qv::assistants
