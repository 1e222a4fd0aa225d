#include "editor/editorscrollbar.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionSlider>

namespace qv {

namespace {

// Drawn on every paint, in the style's own order: the slider, the pages on
// either side of it (whose length follows it) and the arrows, which some
// styles draw over the slider's ends.
constexpr QStyle::SubControls Moving = QStyle::SC_ScrollBarSlider | QStyle::SC_ScrollBarSubPage
                                       | QStyle::SC_ScrollBarAddPage | QStyle::SC_ScrollBarSubLine
                                       | QStyle::SC_ScrollBarAddLine;

} // namespace

EditorScrollBar::EditorScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void EditorScrollBar::paintEvent(QPaintEvent *e)
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    option.subControls = QStyle::SC_All;
    // The pointer's hover and the pressed part are known to the bar alone; a
    // bar that fades in and out draws its groove by its own clock.
    if (underMouse() || isSliderDown() || QApplication::mouseButtons() != Qt::NoButton
        || style()->styleHint(QStyle::SH_ScrollBar_Transient, &option, this)) {
        QScrollBar::paintEvent(e);
        return;
    }
    const StillKey key{size(),
                       devicePixelRatioF(),
                       option.state,
                       palette().cacheKey(),
                       style(),
                       layoutDirection(),
                       option.upsideDown};
    if (m_still.isNull() || !(key == m_key)) {
        m_key = key;
        m_still = QPixmap(size() * key.pixelRatio);
        m_still.setDevicePixelRatio(key.pixelRatio);
        m_still.fill(Qt::transparent);
        QStyleOptionSlider still = option;
        still.subControls &= ~Moving;
        QPainter painter(&m_still);
        style()->drawComplexControl(QStyle::CC_ScrollBar, &still, &painter, this);
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_still);
    QStyleOptionSlider moving = option;
    moving.subControls = Moving;
    style()->drawComplexControl(QStyle::CC_ScrollBar, &moving, &painter, this);
}

} // namespace qv
