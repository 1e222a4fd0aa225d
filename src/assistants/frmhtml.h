#pragma once
// "Tag Assistant": one start tag as a grid of attributes (HtmlGrid, with the
// value editors the tag library names) and a grid of events (EventGrid). In
// edit mode it is filled from the tag at the caret and OK rebuilds it; in
// insert mode it starts empty and OK wraps the selection in the new tag. The
// text is buildTag's; the command inserts it and leaves it selected.
//
// A resizable tool window whose size is kept under "TfrmHtml" in the
// settings. Its tag library is read once, when it is built.
#include "assistants/assistantdialog.h"
#include "assistants/generators/taggen.h"
#include "assistants/taglibrary.h"

class QTabWidget;

namespace qv {
class TReg;
}

namespace qv::assistants {

class TagValueGrid;

class TfrmHtml : public AssistantDialog
{
    Q_OBJECT
public:
    // libraryPath: the tag library (TagLibrary::defaultPath() in the program);
    // settings: where the window's size is kept (none: not kept).
    TfrmHtml(const AssistantContext &context, const QString &libraryPath, TReg *settings);

    // Fills the form for one section of the library: caption, rows, empty values.
    void SetTag(const QString &tagSection);
    // Puts the values of an existing tag's text into the rows.
    void LoadTagText(const QString &tagText);
    // Insert mode: OK wraps selection in the new tag.
    void setInsertMode(const QString &selection);

    void setOptions(const TagForm &form);
    TagForm options() const;

    void done(int result) override;

private:
    ValueEditor valueEditorOf(int row) const;
    QString HtmlGridEditButtonClick(int row);
    QString PickImageValue(int row);

    TagLibrary m_library;
    TReg *m_settings;
    // The tag's section, name, end and mode; the values live in the grids.
    TagForm m_form;
    QTabWidget *m_pages;
    TagValueGrid *m_htmlGrid;
    TagValueGrid *m_eventGrid;
};

// The names of the screen fonts, each once.
QStringList screenFontNames();

} // namespace qv::assistants
