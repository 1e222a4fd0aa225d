/*
 * Builds the form wizard's five pages and converts FormWizardOptions to and from their widgets.
 * The constructor creates an intro page, a checkable list with one row per formFields entry in
 * order, an action edit, a method drop-down filled from kFormMethods and an editable encoding box,
 * then loads the default options. setOptions and options() match list rows to CheckList by index,
 * so row i always stands for CheckList[i], and the list must have at least kFormFieldCount rows
 * for item(i) to exist.
 */
#include "assistants/frmwizforms.h"

#include "assistants/wizardpage.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QListWidget>

namespace qv::assistants {

TfrmWizForms::TfrmWizForms(const AssistantContext &context)
    : AssistantDialog(context, QStringLiteral("Basic Form Wizard"), QStringLiteral("root/formwiz.html"))
{
    setObjectName(QStringLiteral("frmWizForms"));

    addPage(WizardPage::ofTexts(
        {QStringLiteral("This Wizard will help you create a basic submission form. It will provide you with some "
                        "basic common fields."),
         QStringLiteral("Please provide the information needed to complete the form. This is meant to be a starting "
                        "point for customization.")}));

    auto *fields = new WizardPage;
    fields->addText(QStringLiteral("Please check the fields you want included in your form. Only fields that are "
                                   "checked will be included."));
    m_fields = new QListWidget(fields);
    m_fields->setObjectName(QStringLiteral("CheckList"));
    m_fields->setSelectionMode(QAbstractItemView::SingleSelection);
    // Each field becomes one checkable row in list order; its check box only gets a state when
    // setOptions runs at the end of the constructor.
    for (const FormField &field : formFields()) {
        auto *item = new QListWidgetItem(field.Entry, m_fields);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    }
    fields->addWidget(m_fields);
    fields->pageLayout()->addSpacing(4);
    fields->addText(kClickNextText);
    addPage(fields);

    auto *action = new WizardPage;
    action->addText(QStringLiteral("Please type in the action for the form. The action tells the form how to handle "
                                   "the forms data."));
    m_action = namedEdit(action, QStringLiteral("EditAction"));
    action->addForm()->addRow(QStringLiteral("Action:"), m_action);
    action->endWith(kClickNextText);
    addPage(action);

    auto *method = new WizardPage;
    method->addText(QStringLiteral("Please select the method for the form submission."));
    m_method = namedDropDown(method, QStringLiteral("ComboMethod"), kFormMethods);
    method->addForm()->addRow(QStringLiteral("Method:"), m_method);
    method->endWith(kClickNextText);
    addPage(method);

    auto *encoding = new WizardPage;
    encoding->addText(QStringLiteral("Please select the encryption type for the form data."));
    m_encoding = namedDropDown(encoding, QStringLiteral("ComboEnc"), kFormEncodingTypes);
    // Editable so that an encoding missing from kFormEncodingTypes can be typed; NoInsert keeps
    // typed text out of the list, and options() reads it back through currentText.
    m_encoding->setEditable(true);
    m_encoding->setInsertPolicy(QComboBox::NoInsert);
    encoding->addForm()->addRow(QStringLiteral("Encryption Type:"), m_encoding);
    encoding->endWith(
        QStringLiteral("Click Finish to create the form. You may also use the Back button to make changes."));
    addPage(encoding);

    // Must come last, because setOptions writes into every widget created above; the default
    // options seed the check states and the texts.
    setOptions(FormWizardOptions{});
}

void TfrmWizForms::setOptions(const FormWizardOptions &options)
{
    for (int i = 0; i < kFormFieldCount; ++i)
        m_fields->item(i)->setCheckState(options.CheckList[i] ? Qt::Checked : Qt::Unchecked);
    m_action->setText(options.EditAction);
    // findText gives -1 when ComboMethod is not listed, which leaves the box with no selection,
    // and options() then reads an empty method.
    m_method->setCurrentIndex(m_method->findText(options.ComboMethod));
    // On the editable box any string is accepted, whether or not it is in the list.
    m_encoding->setCurrentText(options.ComboEnc);
}

FormWizardOptions TfrmWizForms::options() const
{
    FormWizardOptions options;
    for (int i = 0; i < kFormFieldCount; ++i)
        options.CheckList[i] = m_fields->item(i)->checkState() == Qt::Checked;
    options.EditAction = m_action->text();
    options.ComboMethod = m_method->currentText();
    options.ComboEnc = m_encoding->currentText();
    return options;
}

} // namespace qv::assistants
