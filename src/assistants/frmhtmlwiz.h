#pragma once
// "Basic Page Wizard": five pages that collect the new page's file, DOCTYPE
// line, character-set meta line, title and base address. Maps them onto
// PageWizardOptions and back; Finish hands them to whoever runs it (which
// writes the page: see RunPageWizard). The DOCTYPE and meta lines are chosen
// through their own dialogs; until then the defaults apply and the fields
// stay empty.
#include "assistants/assistantdialog.h"
#include "assistants/generators/pagegen.h"

class QCheckBox;
class QLineEdit;

namespace qv::assistants {

class TfrmHtmlWiz : public AssistantDialog
{
    Q_OBJECT
public:
    explicit TfrmHtmlWiz(const AssistantContext &context);

    void setOptions(const PageWizardOptions &options);
    PageWizardOptions options() const;

private:
    void ButBrowseClick();
    void ButDocClick();
    void ButLangClick();
    void CheckBaseClick();
    // What the wizard's own dialogs are built on: the wizard is their owner.
    AssistantContext ownContext();

    QLineEdit *m_fileName;
    QLineEdit *m_doc;
    QLineEdit *m_meta;
    QLineEdit *m_title;
    QCheckBox *m_checkBase;
    QLineEdit *m_base;
    // What counts; the fields above only show it.
    QString m_file;
    QString m_docTypeLine;
    QString m_metaLine;
};

} // namespace qv::assistants
