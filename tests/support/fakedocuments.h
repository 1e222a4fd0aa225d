#pragma once
// Documents as texts kept by name, for the fakes of the window's roles:
// "opening" one makes it current (a file on disk is read as its text), and
// every request is recorded.
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QStringList>

namespace qv::testing {

struct FakeSelection
{
    QString document;
    int start = 0;
    int length = 0;
};

struct FakeDocuments
{
    QMap<QString, QString> documents; // name -> text
    QMap<QString, TextEncoding> encodings;
    QString current;
    QStringList opened; // every open asked for
    QList<FakeSelection> selections;

    void setCurrent(const QString &name, const QString &text, TextEncoding encoding = TextEncoding::Utf8)
    {
        documents[name] = text;
        encodings[name] = encoding;
        current = name;
    }

    bool open(const QString &fileName)
    {
        opened << fileName;
        if (!documents.contains(fileName)) {
            QFile file(fileName);
            if (!file.open(QIODevice::ReadOnly))
                return false;
            documents[fileName] = QString::fromUtf8(file.readAll());
        }
        current = fileName;
        return true;
    }

    bool select(int line, int column, int length)
    {
        if (current.isEmpty() || line < 0 || column < 0)
            return false;
        const QStringList lines = documents.value(current).split('\n');
        if (line >= lines.size() || column > lines[line].size())
            return false;
        int start = 0;
        for (int i = 0; i < line; ++i)
            start += lines[i].size() + 1;
        selections << FakeSelection{current, start + column, length};
        return true;
    }
};

} // namespace qv::testing
