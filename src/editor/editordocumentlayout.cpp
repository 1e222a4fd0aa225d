#include "editor/editordocumentlayout.h"

#include <QtGlobal>

namespace qv {

void EditorDocumentLayout::documentChanged(int from, int charsRemoved, int charsAdded)
{
    // The changed text now spans at most the larger of the two counts.
    QPlainTextDocumentLayout::documentChanged(from, 0, qMax(charsRemoved, charsAdded));
}

} // namespace qv
