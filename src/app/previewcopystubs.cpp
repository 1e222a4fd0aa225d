// Stand-ins for the preview copies until the previews land, which bring the
// real ones: no copy is written, so a browser command starts nothing, and
// there is nothing to delete.
#include "app/frmmain.h"

namespace qv {

QString TfrmMain::WritePreviewCopy() { return QString(); }
void TfrmMain::ScheduleTempDelete(const QString &) {}

} // namespace qv
