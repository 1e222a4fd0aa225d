/*
 * Writes code templates in the text form of a streamed component, and loads and saves the file
 * that holds them. Small helpers map document kinds to file names and captions, and code lines to
 * editor text. writeCodeTemplates builds the whole text as one string through writeProperty and
 * writeString, then encodes it as UTF-8. Loading checks the size before and after reading and
 * hands the bytes to readCodeTemplates; saving goes through writeFileAtomic.
 */
#include "settings/codetemplatefile.h"

#include "platform/datafiles.h"
#include "platform/safefile.h"

#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {

constexpr int kLineLength = 64;
const QString kCrlf = QStringLiteral("\r\n");

// Two blanks per level; for example, indent(3) gives six blanks, the depth of an item's
// properties.
QString indent(int level)
{
    return QString(level * 2, QLatin1Char(' '));
}

bool writtenInQuotes(char32_t c)
{
    return c >= U' ' && c != U'\'';
}

// A string value; level is the nesting of its continuation lines.
void writeString(QString &out, const QString &value, int level)
{
    // Works on code points, not UTF-16 units, so a character outside the BMP counts as one toward
    // the 64 and is never split by a cut.
    const QList<uint> chars = value.toUcs4();
    const qsizetype length = chars.size();
    if (length == 0) {
        out += QStringLiteral("''");
        return;
    }
    const auto newLine = [&] { out += kCrlf + indent(level); };
    if (length > kLineLength)
        newLine();
    qsizetype i = 0;
    qsizetype lineStart = 0;
    while (i < length) {
        if (writtenInQuotes(chars[i])) {
            const qsizetype runStart = i;
            // A run ends at a character that needs a code, at the end of the string, or when the
            // line reaches 64 characters. For example, 70 letters give a new line, a quoted run of
            // 64, " +", another new line and a run of 6.
            do
                ++i;
            while (i < length && writtenInQuotes(chars[i]) && i - lineStart < kLineLength);
            out += QLatin1Char('\'');
            // One by one: a decoder of UCS-4 would take a leading U+FEFF for a
            // byte order mark and drop it.
            for (qsizetype k = runStart; k < i; ++k)
                out += QStringView(QChar::fromUcs4(char32_t(chars[k])));
            out += QLatin1Char('\'');
        } else {
            // A code counts as one character toward the 64, however many digits it writes; a, tab,
            // b comes out as 'a'#9'b'.
            out += QLatin1Char('#') + QString::number(chars[i]);
            ++i;
        }
        // The cut happens only while characters remain, so a string of exactly 64 characters ends
        // without a trailing " +".
        if (i - lineStart >= kLineLength && i < length) {
            out += QStringLiteral(" +");
            newLine();
            lineStart = i;
        }
    }
}

void writeProperty(QString &out, const QString &name, const QString &value)
{
    // Leaving out an empty value means the reader leaves that field empty.
    if (value.isEmpty())
        return;
    out += indent(3) + name + QStringLiteral(" = ");
    // Level 4 puts continuation lines one level deeper than the property at level 3.
    writeString(out, value, 4);
    out += kCrlf;
}

} // namespace

QByteArray writeCodeTemplates(const CodeTemplates &templates)
{
    // "P = <" gets no line break here because each item starts with one, and ">" directly follows
    // the last "end". With no templates the text is therefore "P = <>".
    QString out = QStringLiteral("object TEasyHolder") + kCrlf + indent(1) + QStringLiteral("P = <");
    for (const CodeTemplate &t : templates) {
        out += kCrlf + indent(2) + QStringLiteral("item") + kCrlf;
        writeProperty(out, QStringLiteral("Name"), t.Name);
        writeProperty(out, QStringLiteral("Desc"), t.Desc);
        if (!t.Code.isEmpty()) {
            out += indent(3) + QStringLiteral("Code.Strings = (");
            for (const QString &line : t.Code) {
                out += kCrlf + indent(4);
                // Every code line is written, an empty one as ''; continuation pieces of a line go
                // one level deeper than the lines.
                writeString(out, line, 5);
            }
            out += QLatin1Char(')') + kCrlf;
        }
        out += indent(2) + QStringLiteral("end");
    }
    out += QLatin1Char('>') + kCrlf + QStringLiteral("end") + kCrlf;
    // Characters above ASCII are written as themselves, so the file's encoding is UTF-8.
    return out.toUtf8();
}

bool loadCodeTemplateFile(const QString &path, CodeTemplates &templates, QString *error)
{
    // A missing file means no templates; the list is cleared so nothing from before stays in it.
    if (!QFileInfo::exists(path)) {
        templates.clear();
        return true;
    }
    // The size is checked again against the bytes actually read, which also covers a file that
    // grew after this first check.
    if (dataFileTooLarge(path)) {
        if (error)
            *error = dataFileTooLargeText(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = readDataFile(file);
    if (bytes.size() > MaxDataFileBytes) {
        if (error)
            *error = dataFileTooLargeText(path);
        return false;
    }
    QString why;
    // templates changes only when reading succeeds, because readCodeTemplates reads into a local
    // list first.
    if (!readCodeTemplates(bytes, templates, &why)) {
        if (error)
            *error = QStringLiteral("%1 is not a code-template file (%2).").arg(path, why);
        return false;
    }
    return true;
}

bool saveCodeTemplateFile(const QString &path, const CodeTemplates &templates, QString *error)
{
    return writeFileAtomic(path, writeCodeTemplates(templates), error);
}

QString codeTemplateFileName(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Script: return QStringLiteral("script.tpl");
    case DocumentKind::Css: return QStringLiteral("css.tpl");
    case DocumentKind::Html:
    // default makes html.tpl the answer for any kind not listed; the caption below follows the
    // same rule.
    default: return QStringLiteral("html.tpl");
    }
}

QString codeTemplateCaption(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Script: return QStringLiteral("Scripting Code Templates");
    case DocumentKind::Css: return QStringLiteral("Style Code Templates");
    case DocumentKind::Html:
    default: return QStringLiteral("Html Code Templates");
    }
}

QString codeTemplateText(const QStringList &code)
{
    return code.join(QLatin1Char('\n'));
}

QStringList codeTemplateLines(const QString &text)
{
    // An empty text gives no lines rather than one empty line. So codeTemplateText of a single
    // empty line gives "", which comes back as no lines.
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

} // namespace qv
