#pragma once
// Small pieces the assistant dialogs share: controls created with their
// object names, and edits enabled or disabled with the matching colour.
class QLineEdit;
class QRadioButton;
class QWidget;

namespace qv::assistants {

QLineEdit *namedLineEdit(const char *name, QWidget *parent);
QRadioButton *namedRadioButton(const char *name, const char *caption, QWidget *parent);
// Enabled edits get the window colour, disabled ones the button face.
void enableField(QLineEdit *edit, bool enabled);

} // namespace qv::assistants
