/*
 * Lays out tool bars as child widgets at free pixel positions inside a frame, snapping each one to
 * rows 26 pixels apart. Bars come in through addBar, which fixes their width from the Tag
 * property. placeBar, wrapOverflow and a mouse drag then move them, and resolveOverlaps sweeps
 * each row from left to right so no two bars share space. A drop and a resize both emit resized so
 * the owner can lay things out again, and sizeHint reports a height that follows the lowest bar.
 */
#include "app/controlbar.h"

#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <algorithm>

namespace qv {

TControlBar::TControlBar(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Plain);
    // The fixed vertical policy makes the layout use the height from sizeHint, so the frame grows
    // and shrinks with its rows.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // The cursor over a grabber says that the bar can be dragged.
    setMouseTracking(true);
}

void TControlBar::addBar(QWidget *bar, int tag)
{
    bar->setParent(this);
    // Tag holds the bar's fixed width; tagOf reads it back and widenToFit compares against it.
    bar->setProperty("Tag", tag);
    bar->setFixedSize(tag, BarHeight);
    m_bars.append(bar);
    bar->show();
    updateGeometry();
}

void TControlBar::widenToFit(QWidget *bar)
{
    const int needed = bar->sizeHint().width();
    // The width only grows: a bar whose contents shrank keeps the width it has.
    if (needed <= tagOf(bar))
        return;
    bar->setProperty("Tag", needed);
    bar->setFixedSize(needed, BarHeight);
    updateGeometry();
}

QList<QWidget *> TControlBar::bars() const
{
    QList<QWidget *> result;
    // m_bars holds guarded pointers, so a bar deleted elsewhere reads as null and is skipped here,
    // and so by every caller of bars().
    for (const auto &bar : m_bars)
        if (bar)
            result.append(bar);
    return result;
}

int TControlBar::tagOf(const QWidget *bar)
{
    return bar->property("Tag").toInt();
}

int TControlBar::rowOf(int top)
{
    // Rounds to the nearest row: a top of 14 gives (14-2+13)/26 = 0, and a top of 15 gives 26/26 =
    // 1. Tops above the first row clamp to row 0.
    return std::max(0, (top - FirstTop + RowPitch / 2) / RowPitch);
}

int TControlBar::rowTop(int row)
{
    // Row 1 starts at 2 + 26 = 28.
    return FirstTop + row * RowPitch;
}

void TControlBar::moveBar(QWidget *bar, int left, int top)
{
    bar->move(std::max(0, left), rowTop(rowOf(top)));
}

void TControlBar::placeBar(QWidget *bar, int left, int top)
{
    moveBar(bar, left, top);
    resolveOverlaps(bar);
}

void TControlBar::resolveOverlaps(QWidget *priority)
{
    const QList<QWidget *> all = bars();
    QList<int> rows;
    // Collects each distinct row in use from the bars' current positions.
    for (QWidget *bar : all)
        if (!rows.contains(rowOf(bar->y())))
            rows.append(rowOf(bar->y()));
    for (int row : rows) {
        QList<QWidget *> inRow;
        for (QWidget *bar : all)
            if (rowOf(bar->y()) == row)
                inRow.append(bar);
        // On equal Left the bar just placed wins the place.
        std::stable_sort(inRow.begin(), inRow.end(), [priority](QWidget *a, QWidget *b) {
            if (a->x() != b->x())
                return a->x() < b->x();
            // On equal x, the priority bar sorts first, and stable_sort keeps child order for the
            // rest.
            return a == priority && b != priority;
        });
        // A bar is only ever pushed right, never pulled left. For bars at x 11 (width 100) and x
        // 50, the first stays and the second moves to 11 + 100 + 13 = 124.
        int nextFree = 0;
        for (QWidget *bar : inRow) {
            bar->move(std::max(bar->x(), nextFree), rowTop(row));
            nextFree = bar->x() + bar->width() + BandGap;
        }
    }
    updateGeometry();
    update();
}

