#pragma once
// The one message for an editor settings file that could not be written.
#include "settings/editorsettingsfile.h"

class QWidget;

namespace qv {

// Shows "Unable to write to <path>" (the system's reason below it) when the
// outcome is the first failure since the last write that succeeded, and
// nothing otherwise: a save that fails again (Apply, then the save when the
// options close, then the one at exit) is told once. Never stops the caller.
void reportEditorSettingsWrite(const EditorSettingsWrite &outcome, QWidget *owner);

} // namespace qv
