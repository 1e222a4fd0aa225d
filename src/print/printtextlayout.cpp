#include "print/printtextlayout.h"

#include "editor/tabpositions.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPaintDevice>
#include <QScreen>
#include <QTextDocument>
#include <algorithm>

namespace qv {

PrintTextLayout::PrintTextLayout(const QFont &font, const TabStops &tabStops, QPaintDevice *device, qreal width)
    : m_font(font), m_device(device), m_width(width)
{
    m_option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // Tabs stop at the listed columns, as on screen. The layout scales tab
    // positions by the device's resolution over the screen's, so they are
    // given in the screen's pixels; the list reaches the right edge of a row.
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal screenDpi = screen ? qRound(screen->logicalDotsPerInchY()) : 96;
    const qreal toScreen = screenDpi / device->logicalDpiY();
    const qreal blank = QFontMetricsF(font, device).horizontalAdvance(QLatin1Char(' ')) * toScreen;
    m_option.setTabStopDistance(blank * tabStops.interval());
    m_blockFormat.setTabPositions(tabPositions(tabStops, blank, 0, width * toScreen));
}

std::unique_ptr<QTextDocument> PrintTextLayout::newDocument() const
{
    auto document = std::make_unique<QTextDocument>();
    document->setUndoRedoEnabled(false);
    document->setDocumentMargin(0);
    document->setDefaultFont(m_font);
    document->setDefaultTextOption(m_option);
    document->documentLayout()->setPaintDevice(m_device);
    // One long column: pages are cut from it between rows. The document's
    // own pages, when not a whole number of rows high, would cut a row.
    document->setTextWidth(m_width);
    return document;
}

PrintTextWriter::PrintTextWriter(QTextDocument &document, const QTextBlockFormat &blockFormat,
                                 const PrintFormats &formats)
    : m_cursor(&document), m_blockFormat(blockFormat), m_formats(formats)
{
    m_cursor.movePosition(QTextCursor::End);
    m_cursor.beginEditBlock();
}

PrintTextWriter::~PrintTextWriter()
{
    m_cursor.endEditBlock();
}

void PrintTextWriter::addBlock(QStringView text, const std::vector<highlight::TokenRun> &runs, int runsOrigin)
{
    // A block's own character format is plain: an empty line is a row of
    // the plain font, whatever the line before it ended in.
    if (m_blocks++ == 0) {
        m_cursor.setBlockFormat(m_blockFormat);
        m_cursor.setBlockCharFormat(m_plain);
    } else {
        m_cursor.insertBlock(m_blockFormat, m_plain);
    }
    const int length = int(text.size());
    int done = 0;
    for (const highlight::TokenRun &run : runs) {
        const int start = std::max(run.Start - runsOrigin, done);
        const int end = std::min(run.Start + run.Length - runsOrigin, length);
        if (end <= start)
            continue;
        if (start > done)
            m_cursor.insertText(text.mid(done, start - done).toString(), m_plain);
        const bool styled = run.Token >= 0 && std::size_t(run.Token) < m_formats.size();
        m_cursor.insertText(text.mid(start, end - start).toString(), styled ? m_formats[std::size_t(run.Token)] : m_plain);
        done = end;
    }
    if (done < length)
        m_cursor.insertText(text.mid(done).toString(), m_plain);
}

} // namespace qv
