#pragma once
// What the assistants may ask of the main window: the owner of their dialogs,
// the layout values generated text follows, and opening a file they wrote.
// The window implements it through a small adapter; tests pass a fake.
#include "assistants/generators/outputstyle.h"

#include <QString>

class QWidget;

namespace qv::assistants {

class AssistantHost
{
public:
    virtual ~AssistantHost() = default;

    virtual QWidget *dialogParent() = 0;
    // Caret column of the current document plus its block indent; the block
    // indent alone while no document is open.
    virtual int IndentColumn() = 0;
    // As many blanks as the caret column of the current document.
    virtual QString IndentString() = 0;
    virtual int BlockIndentSize() = 0;
    // The open project's output options, else the program-wide ones.
    virtual bool UseWrappedOutput() = 0;
    virtual bool UseXhtmlEnds() = 0;
    // Replaces the current document's selection by text (CRLF becoming the
    // document's line break) and leaves it selected: the tag assistant
    // inserts its own text so.
    virtual void InsertAtSelection(const QString &text) = 0;
    // The current document's selected text ("" without a document).
    virtual QString SelectedText() = 0;
    // When nothing is selected in the current document: selects the start
    // tag around the caret and returns its text. "" when text is selected,
    // the caret stands in no start tag, or no document is open.
    virtual QString TagAtCaret() = 0;
    // Opens a file an assistant wrote (a new page, a frameset) in a tab.
    virtual bool OpenDocument(const QString &fileName) = 0;
};

// The layout values of an HTML generator, read once when a command builds its
// dialog; the dialog keeps them while it is open.
inline OutputStyle readOutputStyle(AssistantHost &host)
{
    OutputStyle style;
    style.XhtmlMode = host.UseXhtmlEnds();
    style.WrapAttributes = host.UseWrappedOutput();
    style.IndentText = QString(host.IndentColumn(), QLatin1Char(' '));
    return style;
}

// One step of a generator's nesting: as many blanks as the block indent.
inline QString readIndentStep(AssistantHost &host)
{
    return QString(host.BlockIndentSize(), QLatin1Char(' '));
}

} // namespace qv::assistants
