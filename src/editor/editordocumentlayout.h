#pragma once
// The plain-text layout of a document shown in an editor. The base class
// counts a change twice (as removed and as added characters): a change of
// formats, which replaces a line by itself, then seems to reach into the
// next line, and every keystroke in a coloured line repaints the whole view.
// Counting it once keeps such a change to the line it is in.
#include <QPlainTextDocumentLayout>

namespace qv {

class EditorDocumentLayout : public QPlainTextDocumentLayout
{
    Q_OBJECT
public:
    using QPlainTextDocumentLayout::QPlainTextDocumentLayout;

protected:
    void documentChanged(int from, int charsRemoved, int charsAdded) override;
};

} // namespace qv
