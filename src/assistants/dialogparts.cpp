/*
 * Builds the controls the dialogs share, each with fixed object names and settings: the browse
 * button, a field with its button, a wrapped explanation, the link-target combo and a read-only
 * display field. browseFileInto() routes an open prompt's result into a variable and its field.
 */
#include "assistants/dialogparts.h"

#include "assistants/assistantfiles.h"
#include "assistants/generators/linkgen.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qv::assistants {

QPushButton *createBrowseButton(const QString &objectName, QWidget *parent)
{
    auto *button = new QPushButton(QStringLiteral("..."), parent);
    button->setObjectName(objectName);
    // Wide enough for four dots in the button's own font, plus 16 pixels of margin.
    button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 16);
    // Enter stays with OK.
    button->setAutoDefault(false);
    return button;
}

QHBoxLayout *fieldWithButton(QLineEdit *field, QPushButton *button)
{
    auto *row = new QHBoxLayout;
    row->addWidget(field, 1);
    row->addWidget(button);
    return row;
}

QLabel *createExplanation(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

QComboBox *createTargetCombo(QWidget *parent)
{
    auto *target = new QComboBox(parent);
    target->setObjectName(QStringLiteral("ComboTarget"));
    target->setEditable(true);
    target->addItems(linkTargets());
    // Index -1 leaves the editable text empty instead of showing the first target.
    target->setCurrentIndex(-1);
    return target;
}

QLineEdit *createDisplayField(const QString &objectName, QWidget *parent)
{
    auto *field = new QLineEdit(parent);
    field->setObjectName(objectName);
    field->setReadOnly(true);
    return field;
}

void browseFileInto(AssistantFiles *files, FileDialogKind kind, QString &chosen, QLineEdit *field)
{
    // Without file services there is nothing to prompt, so the empty path leaves both chosen and
    // field untouched.
    const QString path = files ? files->PromptOpenFile(kind) : QString();
    if (path.isEmpty())
        return;
    chosen = path;
    field->setText(path);
}

} // namespace qv::assistants
