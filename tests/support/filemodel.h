#pragma once
// A file as a plain model beside a text source: its lines, each with the end
// it has in the file, the bytes a save writes, and what replaceRange does to
// them. Tests of the source and of the view compare against it.
#include "text/easyeditsource.h"
#include "platform/textcodec.h"
#include "platform/userquestions.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qv::testing {

struct ModelLine
{
    QString text;
    QString end; // "\r\n", "\r" or "\n"; empty for the last line
    friend bool operator==(const ModelLine &, const ModelLine &) = default;
};

using Lines = std::vector<ModelLine>;

// A file as lines; every edit and undo works on a copy of them.
struct FileModel
{
    Lines lines;
    TextEncoding encoding = TextEncoding::Utf8;
    bool byteOrderMark = false;
    QString style; // the end new lines get

    QString text() const
    {
        QString all;
        for (const ModelLine &line : lines)
            all += line.text + (line.end.isEmpty() ? QString() : QStringLiteral("\n"));
        return all;
    }
    QByteArray bytes() const
    {
        QString all;
        for (const ModelLine &line : lines)
            all += line.text + line.end;
        QByteArray out = byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray();
        return out + (encoding == TextEncoding::Utf8 ? all.toUtf8() : encodeWindows1252(all));
    }
    // The line and column of a position that counts a line break once.
    std::pair<int, int> locate(int position) const
    {
        int line = 0;
        while (position > lines[std::size_t(line)].text.size()) {
            position -= int(lines[std::size_t(line)].text.size()) + 1;
            ++line;
        }
        return {line, position};
    }
    // What replaceRange does: the breaks removed take their ends with them,
    // the last line touched keeps its own, new breaks end in the style.
    void replace(int position, int count, const QString &inserted)
    {
        const auto [first, column] = locate(position);
        const auto [last, lastColumn] = locate(position + count);
        const QString head = lines[std::size_t(first)].text.left(column);
        const ModelLine tail{lines[std::size_t(last)].text.mid(lastColumn), lines[std::size_t(last)].end};
        const QStringList pieces = inserted.split(u'\n');
        Lines made;
        for (qsizetype i = 0; i < pieces.size(); ++i)
            made.push_back({pieces[i], style});
        made.front().text.prepend(head);
        made.back().text += tail.text;
        made.back().end = tail.end;
        lines.erase(lines.begin() + first, lines.begin() + last + 1);
        lines.insert(lines.begin() + first, made.begin(), made.end());
    }
};

inline FileModel readModel(const QByteArray &file, TextEncoding encoding, LineBreak style)
{
    FileModel model;
    model.encoding = encoding;
    model.byteOrderMark = encoding == TextEncoding::Utf8 && file.startsWith("\xEF\xBB\xBF");
    model.style = style == LineBreak::CRLF ? QStringLiteral("\r\n") : style == LineBreak::CR ? QStringLiteral("\r")
                                                                                              : QStringLiteral("\n");
    const QByteArray body = model.byteOrderMark ? file.mid(3) : file;
    const QString all = encoding == TextEncoding::Utf8 ? QString::fromUtf8(body) : decodeWindows1252(body);
    ModelLine line;
    for (qsizetype i = 0; i < all.size(); ++i) {
        const QChar c = all.at(i);
        if (c == u'\r' || c == u'\n') {
            line.end = c == u'\r' && i + 1 < all.size() && all.at(i + 1) == u'\n' ? QStringLiteral("\r\n") : QString(c);
            i += line.end.size() - 1;
            model.lines.push_back(line);
            line = {};
        } else {
            line.text += c;
        }
    }
    model.lines.push_back(line);
    return model;
}

inline LineEnd lineEndOfText(const QString &end)
{
    return end == QStringLiteral("\r\n") ? LineEnd::CRLF : end == QStringLiteral("\r") ? LineEnd::CR : LineEnd::LF;
}

struct NoQuestions : UserQuestions
{
    int asked = 0;
    bool askYesNo(const QString &, const QString &) override { return ++asked, false; }
    void tellError(const QString &, const QString &) override { ++asked; }
};

} // namespace qv::testing
