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

// What the user should hear of a load: a file that could not be read (the
// defaults are in force) or style lines that could not be read (the styles
// at their places were kept). Empty when the load went well.
QString editorSettingsReadNotice(const EditorSettingsRead &read);

} // namespace qv
