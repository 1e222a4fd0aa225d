// _ImgExecute: runs the "Select Image..." dialog.
#include "imagelib/oxvover.h"

extern "C" int _ImgExecute(void)
{
    // The dialog arrives with the image library's own work.
    return 0;
}
