#include "projects/imagepicker.h"

#include "imagelib/oxvover.h"

namespace qv::projects {

void ImageLibraryPicker::init(const QString &title, const QString &folder)
{
    _InitDll(title.toUtf8().constData(), folder.toUtf8().constData());
}

bool ImageLibraryPicker::execute()
{
    return _ImgExecute() != 0;
}

QString ImageLibraryPicker::fileName()
{
    // The text belongs to the library and changes with the next pick.
    const char *name = _ImgFileName();
    return name ? QString::fromUtf8(name) : QString();
}

int ImageLibraryPicker::fileSize() { return _ImgFileSize(); }
int ImageLibraryPicker::pixWidth() { return _ImgPixWidth(); }
int ImageLibraryPicker::pixHeight() { return _ImgPixHeight(); }

} // namespace qv::projects
