// The C-linkage exports of ox_vover; exports.map lets nothing else out.
#include "imagelib/oxvover.h"
#include "imagelib/imagelibstate.h"
#include "imagelib/imgexecute.h"

using qv::imagelib::moduleState;

extern "C" {

// Returns 1 when executeImageDialog reports true, else 0; the getters below read moduleState, not
// the dialog.
void _InitDll(const char *title, const char *folder)
{
    qv::imagelib::initModule(title, folder);
}

int _ImgExecute(void)
{
    return qv::imagelib::executeImageDialog() ? 1 : 0;
}

const char *_ImgFileName(void)
{
    // The pointer stays usable after return: an empty name gives this static string, any other the
    // QByteArray's own data.
    static const char empty[] = "";
    const QByteArray &name = moduleState().fileName;
    return name.isEmpty() ? empty : name.constData();
}

// Each getter returns the stored moduleState field unchanged.
int32_t _ImgFileSize(void) { return moduleState().fileSize; }
int32_t _ImgPixWidth(void) { return moduleState().pixWidth; }
int32_t _ImgPixHeight(void) { return moduleState().pixHeight; }

} // extern "C"
