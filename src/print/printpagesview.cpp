/*
 * Shows the printout's pages in a scene that is only a sized rectangle with no items. The
 * drawBackground method paints each page in view from a picture, and picture renders that page
 * through the printout at the pixel size shown. Up to eight pictures are kept, most recently used
 * first. Zoom is the view's transform. The current page follows the user's scrolling through
 * scrollContentsBy, but not the view's own scrolling in setCurrentPage. A change of zoom or of the
 * page count drops the pictures.
 */
#include "print/printpagesview.h"

#include "print/printrender.h"

#include <QGraphicsScene>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>
#include <cmath>

namespace qv {

namespace {

// Pictures of pages kept: those a view shows at once, and a few more.
constexpr std::size_t KeptPictures = 8;

} // namespace

PrintPagesView::PrintPagesView(QPrinter &printer, DocumentPrintout &printout, QWidget *parent)
    : QGraphicsView(parent), m_printer(printer), m_printout(printout)
{
    setScene(new QGraphicsScene(this));
    setFrameShadow(QFrame::Sunken);
    setBackgroundBrush(palette().color(QPalette::Dark));
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // The pages are painted in drawBackground, so the background is not cached: a cached
    // background would keep showing the pages from before a repaint.
    setViewportUpdateMode(QGraphicsView::FullViewportUpdate);
    setCacheMode(QGraphicsView::CacheNone);
}

QSizeF PrintPagesView::paperSize() const
{
    // At zoom 1 a page is as large as on paper.
    const QRectF paper = m_printer.paperRect(QPrinter::Inch);
    // A sheet of 8.5 by 11 inches on a 96 dpi screen is 816 by 1056 scene units.
    return QSizeF(paper.width() * logicalDpiX(), paper.height() * logicalDpiY());
}

QRectF PrintPagesView::pageRect(int page) const
{
    const QSizeF paper = paperSize();
    // With a page height of 1056, page 3's top is at 8 + 2 × 1064 = 2136.
    return QRectF(PageInterval, PageInterval + (page - 1) * (paper.height() + PageInterval), paper.width(),
                  paper.height());
}

void PrintPagesView::forgetPictures()
{
    m_pictures.clear();
}

void PrintPagesView::fitScene()
{
    const QSizeF paper = paperSize();
    // The scene has one interval above each page and below the last page, with one interval at
    // each side.
    scene()->setSceneRect(0, 0, paper.width() + 2 * PageInterval,
                          PageInterval + m_pages * (paper.height() + PageInterval));
}

void PrintPagesView::growPageCount(int pages)
{
    if (pages <= m_pages)
        return;
    const bool first = m_pages == 0;
    m_pages = pages;
    fitScene();
    // The first pages to arrive scroll to page 1, which also emits currentPageChanged.
    if (first)
        setCurrentPage(1);
    viewport()->update();
}

void PrintPagesView::repaintPages()
{
    forgetPictures();
    viewport()->update();
}

void PrintPagesView::setPageCount(int pages)
{
    m_pages = qMax(0, pages);
    forgetPictures();
    fitScene();
    // Clearing the current page makes the move to page 1 count as a change, so the signal is
    // emitted.
    m_current = 0;
    setCurrentPage(m_pages > 0 ? 1 : 0);
    viewport()->update();
}

void PrintPagesView::setCurrentPage(int page)
{
    if (m_pages == 0) {
        m_current = 0;
        return;
    }
    page = qBound(1, page, m_pages);
    const bool changed = page != m_current;
    m_current = page;
    // Our own scrolling does not move the page on: the last page's top may
    // not reach the top of the view.
    m_scrolling = true;
    // The page's top, less one interval, is mapped to view coordinates; the scroll bar may stop
    // short of that value at the last page.
    const QPointF top = transform().map(pageRect(page).topLeft() - QPointF(PageInterval, PageInterval));
    verticalScrollBar()->setValue(int(std::floor(top.y())));
    m_scrolling = false;
    if (changed)
        emit currentPageChanged(m_current);
}

void PrintPagesView::setZoom(qreal factor)
{
    if (factor == m_zoom)
        return;
    m_zoom = factor;
    forgetPictures();
    setTransform(QTransform::fromScale(factor, factor));
    // The view scrolls again so that the same page stays at the top at the new zoom.
    setCurrentPage(m_current);
}

void PrintPagesView::scrollContentsBy(int dx, int dy)
{
    QGraphicsView::scrollContentsBy(dx, dy);
    if (!m_scrolling)
        followScroll();
}

void PrintPagesView::followScroll()
{
    if (m_pages == 0)
        return;
    // The page at the middle of the view, or the one nearest it.
    const qreal middle = mapToScene(viewport()->rect().center()).y();
    const qreal step = paperSize().height() + PageInterval;
    // The subtracted half interval puts the boundary between pages in the middle of the gap
    // between them: with a step of 1064, a middle at 1500 gives floor(1496 / 1064) + 1, which is
    // page 2.
    const int page = qBound(1, int(std::floor((middle - PageInterval / 2.0) / step)) + 1, m_pages);
    if (page != m_current) {
        m_current = page;
        emit currentPageChanged(m_current);
    }
}

const QImage &PrintPagesView::picture(int page, const QSize &pixels)
{
    for (auto it = m_pictures.begin(); it != m_pictures.end(); ++it) {
        if (it->page == page && it->image.size() == pixels) {
            // A hit is moved to the front, so the list stays in order of last use.
            m_pictures.splice(m_pictures.begin(), m_pictures, it);
            return m_pictures.front().image;
        }
    }
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    // The picture has the printer's resolution, so that fonts are sized as
    // on the printer; the painter scales the printer's pixels down to it.
    image.setDotsPerMeterX(qRound(m_printer.logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(m_printer.logicalDpiY() / 0.0254));
    {
        QPainter painter(&image);
        painter.setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
        const QRectF paper = m_printer.paperRect(QPrinter::DevicePixel);
        const QRectF printable = m_printer.pageRect(QPrinter::DevicePixel);
        painter.scale(pixels.width() / paper.width(), pixels.height() / paper.height());
        // The printer's pixels are scaled to the picture's size, and the printout's origin is
        // moved to the printable area's corner within the paper.
        painter.translate(printable.topLeft() - paper.topLeft());
        m_printout.paintPage(painter, page);
    }
    m_pictures.push_front(Picture{page, std::move(image)});
    // Past eight pictures, the least recently used one is dropped.
    if (m_pictures.size() > KeptPictures)
        m_pictures.pop_back();
    return m_pictures.front().image;
}

void PrintPagesView::drawBackground(QPainter *painter, const QRectF &rect)
{
    QGraphicsView::drawBackground(painter, rect);
    if (m_pages == 0)
        return;
    const qreal step = paperSize().height() + PageInterval;
    // The first and last pages touching the exposed rectangle are found from the step and then
    // clamped to the existing pages.
    const int first = qBound(1, int(std::floor((rect.top() - PageInterval) / step)) + 1, m_pages);
    const int last = qBound(1, int(std::floor((rect.bottom() - PageInterval) / step)) + 1, m_pages);
    // The zoom times the screen's pixel ratio gives pictures as sharp as the screen: at zoom 1.5
    // and ratio 2, an 816-unit-wide page gets 2448 pixels.
    const qreal scale = painter->transform().m11() * devicePixelRatioF();
    for (int page = first; page <= last; ++page) {
        const QRectF target = pageRect(page);
        if (!target.intersects(rect))
            continue;
        // The shadow is the page's rectangle moved by 3 units down and to the right.
        painter->fillRect(target.translated(3, 3), palette().color(QPalette::Shadow));
        const QSize pixels(qMax(1, qRound(target.width() * scale)), qMax(1, qRound(target.height() * scale)));
        painter->drawImage(target, picture(page, pixels));
        painter->setPen(palette().color(QPalette::Mid));
        painter->drawRect(target);
    }
}

} // namespace qv
