#pragma once
// _ImgExecute: one modal run of "Select Image...". True only when the user
// confirmed a readable picture; the module state then holds its path, size
// and dimensions, else it keeps what it had.
//
// A caller without an application object (a plain C program) gets one,
// created at the first call and kept for later ones; a caller whose
// application object has no widgets (a console program) gets false. While the dialog service
// is scripted (tests, also through QV_DIALOG_ANSWERS), the real form is built
// and the next answer of kind "image" is played on it ("accept <path>" selects
// that file in the list and presses OK, "cancel" presses Cancel), with no modal
// loop that waits.

namespace qv::imagelib {

bool executeImageDialog();

} // namespace qv::imagelib
