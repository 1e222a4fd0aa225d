#pragma once
// An icon made the first time it is drawn, measured or asked about. Looking
// up a name in the desktop's icon theme reads the theme's indexes the first
// time; an icon that shows only when a menu opens need not cost that at start.
#include <QIcon>

#include <functional>

namespace qv {

QIcon iconWhenShown(std::function<QIcon()> make);

} // namespace qv
