#include "print/printpagination.h"

#include "editor/linethresholds.h"
#include "print/printlexer.h"
#include "print/singlerowmeasure.h"
#include "text/easyeditsource.h"

#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

namespace qv {

namespace {

// A batch is laid out once it holds this many lines or characters: big
// enough that a document's own cost is spread, small enough to stay a page
// or two of memory.
constexpr int BatchLines = 128;
constexpr int BatchCharacters = 16 * 1024;
// The work asks whether to stop after this many lines.
constexpr int LinesBetweenQuestions = 256;

} // namespace

struct PrintPagination::Pending
{
    int line = 0;
    highlight::LineState begin;
    // The row's height when measured; below 0 for a line in the batch.
    qreal height = -1;
};

PrintPagination::PrintPagination(const TEasyEditSource &source, PrintLexer &lexer, const PrintTextLayout &layout,
                                 const SingleRowMeasure &measure, const PrintFormats &formats, qreal room)
    : m_source(source), m_lexer(lexer), m_layout(layout), m_measure(measure), m_formats(formats), m_room(room)
{
    restart();
}

PrintPagination::~PrintPagination() = default;

void PrintPagination::addRow(qreal height, int line, int column, highlight::LinePoint lexFrom)
{
    // A row taller than the page still gets a page of its own.
    if (m_pageOpen && m_pages.back().height + height <= m_room) {
        m_pages.back().height += height;
        return;
    }
    m_pages.push_back(PrintPage{line, column, lexFrom, height});
    m_pageOpen = true;
}

void PrintPagination::restart()
{
    m_pages.clear();
    m_pending.clear();
    m_batchWriter.reset();
    m_batch.reset();
    m_batchCharacters = 0;
    m_pageOpen = false;
    m_line = 0;
    m_state = m_lexer.initialState();
    m_longFrom = 0;
    m_done = false;
}

std::vector<PrintPage> PrintPagination::run(const PrintStop &stop)
{
    restart();
    if (!countOn(stop))
        return {};
    return std::move(m_pages);
}

bool PrintPagination::countOn(const PrintStop &stop)
{
    if (m_done)
        return true;
    const int lines = m_source.lineCount();
    for (; m_line < lines; ++m_line) {
        const int line = m_line;
        if (stop && m_longFrom == 0 && line % LinesBetweenQuestions == 0 && stop(line, lines)) {
            // What waits for the batch goes on its pages: they show sooner.
            layOutBatch();
            return false;
        }
        const QString text = m_source.lineText(line);
        if (text.size() > PrintPieceChars) {
            layOutBatch();
            if (!layOutLongLine(line, text, m_state, stop))
                return false;
            m_state = m_lexer.endState();
            continue;
        }
        const highlight::LinePoint end =
            m_lexer.runs(line, text, highlight::LinePoint{0, m_state}, 0, int(text.size()), m_runs);
        measureLine(line, text, m_state);
        m_state = end.State;
    }
    layOutBatch();
    if (m_pages.empty())
        m_pages.push_back(PrintPage{0, 0, highlight::LinePoint{0, m_lexer.initialState()}, 0});
    m_done = true;
    return true;
}

void PrintPagination::measureLine(int line, const QString &text, highlight::LineState begin)
{
    if (const std::optional<qreal> height = m_measure.height(text, m_runs)) {
        // With nothing waiting for the batch, the row goes on its page now.
        if (m_pending.empty())
            addRow(*height, line, 0, highlight::LinePoint{0, begin});
        else
            m_pending.push_back(Pending{line, begin, *height});
        return;
    }
    if (!m_batch) {
        m_batch = m_layout.newDocument();
        m_batchWriter = std::make_unique<PrintTextWriter>(*m_batch, m_layout.blockFormat(), m_formats);
    }
    m_batchWriter->addBlock(text, m_runs);
    m_pending.push_back(Pending{line, begin, -1});
    m_batchCharacters += int(text.size());
    if (m_batchWriter->blockCount() >= BatchLines || m_batchCharacters >= BatchCharacters)
        layOutBatch();
}

void PrintPagination::layOutBatch()
{
    if (m_pending.empty())
        return;
    // The writer's edit ends here, and the document lays the batch out.
    m_batchWriter.reset();
    QTextBlock block;
    if (m_batch) {
        m_batch->pageCount();
        block = m_batch->begin();
    }
    for (const Pending &pending : m_pending) {
        const highlight::LinePoint lexFrom{0, pending.begin};
        if (pending.height >= 0) {
            addRow(pending.height, pending.line, 0, lexFrom);
            continue;
        }
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine row = layout->lineAt(i);
            addRow(row.height(), pending.line, row.textStart(), lexFrom);
        }
        block = block.next();
    }
    m_pending.clear();
    m_batch.reset();
    m_batchCharacters = 0;
}

bool PrintPagination::layOutLongLine(int line, const QString &text, highlight::LineState begin, const PrintStop &stop)
{
    // Going on in a line stopped in, its places are found already.
    if (m_longFrom == 0)
        m_lexer.findPlaces(line, text, begin);
    const int length = int(text.size());
    int &from = m_longFrom;
    while (from < length) {
        if (stop && stop(line, m_source.lineCount()))
            return false;
        // A piece from where a row starts: its rows are the line's rows from
        // there on, but for the last, which the piece's end may cut short.
        const int to = qMin(length, from + PrintPieceChars);
        m_lexer.runs(line, text, m_lexer.placeBefore(from), from, to, m_runs);
        auto piece = m_layout.newDocument();
        {
            PrintTextWriter writer(*piece, m_layout.blockFormat(), m_formats);
            writer.addBlock(QStringView(text).mid(from, to - from), m_runs, from);
        }
        piece->pageCount();
        const QTextLayout *layout = piece->begin().layout();
        const int rows = layout ? layout->lineCount() : 0;
        // The last row goes again at the start of the next piece, unless it
        // is the line's end or the only row (a row of a whole piece is cut
        // where the piece ends).
        const bool last = to == length;
        const int keep = last || rows <= 1 ? rows : rows - 1;
        for (int i = 0; i < keep; ++i) {
            const int column = from + layout->lineAt(i).textStart();
            addRow(layout->lineAt(i).height(), line, column, m_lexer.placeBefore(column));
        }
        from = keep < rows ? from + layout->lineAt(keep).textStart() : to;
    }
    from = 0;
    return true;
}

} // namespace qv
