#pragma once
// Controls that several assistant dialogs share, built one way.
#include "platform/sharedtypes.h"

#include <QString>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace qv::assistants {

class AssistantFiles;

// The small "..." button beside a field that opens a picker.
QPushButton *createBrowseButton(const QString &objectName, QWidget *parent);
// field, then its button, on one row.
QHBoxLayout *fieldWithButton(QLineEdit *field, QPushButton *button);
// A dialog's explanation above its controls, wrapped.
QLabel *createExplanation(const QString &text, QWidget *parent);
// ComboTarget: the five link targets in an editable list, none chosen.
QComboBox *createTargetCombo(QWidget *parent);

// A field that only shows a choice made with a button (a browsed file).
QLineEdit *createDisplayField(const QString &objectName, QWidget *parent);
// The open dialog of kind for a field that only shows its choice: a chosen
// file goes into chosen and the field; a cancelled dialog changes nothing.
void browseFileInto(AssistantFiles *files, FileDialogKind kind, QString &chosen, QLineEdit *field);

} // namespace qv::assistants
