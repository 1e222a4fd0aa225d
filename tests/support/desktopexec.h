#pragma once
// Splits the Exec value of a desktop entry into the program and its
// arguments, as a desktop does before starting it.
#include <QString>
#include <QStringList>

// An Exec reader written from the desktop-entry rules, independent of the
// writer: string escapes first, then the quoting of arguments, then %%.
inline QStringList parseExec(const QString &value)
{
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value.at(i) == QLatin1Char('\\') && i + 1 < value.size()) {
            const QChar n = value.at(++i);
            if (n == QLatin1Char('s')) unescaped += QLatin1Char(' ');
            else if (n == QLatin1Char('n')) unescaped += QLatin1Char('\n');
            else if (n == QLatin1Char('t')) unescaped += QLatin1Char('\t');
            else if (n == QLatin1Char('r')) unescaped += QLatin1Char('\r');
            else if (n == QLatin1Char('\\')) unescaped += QLatin1Char('\\');
            else { unescaped += QLatin1Char('\\'); unescaped += n; }
        } else {
            unescaped += value.at(i);
        }
    }
    QStringList args;
    QString current;
    bool inQuotes = false;
    bool any = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped.at(i);
        if (inQuotes) {
            if (c == QLatin1Char('\\') && i + 1 < unescaped.size()) {
                current += unescaped.at(++i);
            } else if (c == QLatin1Char('"')) {
                inQuotes = false;
            } else {
                current += c;
            }
        } else if (c == QLatin1Char('"')) {
            inQuotes = true;
            any = true;
        } else if (c == QLatin1Char(' ')) {
            if (any || !current.isEmpty())
                args.append(current);
            current.clear();
            any = false;
        } else {
            current += c;
        }
    }
    if (any || !current.isEmpty())
        args.append(current);
    for (QString &a : args)
        a.replace(QLatin1String("%%"), QLatin1String("%"));
    return args;
}
