#pragma once
// A bar of tool bars. Each tool bar sits at its own pixel position (Left and
// Top relative to the bar) in rows 26 pixels apart, with a grabber in the 11
// pixels before it by which the user drags it elsewhere. Tool bars in one row
// never overlap: a bar placed over others takes its place and pushes them to
// the right. The bar's height follows its lowest row.
#include <QFrame>
#include <QList>
#include <QPointer>

namespace qv {

class TControlBar : public QFrame
{
    Q_OBJECT
public:
    static constexpr int FirstTop = 2;
    static constexpr int RowPitch = 26;
    static constexpr int BarHeight = 24;
    static constexpr int GrabberWidth = 11;
    // Distance from one bar's right end to the next bar's left end.
    static constexpr int BandGap = 13;

    explicit TControlBar(QWidget *parent = nullptr);

    // Adds bar as the next child; its Tag (the fixed width) goes with it.
    void addBar(QWidget *bar, int tag);
    // The bars in child order.
    QList<QWidget *> bars() const;
    static int tagOf(const QWidget *bar);
    // Widens bar (and its Tag) to what it holds, when that outgrew its fixed
    // width: a list sized for the font it shows.
    void widenToFit(QWidget *bar);

    // Puts bar at left/top, snapped to its row, and moves the bars it would
    // cover further right in that row.
    void placeBar(QWidget *bar, int left, int top);
    // Puts bar at left/top, snapped to its row, leaving the others as they are
    // until resolveOverlaps.
    void moveBar(QWidget *bar, int left, int top);
    // Pushes bars that overlap others in their row to the right; on equal
    // Left, priority keeps the place.
    void resolveOverlaps(QWidget *priority = nullptr);
    // Moves each bar whose right end passes width to the end of the first row
    // with room for it, or to a new row under the others.
    void wrapOverflow(int width);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void resized();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    static int rowOf(int top);
    static int rowTop(int row);
    QWidget *barAtGrabber(const QPoint &pos) const;

    QList<QPointer<QWidget>> m_bars;
    QPointer<QWidget> m_dragged;
    QPoint m_dragOffset;
};

} // namespace qv
