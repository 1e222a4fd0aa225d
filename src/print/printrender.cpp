/*
 * Prints a text from a given string or from an editor's source: it counts the pages for one device
 * through a PrintPagination, then lays out and paints each page on its own. The formats and the
 * lexer are set once at construction; startCountFor builds the frame, layout, measure and
 * pagination for a device, and countOn drives the pagination until it finishes, then moves its
 * pages into m_pages and drops it. While a count goes on, pages() and pagesReady() read the
 * pagination's partial list, which paintPage and print rely on. An edit of an editor's source
 * drops the count, so the next call counts again.
 */
#include "print/printrender.h"

#include "editor/easyedit.h"
#include "editor/editorhighlighter.h"
#include "highlight/easyparser.h"
#include "platform/softassert.h"
#include "print/pagedocument.h"
#include "print/printlexer.h"
#include "print/printmacros.h"
#include "print/singlerowmeasure.h"
#include "text/easyeditsource.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextDocument>

namespace qv {

namespace {

// Fonts given in pixels would come out in the printer's pixels, far too small.
QFont pointFont(QFont font)
{
    // A font with only a pixel size is converted at 96 pixels an inch, so 12 px becomes 9 pt.
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

} // namespace

DocumentPrintout::DocumentPrintout(const QString &text, const QFont &font, const TabStops &tabStops,
                                   const QString &documentName, highlight::TCustomEasyParser *parser,
                                   const EditorHighlighter *highlighter)
    : m_ownSource(std::make_unique<TEasyEditSource>()), m_font(pointFont(font)), m_tabStops(tabStops),
      m_name(documentName)
{
    m_ownSource->loadDecoded(DocumentText{text});
    // m_source is the one pointer the rest of the class reads; here it is the owned source, there
    // the editor's.
    m_source = m_ownSource.get();
    readFormats(parser, highlighter);
}

DocumentPrintout::DocumentPrintout(const TEasyEdit &editor, const QString &documentName)
    : m_source(editor.source()), m_font(pointFont(editor.unzoomedFont())), m_tabStops(editor.tabStops()),
      m_name(documentName)
{
    readFormats(editor.parser(), editor.highlighter());
    // With m_source as the context object, Qt drops the connection if the source is destroyed; the
    // destructor drops it otherwise.
    if (m_source)
        m_watch = QObject::connect(m_source, &TEasyEditSource::textEdited, m_source, [this] { textChanged(); });
}

DocumentPrintout::~DocumentPrintout()
{
    QObject::disconnect(m_watch);
}

void DocumentPrintout::readFormats(highlight::TCustomEasyParser *parser, const EditorHighlighter *highlighter)
{
    // Coloured as the editor colours it now: the formats are taken once.
    if (parser && highlighter) {
        // Without both, m_parser stays null and m_formats empty, so the writer prints every run
        // plain.
        m_parser = parser;
        // m_formats is indexed by token, the index that PrintTextWriter and SingleRowMeasure look
        // formats up by.
        for (int token = 0; token < parser->GetStyleCount(); ++token)
            m_formats.push_back(highlighter->formatOfToken(token));
    }
    m_lexer = std::make_unique<PrintLexer>(m_parser);
}

void DocumentPrintout::textChanged()
{
    // The pagination holds a reference to the lexer, so it goes before the lexer is replaced. With
    // no pages and no count left, the next startCountFor counts again even for the same device.
    m_counting.reset();
    m_pages.clear();
    m_shownDocument.reset();
    // The lexer keeps a long line's text: it is read again.
    m_lexer = std::make_unique<PrintLexer>(m_parser);
}

void DocumentPrintout::startCountFor(const QPaintDevice &device)
{
    const PrintDeviceMetrics metrics(device);
    // A count done or still going for a device of the same metrics is kept, so a stopped count
    // goes on from where it left off instead of starting over.
    if ((!m_pages.empty() || m_counting) && metrics.sameAs(m_device))
        return;
    // The pagination refers to the old layout and measure, so it goes before they are replaced.
    m_counting.reset();
    m_pages.clear();
    m_shownDocument.reset();
    m_device = metrics;
    m_frame = PrintFrame::of(m_font, &m_device);
    m_layout = std::make_unique<PrintTextLayout>(m_font, m_tabStops, &m_device, m_frame.body.width());
    m_countTime = QDateTime::currentDateTime();
    // With no source there is no pagination and m_pages stays empty, so countOn returns false and
    // pageCount gives 0.
    if (!m_source)
        return;
    m_measure = std::make_unique<SingleRowMeasure>(m_font, m_formats, m_tabStops, &m_device, m_frame.body.width());
    m_counting = std::make_unique<PrintPagination>(*m_source, *m_lexer, *m_layout, *m_measure, m_formats,
                                                   m_frame.body.height());
}

bool DocumentPrintout::countOn(const PrintStop &stop)
{
    // No pagination means either a finished count (pages present, true) or no source (false).
    if (!m_counting)
        return !m_pages.empty();
    // The pagination keeps its place; the next call goes on from there.
    if (!m_counting->countOn(stop))
        return false;
    // From here counting() is false and pages() and pagesReady() read m_pages.
    m_pages = m_counting->pages();
    m_counting.reset();
    return true;
}

bool DocumentPrintout::countFor(const QPaintDevice &device, const PrintStop &stop)
{
    startCountFor(device);
    return countOn(stop);
}

void DocumentPrintout::startCount(QPrinter *printer)
{
    if (printer)
        startCountFor(*printer);
}

const std::vector<PrintPage> &DocumentPrintout::pages() const
{
    return m_counting ? m_counting->pages() : m_pages;
}

// With 4 pages counted so far, 3 are ready.
int DocumentPrintout::pagesReady() const
{
    // The last page counted may still grow.
    return m_counting ? qMax(0, int(m_counting->pages().size()) - 1) : int(m_pages.size());
}

int DocumentPrintout::pageCount(QPrinter *printer, const PrintStop &stop)
{
    if (!printer)
        return 0;
    m_stopped = !countFor(*printer, stop);
    return int(m_pages.size());
}

std::unique_ptr<QTextDocument> DocumentPrintout::documentOfPage(int page)
{
    const std::size_t index = std::size_t(page - 1);
    const std::vector<PrintPage> &counted = pages();
    // The next page's start marks where this page's text ends; the last page has none and runs to
    // the end of the text.
    const PrintPage *next = index + 1 < counted.size() ? &counted[index + 1] : nullptr;
    return pageDocument(*m_source, *m_lexer, *m_layout, m_formats, counted.at(index), next);
}

const QTextDocument *DocumentPrintout::document()
{
    if (m_shownDocument)
        return m_shownDocument.get();
    // Once one page is whole, the first page as laid out is shown, and it is cached until the text
    // changes or a new count starts.
    if (pagesReady() > 0) {
        m_shownDocument = documentOfPage(1);
        return m_shownDocument.get();
    }
    m_shownDocument = std::make_unique<QTextDocument>();
    m_shownDocument->setDefaultFont(m_font);
    if (!m_source)
        return m_shownDocument.get();
    PrintTextWriter writer(*m_shownDocument, QTextBlockFormat(), m_formats);
    std::vector<highlight::TokenRun> runs;
    highlight::LinePoint lexFrom{0, m_lexer->initialState()};
    for (int line = 0; line < m_source->lineCount(); ++line) {
        const QString text = m_source->lineText(line);
        // Each line is lexed whole from column 0, starting in the state the line before ended in.
        lexFrom = highlight::LinePoint{0, m_lexer->runs(line, text, lexFrom, 0, int(text.size()), runs).State};
        writer.addBlock(text, runs);
    }
    return m_shownDocument.get();
}

void DocumentPrintout::paintPage(QPainter &painter, int page)
{
    const int pages = pagesReady();
    QV_CHECK(m_source && page >= 1 && page <= pages, QStringLiteral("no page %1 of %2").arg(page).arg(pages), return);
    PrintMacroValues values;
    values.fileName = m_name;
    values.page = page;
    values.pages = pages;
    // During print() m_printTime is set, so a preview without a set time shows when its pages were
    // counted.
    values.printed = m_printTime.isValid() ? m_printTime : m_countTime;
    // The number of pages is not known yet: no text shows a wrong one.
    const auto shown = [&](const QString &text) {
        return m_counting && needsPageCount(text, values) ? QString() : expandPrintMacros(text, values);
    };

    painter.save();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(m_font, painter.device());
    const QString header = metrics.elidedText(shown(m_header), Qt::ElideMiddle, m_frame.header.width());
    const QString footer = metrics.elidedText(shown(m_footer), Qt::ElideMiddle, m_frame.footer.width());
    painter.drawText(m_frame.header, Qt::AlignLeft | Qt::AlignVCenter, header);
    painter.drawText(m_frame.footer, Qt::AlignHCenter | Qt::AlignVCenter, footer);
    if (!header.isEmpty()) {
        // The rule lies halfway between the header and the text, and only under a header that
        // shows.
        const qreal y = (m_frame.header.bottom() + m_frame.body.top()) / 2;
        painter.drawLine(QPointF(m_frame.header.left(), y), QPointF(m_frame.header.right(), y));
    }

    // The page's own text, its first row at the top of the text area.
    const std::unique_ptr<QTextDocument> text = documentOfPage(page);
    const qreal height = this->pages()[std::size_t(page - 1)].height;
    // Adding 1 to both sides lets an empty page of height 0 compare, which qFuzzyCompare cannot do
    // near zero; a mismatch is only reported and painting goes on.
    QV_CHECK(qFuzzyCompare(text->documentLayout()->documentSize().height() + 1, height + 1),
             QStringLiteral("page %1 laid out %2 high, counted %3")
                 .arg(page)
                 .arg(text->documentLayout()->documentSize().height())
                 .arg(height),
             (void)0);
    // The clip is exactly the counted height, so only the page's own rows are drawn.
    const QRectF view(0, 0, m_frame.body.width(), height);
    painter.translate(m_frame.body.topLeft());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout draws every row that touches the clip, and a PDF keeps
    // clipped text: half a device pixel in from each edge, no row of the
    // page before or after shows on this one.
    context.clip = view.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    text->documentLayout()->draw(&painter, context);
    painter.restore();
}

bool DocumentPrintout::print(QPrinter *printer, const PrintStop &stop)
{
    m_stopped = false;
    if (!printer)
        return false;
    if (printer->docName().isEmpty())
        printer->setDocName(QFileInfo(m_name).fileName());
    // The pages are counted before the printer opens: a count given up
    // leaves no file behind.
    if (!countFor(*printer, stop)) {
        m_stopped = true;
        return false;
    }
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    // A time given by setPrintTime is kept; a time set here for this run is undone at the end, so
    // a later preview shows its count time again.
    const QDateTime started = m_printTime;
    if (!m_printTime.isValid())
        m_printTime = QDateTime::currentDateTime();
    const int pages = int(m_pages.size());

    int from = printer->fromPage();
    int to = printer->toPage();
    // Both being 0 is the printer's way of saying the whole document.
    if (from == 0 && to == 0) {
        from = 1;
        to = pages;
    }
    from = qMax(1, from);
    // A range wholly past the last page leaves the sequence empty, and no page is painted.
    to = qMin(pages, to);
    // Copies the printer cannot make itself are printed here, whole
    // documents one after the other when collated, else each page in turn.
    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    const bool collate = printer->collateCopies();
    const int documentCopies = collate ? copies : 1;
    const int pageCopies = collate ? 1 : copies;
    const bool ascending = printer->pageOrder() == QPrinter::FirstPageFirst;

    // For pages 1 to 3 and two copies, collated gives 1 2 3 1 2 3 and uncollated 1 1 2 2 3 3; with
    // the last page first, each copy runs 3 2 1 instead.
    QList<int> sequence;
    for (int d = 0; d < documentCopies; ++d) {
        for (int n = 0; n <= to - from; ++n) {
            for (int c = 0; c < pageCopies; ++c)
                sequence.append(ascending ? from + n : to - n);
        }
    }
    for (qsizetype i = 0; i < sequence.size(); ++i) {
        if (printer->printerState() == QPrinter::Aborted || printer->printerState() == QPrinter::Error)
            break;
        // The stop is asked before each page with the pages printed and the total, so a progress
        // shows how far the job has gone.
        if (stop && stop(int(i), int(sequence.size()))) {
            m_stopped = true;
            break;
        }
        // A new page comes before every page but the first, since begin already opened one.
        if (i > 0)
            printer->newPage();
        paintPage(painter, sequence.at(i));
    }
    // Aborting before end keeps the printer from finishing the job it was given.
    if (m_stopped)
        printer->abort();
    painter.end();
    m_printTime = started;
    if (m_stopped) {
        // What was written of the file is no printout: it goes.
        if (printer->outputFormat() == QPrinter::PdfFormat && !printer->outputFileName().isEmpty())
            QFile::remove(printer->outputFileName());
        return false;
    }
    // A run that ran to its end counts as printed unless the printer reports an error.
    return printer->printerState() != QPrinter::Error;
}

} // namespace qv
