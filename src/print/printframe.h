#pragma once
// Where a printed page puts its parts, in the device's pixels: a header line
// at the top, a footer line at the foot, each half a line away from the text
// area between them.
#include <QFont>
#include <QRectF>

class QPaintDevice;

namespace qv {

struct PrintFrame
{
    QRectF header;
    QRectF body;
    QRectF footer;

    static PrintFrame of(const QFont &font, QPaintDevice *device);
};

} // namespace qv
