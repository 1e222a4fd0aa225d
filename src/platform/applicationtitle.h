#pragma once
// The application title that captions the program's messages.
#include <QGuiApplication>
#include <QString>

namespace qv {

inline QString applicationTitle()
{
    const QString title = QGuiApplication::applicationDisplayName();
    return title.isEmpty() ? QStringLiteral("Quorvane") : title;
}

} // namespace qv
