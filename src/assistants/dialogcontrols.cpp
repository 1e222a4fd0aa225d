/*
 * Creates line edits and radio buttons that already carry their object names, and switches an edit
 * on or off together with its background colour.
 */
#include "assistants/dialogcontrols.h"

#include <QApplication>
#include <QLineEdit>
#include <QRadioButton>

namespace qv::assistants {

QLineEdit *namedLineEdit(const char *name, QWidget *parent)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QRadioButton *namedRadioButton(const char *name, const char *caption, QWidget *parent)
{
    auto *button = new QRadioButton(QLatin1String(caption), parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

void enableField(QLineEdit *edit, bool enabled)
{
    edit->setEnabled(enabled);
    // Starts from the application's palette for the edit, so enabling it again restores the
    // default Base colour instead of keeping the button colour.
    QPalette palette = QApplication::palette(edit);
    if (!enabled)
        palette.setColor(QPalette::Base, palette.color(QPalette::Button));
    edit->setPalette(palette);
}

} // namespace qv::assistants
