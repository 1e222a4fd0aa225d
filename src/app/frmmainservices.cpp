// What the rest of the program asks of the main window, and the command and
// status state of the current document.
#include "app/filemod.h"
#include "app/fileservicesbridge.h"
#include "app/frmmain.h"
#include "app/resultspanes.h"
#include "app/statusbarpanels.h"
#include "tidy/datatidy.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"

#include <QAction>
#include <QFileInfo>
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
    // None, or a document not yet saved, has no folder. Otherwise the result ends with a slash:
    // "/a/b/page.html" gives "/a/b/".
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
        // The inserted text is followed by a selection of length 0 at selectionStart.
        editor->setSelection(editor->selectionStart(), 0);
    }
}

int TfrmMain::IndentColumn()
{
    // The caret column plus one block indent: column 4 with an indent of 2 gives 6. With no
    // document open, only the template editor's indent is used.
    if (TEasyEdit *editor = CurrentEditor())
        return editor->caretColumn() + editor->blockIndent();
    return m_easyMdi->blockIndent();
}

QString TfrmMain::IndentString()
{
    TEasyEdit *editor = CurrentEditor();
    // As many spaces as the caret's column, or an empty string when no document is open.
    return editor ? QString(editor->caretColumn(), QLatin1Char(' ')) : QString();
}

int TfrmMain::BlockIndentSize()
{
    return m_easyMdi->blockIndent();
}

bool TfrmMain::UseWrappedOutput()
{
    // While a project is open its own setting wins over the program-wide option; the same holds
    // for UseXhtmlEnds.
    return filebridge::projectOpen() ? filebridge::projectWrapping() : m_globalWrapped;
}

bool TfrmMain::UseXhtmlEnds()
{
    return filebridge::projectOpen() ? filebridge::projectXhtml() : m_xhtmlEnds;
}

void TfrmMain::ShowResults(int page)
{
    m_pResults->ShowPane(page);
}

void TfrmMain::HideResults()
{
    m_pResults->HidePane();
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
    // Line and column count from 0. The column may equal the line's length, which places the caret
    // at the end of the line.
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
    // Calls arriving before the commands are bound are ignored.
    if (!m_commands)
        return;
    const bool hasDocument = m_commands->applyActionStates(filebridge::projectOpen(), filebridge::projectUsesTemplate());
    if (m_dataTidy) {
        // The enabling table does not cover these two; they follow the run.
        const bool running = m_dataTidy->IsRunning();
        for (const char *name : {"ActionTidyConfig", "ActionShowTidyOutput"})
            action(name)->setEnabled(!running);
        if (running) {
            action("ActionTidy")->setEnabled(false);
            action("ActionFullTidy")->setEnabled(false);
        }
    }
    if (!hasDocument)
        return;
    // Relies on applyActionStates returning true only when there is a current editor.
    const TEasyEdit &editor = *CurrentEditor();
    m_statusPanels->ShowCaretAndSize(editor);
    m_statusPanels->ShowInsertMode(editor);
    m_statusPanels->ShowModifiedState(editor);
}

void TfrmMain::ShowInsertMode()
{
    if (const TEasyEdit *editor = CurrentEditor())
        m_statusPanels->ShowInsertMode(*editor);
}

void TfrmMain::RefreshDocumentState()
{
    const int index = m_tabMdi->currentIndex();
    if (TFileMod *module = DocumentAt(index)) {
        const QString name = module->Src()->fileName();
        m_statusPanels->ShowDocumentPath(name);
        setTabCaption(index, name);
    }
    UpdateActionStates();
}

void TfrmMain::ClearStatusPanels()
{
    m_statusPanels->ClearStatusPanels();
}

void TfrmMain::ShowProjectPanel(bool visible)
{
    // The splitter's handle goes with the panel.
    m_pRight->setVisible(visible);
}

} // namespace qv
