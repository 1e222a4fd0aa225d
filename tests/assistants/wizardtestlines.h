#pragma once
// Expected generator output written as one line per entry.
#include <QString>
#include <QStringList>

// Every line followed by CRLF.
inline QString crlfLines(const QStringList &lines)
{
    QString text;
    for (const QString &line : lines)
        text += line + QStringLiteral("\r\n");
    return text;
}

inline QString blanks(int count)
{
    return QString(count, QLatin1Char(' '));
}
