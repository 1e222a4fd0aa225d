#include "print/printrender.h"

#include "editor/easyedit.h"
#include "editor/editorhighlighter.h"
#include "print/printmacros.h"
#include "editor/tabpositions.h"
#include "highlight/lexline.h"

#include <QAbstractTextDocumentLayout>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QScreen>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace qv {

namespace {

// Fonts given in pixels would come out in the printer's pixels, far too small.
QFont pointFont(QFont font)
{
    if (font.pointSizeF() <= 0 && font.pixelSize() > 0)
        font.setPointSizeF(font.pixelSize() * 72.0 / 96.0);
    return font;
}

} // namespace

DocumentPrintout::DocumentPrintout(const QString &text, const QFont &font, const TabStops &tabStops,
                                   const QString &documentName, highlight::TCustomEasyParser *parser,
                                   const EditorHighlighter *highlighter)
    : m_font(pointFont(font)), m_tabStops(tabStops), m_name(documentName)
{
    build(text, parser, highlighter);
}

DocumentPrintout::DocumentPrintout(const TEasyEdit &editor, const QString &documentName)
    : DocumentPrintout(editor.text(), editor.unzoomedFont(), editor.tabStops(), documentName, editor.parser(),
                       editor.highlighter())
{
}

DocumentPrintout::~DocumentPrintout() = default;

void DocumentPrintout::build(const QString &text, highlight::TCustomEasyParser *parser,
                             const EditorHighlighter *highlighter)
{
    m_document = std::make_unique<QTextDocument>();
    m_document->setUndoRedoEnabled(false);
    m_document->setDocumentMargin(0);
    m_document->setDefaultFont(m_font);
    const bool coloured = parser && highlighter;
    QTextCursor cursor(m_document.get());
    cursor.beginEditBlock();
    const QTextCharFormat plain;
    highlight::LineState state = coloured ? highlight::InitialLineState(*parser) : highlight::LineState{};
    std::vector<highlight::TokenRun> runs;
    // The text goes in one token at a time with its format, as the
    // editor colours it line by line from the state the line before ended in.
    qsizetype lineStart = 0;
    for (bool first = true;; first = false) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        const bool last = lineEnd < 0;
        if (last)
            lineEnd = text.size();
        QStringView line = QStringView(text).mid(lineStart, lineEnd - lineStart);
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        if (!first)
            cursor.insertBlock();
        if (!coloured || line.isEmpty()) {
            cursor.insertText(line.toString(), plain);
        } else {
            state = highlight::lexLineRuns(*parser, state, reinterpret_cast<const char16_t *>(line.utf16()),
                                           int(line.size()), runs);
            int done = 0;
            for (const highlight::TokenRun &run : runs) {
                if (run.Start > done)
                    cursor.insertText(line.mid(done, run.Start - done).toString(), plain);
                cursor.insertText(line.mid(run.Start, run.Length).toString(),
                                  run.Token >= 0 ? highlighter->formatOfToken(run.Token) : plain);
                done = run.Start + run.Length;
            }
            if (done < line.size())
                cursor.insertText(line.mid(done).toString(), plain);
        }
        if (last)
            break;
        lineStart = lineEnd + 1;
    }
    cursor.endEditBlock();
}

int DocumentPrintout::layoutFor(QPagedPaintDevice *device)
{
    const QFontMetricsF metrics(m_font, device);
    const qreal line = metrics.lineSpacing();
    const QRectF page(0, 0, device->width(), device->height());
    // A header line and a footer line, each half a line away from the text.
    const qreal band = line * 1.5;
    m_headerRect = QRectF(page.left(), page.top(), page.width(), line);
    m_footerRect = QRectF(page.left(), page.bottom() - line, page.width(), line);
    m_bodyRect = QRectF(page.left(), page.top() + band, page.width(), qMax(line, page.height() - 2 * band));
    m_document->documentLayout()->setPaintDevice(device);
    QTextOption option = m_document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tabs stop at the listed columns, as on screen. The layout scales tab
    // positions by the device's resolution over the screen's, so they are
    // given in the screen's pixels; the list reaches the right edge of a row.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const qreal blank = metrics.horizontalAdvance(QLatin1Char(' ')) * screenDpi / device->logicalDpiY();
    option.setTabStopDistance(blank * m_tabStops.interval());
    m_document->setDefaultTextOption(option);
    QTextBlockFormat tabs;
    tabs.setTabPositions(tabPositions(m_tabStops, blank, 0, m_bodyRect.width() * screenDpi / device->logicalDpiY()));
    QTextCursor all(m_document.get());
    all.select(QTextCursor::Document);
    all.mergeBlockFormat(tabs);
    // One long column; the pages are cut from it below, between lines. The
    // document's own pages, when they are not a whole number of lines high,
    // can end inside a line, which then shows cut on both pages.
    m_document->setTextWidth(m_bodyRect.width());
    paginate();
    return int(m_pages.size());
}

