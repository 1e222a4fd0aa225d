#pragma once
// The owner of a dialog that one dialog opens on behalf of another (the
// colour picker from the style assistant, the style assistant from the
// pseudo-class dialog): the modal dialog that is open, so the new one blocks
// it; the given owner when none is.
class QWidget;

namespace qv::assistants {

QWidget *nestedDialogOwner(QWidget *owner);

} // namespace qv::assistants
