#pragma once
// Reads a picture file for the preview: JPEG files (by extension) through
// libjpeg, every other format through Qt's image reader. Never throws; a file
// that is missing, empty, damaged, of no known format or not a regular file
// (a pipe, a device) gives an error text.
#include <QImage>
#include <QString>

namespace qv::imagelib {

struct LoadedPicture
{
    QImage image;   // null on failure
    QString error;  // why the file could not be read, for the user

    bool ok() const { return !image.isNull(); }
};

bool isJpegFileName(const QString &path);
LoadedPicture loadPicture(const QString &path);

} // namespace qv::imagelib
