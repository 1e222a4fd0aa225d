#pragma once
// Where each page of a printout starts: the text's rows in order, as many on
// a page as fit whole, found in one pass over the lines. Most lines are
// measured without a layout (SingleRowMeasure); the others are laid out a
// batch of lines at a time, and a long line a piece at a time, each piece
// starting where a row starts. What is kept is a few numbers per page, never
// the text. The count may also go a slice at a time (countOn), so that the
// first pages can be shown while the rest are counted.
#include "highlight/lexline.h"
#include "print/printtextlayout.h"

#include <QString>
#include <memory>

#include <functional>
#include <vector>

namespace qv {

class PrintLexer;
class PrintTextLayout;
class SingleRowMeasure;
class TEasyEditSource;

// Where a page starts and how high its rows are.
struct PrintPage
{
    int line = 0;
    // The column its first row starts at (a row of a line begun on a page
    // before).
    int column = 0;
    // Where lexing the line goes on from to colour the page's part of it.
    highlight::LinePoint lexFrom;
    // The height of its rows together, in device pixels.
    qreal height = 0;
};

// Asked now and then with the lines done of all; true stops the work.
using PrintStop = std::function<bool(int done, int total)>;

class PrintPagination
{
public:
    PrintPagination(const TEasyEditSource &source, PrintLexer &lexer, const PrintTextLayout &layout,
                    const SingleRowMeasure &measure, const PrintFormats &formats, qreal room);
    ~PrintPagination();

    // The pages of the whole text (at least one); empty when stop said so.
    std::vector<PrintPage> run(const PrintStop &stop);

    // Counts on from where the last call left off: true once every line is
    // counted, false when stop said so, after which a call goes on from
    // there. The source and the lexer must not change in between.
    bool countOn(const PrintStop &stop);
    bool done() const { return m_done; }
    // The pages counted so far (at least one once done): all but the last
    // are whole; the last is whole once done.
    const std::vector<PrintPage> &pages() const { return m_pages; }

private:
    struct Pending;
    void restart();
    void addRow(qreal height, int line, int column, highlight::LinePoint lexFrom);
    void measureLine(int line, const QString &text, highlight::LineState begin);
    void layOutBatch();
    // False when stop said so; m_longFrom keeps where to go on.
    bool layOutLongLine(int line, const QString &text, highlight::LineState begin, const PrintStop &stop);

    const TEasyEditSource &m_source;
    PrintLexer &m_lexer;
    const PrintTextLayout &m_layout;
    const SingleRowMeasure &m_measure;
    const PrintFormats &m_formats;
    qreal m_room;

    // Lines waiting for the batch's layout, in order, with the batch.
    std::vector<Pending> m_pending;
    std::unique_ptr<QTextDocument> m_batch;
    std::unique_ptr<PrintTextWriter> m_batchWriter;
    int m_batchCharacters = 0;
    std::vector<highlight::TokenRun> m_runs;
    std::vector<PrintPage> m_pages;
    bool m_pageOpen = false;

    // Where the count goes on: the line, the state it begins in, and in a
    // long line the column of the row to lay out next.
    int m_line = 0;
    highlight::LineState m_state;
    int m_longFrom = 0;
    bool m_done = false;
};

} // namespace qv