void DocumentPrintout::paginate()
{
    m_pages.clear();
    // The layout works lazily; asking for the page count finishes it.
    m_document->pageCount();
    const qreal room = m_bodyRect.height();
    PageSpan page;
    bool pageEmpty = true;
    for (QTextBlock block = m_document->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        if (!layout)
            continue;
        const qreal blockTop = layout->position().y();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const qreal top = blockTop + line.y();
            const qreal bottom = top + line.height();
            if (pageEmpty) {
                page = {top, bottom};
                pageEmpty = false;
            } else if (bottom - page.top > room) {
                // A line taller than the page still gets a page of its own.
                m_pages.push_back(page);
                page = {top, bottom};
            } else {
                page.bottom = bottom;
            }
        }
    }
    m_pages.push_back(page);
}

int DocumentPrintout::pageCount(QPrinter *printer)
{
    if (!printer)
        return 0;
    const int pages = layoutFor(printer);
    // The layout must not keep a device that may go away.
    m_document->documentLayout()->setPaintDevice(nullptr);
    return pages;
}

void DocumentPrintout::paintPage(QPainter &painter, int page, int pages)
{
    PrintMacroValues values;
    values.fileName = m_name;
    values.page = page;
    values.pages = pages;
    values.printed = m_printTime.isValid() ? m_printTime : QDateTime::currentDateTime();

    painter.save();
    painter.setFont(m_font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(m_font, painter.device());
    const QString header = metrics.elidedText(expandPrintMacros(m_header, values), Qt::ElideMiddle,
                                              m_headerRect.width());
    const QString footer = metrics.elidedText(expandPrintMacros(m_footer, values), Qt::ElideMiddle,
                                              m_footerRect.width());
    painter.drawText(m_headerRect, Qt::AlignLeft | Qt::AlignVCenter, header);
    painter.drawText(m_footerRect, Qt::AlignHCenter | Qt::AlignVCenter, footer);
    if (!header.isEmpty()) {
        const qreal y = (m_headerRect.bottom() + m_bodyRect.top()) / 2;
        painter.drawLine(QPointF(m_headerRect.left(), y), QPointF(m_headerRect.right(), y));
    }

    const PageSpan &span = m_pages.at(std::size_t(page - 1));
    const QRectF view(0, span.top, m_bodyRect.width(), span.bottom - span.top);
    painter.translate(m_bodyRect.left(), m_bodyRect.top() - view.top());
    painter.setClipRect(view);
    QAbstractTextDocumentLayout::PaintContext context;
    // The layout draws every line that touches the clip, and a PDF keeps
    // clipped text: half a device pixel in from each edge, the last line of
    // the page before and the first of the page after stay off this page.
    context.clip = view.adjusted(0, 0.5, 0, -0.5);
    context.palette.setColor(QPalette::Text, Qt::black);
    m_document->documentLayout()->draw(&painter, context);
    painter.restore();
}

bool DocumentPrintout::print(QPrinter *printer)
{
    if (!printer)
        return false;
    if (printer->docName().isEmpty())
        printer->setDocName(QFileInfo(m_name).fileName());
    QPainter painter;
    if (!painter.begin(printer))
        return false;
    const QDateTime started = m_printTime;
    if (!m_printTime.isValid())
        m_printTime = QDateTime::currentDateTime();
    const int pages = layoutFor(printer);

    int from = printer->fromPage();
    int to = printer->toPage();
    if (from == 0 && to == 0) {
        from = 1;
        to = pages;
    }
    from = qMax(1, from);
    to = qMin(pages, to);
    // Copies the printer cannot make itself are printed here, whole
    // documents one after the other when collated, else each page in turn.
    const int copies = printer->supportsMultipleCopies() ? 1 : qMax(1, printer->copyCount());
    const bool collate = printer->collateCopies();
    const int documentCopies = collate ? copies : 1;
    const int pageCopies = collate ? 1 : copies;
    const bool ascending = printer->pageOrder() == QPrinter::FirstPageFirst;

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
        if (i > 0)
            printer->newPage();
        paintPage(painter, sequence.at(i), pages);
    }
    painter.end();
    m_document->documentLayout()->setPaintDevice(nullptr);
    m_printTime = started;
    return printer->printerState() != QPrinter::Error;
}

} // namespace qv
