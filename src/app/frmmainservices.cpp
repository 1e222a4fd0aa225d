// What the rest of the program asks of the main window, and the command and
// status state of the current document.
#include "app/filemod.h"
#include "app/fileservicesbridge.h"
#include "app/frmmain.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"

#include <QAction>
#include <QFileInfo>
#include <QLabel>
#include <QTabBar>

namespace qv {

QString TfrmMain::DataFolder()
{
    return filebridge::dataDir();
}

bool TfrmMain::HasDocument()
{
    return DocumentCount() > 0;
}

QString TfrmMain::CurrentDocumentName()
{
    return documentName(m_tabMdi->currentIndex());
}

QString TfrmMain::CurrentDocumentFolder()
{
    const QString name = CurrentDocumentName();
    if (name.isEmpty() || name.startsWith(QLatin1String("Untitled")))
        return QString();
    return QFileInfo(name).absolutePath() + QLatin1Char('/');
}

void TfrmMain::InsertAtSelection(const QString &text)
{
    if (TEasyEdit *editor = CurrentEditor())
        editor->replaceSelection(text, true);
}

void TfrmMain::InsertKeepCaret(const QString &text)
{
    if (TEasyEdit *editor = CurrentEditor()) {
        editor->replaceSelection(text, true);
        editor->setSelection(editor->selectionStart(), 0);
    }
}

int TfrmMain::IndentColumn()
{
    if (TEasyEdit *editor = CurrentEditor())
        return editor->caretColumn() + editor->blockIndent();
    return m_easyMdi->blockIndent();
}

QString TfrmMain::IndentString()
{
    TEasyEdit *editor = CurrentEditor();
    return editor ? QString(editor->caretColumn(), QLatin1Char(' ')) : QString();
}

int TfrmMain::BlockIndentSize()
{
    return m_easyMdi->blockIndent();
}

bool TfrmMain::UseWrappedOutput()
{
    return filebridge::projectOpen() ? filebridge::projectWrapping() : m_globalWrapped;
}

bool TfrmMain::UseXhtmlEnds()
{
    return filebridge::projectOpen() ? filebridge::projectXhtml() : m_xhtmlEnds;
}

void TfrmMain::ShowResults(int page)
{
    m_pResults->show();
    m_pResults->setProperty("Tag", 1);
    action("ActionResultVisible")->setChecked(true);
    // The page (0 search, 1 Tidy) is chosen by the results panes once they
    // sit in PResults.
    m_pResults->setProperty("Page", page);
}

void TfrmMain::HideResults()
{
    m_pResults->hide();
    m_pResults->setProperty("Tag", 0);
    action("ActionResultVisible")->setChecked(false);
}

QString TfrmMain::CurrentDocumentText()
{
    const TFileMod *module = CurrentDocument();
    return module ? module->Src()->text() : QString();
}

TextEncoding TfrmMain::CurrentDocumentEncoding()
{
    const TFileMod *module = CurrentDocument();
    return module ? module->Src()->encoding() : TextEncoding::Utf8;
}

bool TfrmMain::SelectInCurrentEditor(int line, int column, int length)
{
    TFileMod *module = CurrentDocument();
    if (!module || line < 0 || column < 0)
        return false;
    const TEasyEditSource *source = module->Src();
    if (line >= source->lineCount() || column > source->lineText(line).size())
        return false;
    int position = column;
    for (int i = 0; i < line; ++i)
        position += source->lineText(i).size() + 1;
    TEasyEdit *editor = module->DocEditor();
    editor->setSelection(position, length);
    editor->setFocus();
    return true;
}

FileDialogKind TfrmMain::SaveFilterIndex()
{
    return saveKindOf(CurrentDocumentName());
}

void TfrmMain::UpdateActionStates()
{
    // The finer rules per document kind come with the full command table;
    // here a document command needs an open document.
    const bool hasDocument = DocumentCount() > 0;
    for (const char *name : {"ActionSave", "ActionSaveAs", "ActionSaveAll", "ActionClose", "ActionCloseAll",
                             "ActionUndo", "ActionRedo", "ActionCut", "ActionCopy", "ActionPaste",
                             "ActionDelete", "ActionSelectAll"})
        action(name)->setEnabled(hasDocument);
}

void TfrmMain::RefreshDocumentState()
{
    const int index = m_tabMdi->currentIndex();
    if (TFileMod *module = DocumentAt(index)) {
        m_tabMdi->setTabText(index, QFileInfo(module->Src()->fileName()).fileName());
        m_tabMdi->setTabToolTip(index, module->Src()->fileName());
    }
    UpdateActionStates();
}

void TfrmMain::ClearStatusPanels()
{
    for (QLabel *panel : std::as_const(m_statPanels))
        panel->clear();
}

} // namespace qv
