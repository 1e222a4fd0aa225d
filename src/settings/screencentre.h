#pragma once
// Settings dialogs open in the middle of the screen their owner is on.
#include <QScreen>
#include <QWidget>

namespace qv {

inline void centreOnScreen(QWidget *dialog)
{
    const QWidget *owner = dialog->parentWidget() ? dialog->parentWidget()->window() : nullptr;
    QScreen *screen = owner ? owner->screen() : dialog->screen();
    if (screen)
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

} // namespace qv