void TControlBar::wrapOverflow(int width)
{
    const QList<QWidget *> all = bars();
    for (QWidget *bar : all) {
        // A bar wider than the whole bar cannot be helped by a move.
        if (bar->x() + bar->width() <= width || GrabberWidth + bar->width() > width)
            continue;
        // The last row is counted again for each bar, because an earlier move may have opened a
        // new row.
        int lastRow = 0;
        for (QWidget *other : all)
            lastRow = std::max(lastRow, rowOf(other->y()));
        // Row lastRow + 1 is empty, so its left edge is GrabberWidth, and the check above
        // guarantees the bar fits there; the loop always places the bar.
        for (int row = 0; row <= lastRow + 1; ++row) {
            int left = GrabberWidth;
            for (QWidget *other : all)
                if (other != bar && rowOf(other->y()) == row)
                    left = std::max(left, other->x() + other->width() + BandGap);
            if (left + bar->width() <= width) {
                bar->move(left, rowTop(row));
                break;
            }
        }
    }
    updateGeometry();
    update();
}

QSize TControlBar::sizeHint() const
{
    // With no bars the height is still one row: 2 + 24 + 2 = 28. A width of 0 leaves the width to
    // the layout.
    int bottom = rowTop(0) + BarHeight;
    for (QWidget *bar : bars())
        bottom = std::max(bottom, bar->y() + bar->height());
    return QSize(0, bottom + FirstTop);
}

QSize TControlBar::minimumSizeHint() const
{
    // The minimum equals the hint so a layout cannot squeeze rows out of view.
    return sizeHint();
}

void TControlBar::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    emit resized();
}

void TControlBar::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    option.state |= QStyle::State_Horizontal;
    for (QWidget *bar : bars()) {
        // Each grabber fills the GrabberWidth strip left of its bar, inset by 2 pixels on every
        // side.
        option.rect = QRect(bar->x() - GrabberWidth + 2, bar->y() + 2, GrabberWidth - 4, bar->height() - 4);
        style()->drawPrimitive(QStyle::PE_IndicatorToolBarHandle, &option, &painter, this);
    }
}

QWidget *TControlBar::barAtGrabber(const QPoint &pos) const
{
    for (QWidget *bar : bars()) {
        const QRect grabber(bar->x() - GrabberWidth, bar->y(), GrabberWidth, bar->height());
        if (grabber.contains(pos))
            return bar;
    }
    return nullptr;
}

void TControlBar::mousePressEvent(QMouseEvent *event)
{
    // Only the left button on a grabber starts a drag; any other press clears m_dragged.
    m_dragged = event->button() == Qt::LeftButton ? barAtGrabber(event->position().toPoint()) : nullptr;
    if (m_dragged) {
        // The offset keeps the grabbed point under the cursor while the bar moves.
        m_dragOffset = event->position().toPoint() - m_dragged->pos();
        event->accept();
        return;
    }
    QFrame::mousePressEvent(event);
}

void TControlBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragged) {
        const QPoint target = event->position().toPoint() - m_dragOffset;
        // While dragging, the bar moves freely without snapping. x stays at least GrabberWidth so
        // the grabber remains inside the frame, and raise paints the bar over the others.
        m_dragged->move(std::max(GrabberWidth, target.x()), std::max(0, target.y()));
        m_dragged->raise();
        return;
    }
    if (barAtGrabber(event->position().toPoint()))
        setCursor(Qt::SizeAllCursor);
    else
        unsetCursor();
    QFrame::mouseMoveEvent(event);
}

void TControlBar::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_dragged) {
        QWidget *bar = m_dragged;
        m_dragged = nullptr;
        // m_dragged is cleared first; the drop then snaps to the nearest row, and the dropped bar
        // wins any tie on Left.
        placeBar(bar, bar->x(), bar->y());
        emit resized();
        return;
    }
    QFrame::mouseReleaseEvent(event);
}

} // namespace qv
