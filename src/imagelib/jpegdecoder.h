#pragma once
// JPEG pictures decoded by libjpeg (6.2 interface), called directly.
// Errors inside libjpeg come back as text: nothing here exits the process or
// throws. A file that ends before its last scan counts as damaged.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace qv::imagelib {

struct JpegDecodeResult
{
    QImage image;   // null on failure
    QString error;  // libjpeg's own message on failure
};

JpegDecodeResult decodeJpeg(const QByteArray &data);

} // namespace qv::imagelib
