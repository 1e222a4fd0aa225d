/*
 * Derives a page's header, body and footer rectangles from the font's line spacing on the device.
 */
#include "print/printframe.h"

#include <QFontMetricsF>
#include <QPaintDevice>

namespace qv {

PrintFrame PrintFrame::of(const QFont &font, QPaintDevice *device)
{
    const qreal line = QFontMetricsF(font, device).lineSpacing();
    const QRectF page(0, 0, device->width(), device->height());
    // A line spacing of 40 gives a band of 60, so the body runs from 60 to 60 above the bottom and
    // is never shorter than one line.
    const qreal band = line * 1.5;
    PrintFrame frame;
    frame.header = QRectF(page.left(), page.top(), page.width(), line);
    frame.footer = QRectF(page.left(), page.bottom() - line, page.width(), line);
    frame.body = QRectF(page.left(), page.top() + band, page.width(), qMax(line, page.height() - 2 * band));
    return frame;
}

} // namespace qv
