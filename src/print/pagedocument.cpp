/*
 * Builds the document for one page: for each line from the page's first line to the last one it
 * reaches, it takes only the columns the page holds, lexes them on from where lexing stopped, and
 * writes them as one coloured block, then lays the document out before returning it.
 */
#include "print/pagedocument.h"

#include "print/printlexer.h"
#include "text/easyeditsource.h"

#include <QTextDocument>

namespace qv {

std::unique_ptr<QTextDocument> pageDocument(const TEasyEditSource &source, PrintLexer &lexer,
                                            const PrintTextLayout &layout, const PrintFormats &formats,
                                            const PrintPage &page, const PrintPage *next)
{
    auto document = layout.newDocument();
    {
        PrintTextWriter writer(*document, layout.blockFormat(), formats);
        std::vector<highlight::TokenRun> runs;
        // The page ends where the next begins: before a line the next page
        // starts with, or inside one it starts in the middle of.
        const int lastLine = next ? (next->column > 0 ? next->line : next->line - 1) : source.lineCount() - 1;
        highlight::LinePoint lexFrom = page.lexFrom;
        // The page's own first line is always written, even as an empty block when the next page
        // starts at that line's very beginning.
        for (int line = page.line; line <= qMax(lastLine, page.line); ++line) {
            const QString text = source.lineText(line);
            const int length = int(text.size());
            const int from = line == page.line ? qMin(page.column, length) : 0;
            const int to = next && line == next->line ? qMax(from, qMin(next->column, length)) : length;
            lexFrom = lexer.runs(line, text, lexFrom, from, to, runs);
            writer.addBlock(QStringView(text).mid(from, to - from), runs, from);
            // Each later line is lexed from column 0 in the state the line before ended in.
            lexFrom = highlight::LinePoint{0, lexFrom.State};
        }
    }
    // Asking for the page count makes the document lay itself out here, before the caller gets it.
    document->pageCount();
    return document;
}

} // namespace qv
