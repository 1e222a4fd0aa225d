/*
 * Returns the active modal widget when there is one, otherwise the given owner.
 */
#include "assistants/dialogowner.h"

#include <QApplication>

namespace qv::assistants {

QWidget *nestedDialogOwner(QWidget *owner)
{
    if (QWidget *modal = QApplication::activeModalWidget())
        return modal;
    return owner;
}

} // namespace qv::assistants
