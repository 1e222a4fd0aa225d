#pragma once
// Shortens a path to fit a width the way file dialogs do: folders after the
// root give way to "..." from the left, the file name stays as long as it can.
#include <QString>

class QFontMetrics;

namespace qv::imagelib {

QString shortenPath(const QString &path, const QFontMetrics &metrics, int width);

} // namespace qv::imagelib
