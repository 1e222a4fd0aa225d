#pragma once
// The editor's scroll bars. A style draws a bar's groove with gradients and
// lines over its whole length, which the raster engine hands out in pieces
// to other threads and waits for; a key that moves the view (Ctrl+End, Page
// Down) repaints the bar and paid that every time. Here the groove, which
// stays put, is kept as a picture, drawn again only when the bar's size,
// state, palette or style changes, and the slider and the arrows are drawn
// over it. While the pointer is on the bar or a button is down the bar
// paints as any other does, so its hover and pressed looks stay the style's.
#include <QPixmap>
#include <QScrollBar>
#include <QStyle>

namespace qv {

class EditorScrollBar : public QScrollBar
{
    Q_OBJECT
public:
    explicit EditorScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *e) override;

private:
    // What the still parts' picture was drawn for.
    struct StillKey
    {
        QSize size;
        qreal pixelRatio = 0;
        QStyle::State state;
        qint64 palette = 0;
        const QStyle *style = nullptr;
        Qt::LayoutDirection direction = Qt::LeftToRight;
        bool upsideDown = false;
        bool operator==(const StillKey &) const = default;
    };

    StillKey m_key;
    QPixmap m_still;
};

} // namespace qv
