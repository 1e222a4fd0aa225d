#pragma once
// The text of one page as a document laid out for the device: the rows from
// where the page starts to where the next one does, coloured as the editor
// colours them. A page's first line may begin on a page before and its last
// go on to the next: only the page's part of each is in the document, so it
// costs what the page holds, whatever the lengths of the lines.
#include "print/printpagination.h"
#include "print/printtextlayout.h"

#include <memory>

class QTextDocument;

namespace qv {

class PrintLexer;
class TEasyEditSource;

// next: where the page after it starts; nullptr for the last page.
std::unique_ptr<QTextDocument> pageDocument(const TEasyEditSource &source, PrintLexer &lexer,
                                            const PrintTextLayout &layout, const PrintFormats &formats,
                                            const PrintPage &page, const PrintPage *next);

} // namespace qv
