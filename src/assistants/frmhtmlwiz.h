#pragma once
// "Basic Page Wizard": five pages that collect the new page's file (browsed
// for, or typed), DOCTYPE line, character-set meta line, title and base
// address. Maps them onto PageWizardOptions and back; Finish hands them to
// whoever runs it (which writes the page: see RunPageWizard). The DOCTYPE and
// meta lines are chosen through their own dialogs; until then the defaults
// apply and the fields stay empty.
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
    // Before Finish writes the page: true, or whether the user agrees to
    // replace the file that a typed name names.
    bool confirmWrite();

private:
    void ButBrowseClick();
    void EditFileNameChange(const QString &text);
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
    // What counts; the fields above only show it (a typed name is made a
    // full path as it is typed).
    QString m_file;
    bool m_fileTyped = false;
    // Where a typed name without a folder goes: the folder of the file
    // browsed for last; empty until then (the save prompt's folder).
    QString m_nameFolder;
    QString m_docTypeLine;
    QString m_metaLine;
};

} // namespace qv::assistants
