#include "platform/inifile.h"

#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

namespace qv {

namespace {

enum class LineKind { Other, Section, Key };

struct Line
{
    QByteArray raw;   // the line's bytes as read (without its break)
    QByteArray eol;   // its break: "\r\n", "\n" or nothing (last line)
    LineKind kind = LineKind::Other;
    QString name;     // section or key name
    QString value;    // key value
    QString folded;   // name as compared
    bool dirty = false; // raw no longer matches: encode name and value anew
    qsizetype valueOffset = 0; // bytes of raw before the value (kept when the value changes)
};

// A section header with the lines up to the next header. Block 0 holds the
// lines before the first header and has no header of its own.
struct Block
{
    QString name;
    QString folded;
    QList<Line> lines; // lines[0] is the header, except in block 0
    bool hasHeader = false;
};

QString fold(const QString &s)
{
    return s.toCaseFolded();
}

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

} // namespace

struct IniFile::Data
{
    Options options;
    QList<Block> blocks;
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray lineBreak; // the file's first break; empty when it had none
    bool endsWithBreak = true; // a new file ends with a break; a read one as it did
    // Folded section name -> its blocks, rebuilt after blocks come or go.
    mutable QHash<QString, QList<int>> sectionIndex;
    mutable bool indexValid = false;

    Data() { blocks.append(Block()); }

    void invalidate() { indexValid = false; }

    QString decode(const QByteArray &bytes) const
    {
        return encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
    }

    // The blocks of a section in file order; "" names the lines before the
    // first header (and any "[]" section).
    QList<int> blocksOf(const QString &section) const
    {
        if (!indexValid) {
            sectionIndex.clear();
            for (int i = 0; i < blocks.size(); ++i)
                sectionIndex[blocks.at(i).folded].append(i);
            indexValid = true;
        }
        return sectionIndex.value(fold(section));
    }

    // The first line holding key in section: block and line index.
    bool findKey(const QString &section, const QString &key, int *blockIndex, int *lineIndex) const
    {
        const QString k = fold(key);
        for (int bi : blocksOf(section)) {
            const QList<Line> &lines = blocks.at(bi).lines;
            for (int li = 0; li < lines.size(); ++li) {
                const Line &l = lines.at(li);
                if (l.kind == LineKind::Key && l.folded == k) {
                    *blockIndex = bi;
                    *lineIndex = li;
                    return true;
                }
            }
        }
        return false;
    }

    // How the reader takes one line of text.
    struct Parsed
    {
        LineKind kind = LineKind::Other;
        QString name;
        QString value;
    };
    Parsed classify(const QString &text) const
    {
        Parsed p;
        const QString trimmed = text.trimmed();
        const bool comment = !trimmed.isEmpty() && options.commentPrefixes.contains(trimmed.at(0));
        if (comment)
            return p;
        if (trimmed.startsWith(QLatin1Char('['))) {
            const qsizetype close = trimmed.indexOf(QLatin1Char(']'));
            if (close > 0) {
                p.kind = LineKind::Section;
                p.name = trimmed.mid(1, close - 1).trimmed();
                return p;
            }
        }
        const qsizetype eq = text.indexOf(QLatin1Char('='));
        if (eq > 0 && !text.left(eq).trimmed().isEmpty()) {
            p.kind = LineKind::Key;
            p.name = text.left(eq).trimmed();
            p.value = text.mid(eq + 1);
            if (options.trimValues)
                p.value = p.value.trimmed();
        }
        return p;
    }

    // Whether text, written as a line, reads back as exactly this section
    // header or key and value; what would not is refused.
    // A name already in the file need only match as names are compared.
    bool readsBackAs(const QString &text, LineKind kind, const QString &name, const QString &value = QString(),
                     bool exactName = true) const
    {
        if (text.contains(QLatin1Char('\n')))
            return false;
        const Parsed p = classify(text);
        if (p.kind != kind || (exactName ? p.name != name : fold(p.name) != fold(name)))
            return false;
        return kind != LineKind::Key || p.value == (options.trimValues ? value.trimmed() : value);
    }

    void parseLine(const QByteArray &raw, const QByteArray &eol, bool first)
    {
        Line line;
        line.raw = raw;
        line.eol = eol;
        QByteArray body = raw;
        qsizetype skipped = 0;
        if (first && body.startsWith(Bom)) {
            body = body.mid(3);
            skipped = 3;
        }
        const Parsed p = classify(decode(body));
        line.kind = p.kind;
        line.name = p.name;
        line.folded = fold(p.name);
        line.value = p.value;
        if (p.kind == LineKind::Section) {
            Block b;
            b.name = line.name;
            b.folded = line.folded;
            b.hasHeader = true;
            b.lines.append(line);
            blocks.append(b);
            indexValid = false;
            return;
        }
        // Bytes up to and including '=': the key's own spelling and spacing.
        if (p.kind == LineKind::Key)
            line.valueOffset = skipped + body.indexOf('=') + 1;
        blocks.last().lines.append(line);
    }

    // Bytes of the file's own encoding in the encoding it moves to; a byte
    // order mark stays one.
    QByteArray reencoded(const QByteArray &bytes) const
    {
        if (bytes.startsWith(Bom))
            return Bom + decodeWindows1252(bytes.mid(3)).toUtf8();
        return decodeWindows1252(bytes).toUtf8();
    }

    QByteArray encodeLine(const Line &line, TextEncoding enc) const
    {
        auto encode = [enc](const QString &s) {
            return enc == TextEncoding::Utf8 ? s.toUtf8() : encodeWindows1252(s);
        };
        const bool reencode = enc != encoding;
        if (!line.dirty)
            return reencode ? reencoded(line.raw) : line.raw;
        if (line.kind == LineKind::Key) {
            if (line.valueOffset > 0) {
                const QByteArray prefix = line.raw.left(line.valueOffset);
                return (reencode ? reencoded(prefix) : prefix) + encode(line.value);
            }
            return encode(line.name) + '=' + encode(line.value);
        }
        if (line.kind == LineKind::Section)
            return '[' + encode(line.name) + ']';
        return line.raw;
    }

    // Lines changed since reading may hold characters the file's code page
    // lacks; then the whole file moves to UTF-8 rather than lose them.
    TextEncoding writeEncoding() const
    {
        if (encoding == TextEncoding::Utf8)
            return encoding;
        for (const Block &b : blocks) {
            for (const Line &l : b.lines) {
                if (l.dirty && (!canEncode(l.name, TextEncoding::Windows1252) || !canEncode(l.value, TextEncoding::Windows1252)))
                    return TextEncoding::Utf8;
            }
        }
        return encoding;
    }

    QByteArray newLineBreak() const
    {
        return lineBreak.isEmpty() ? options.newFileLineBreak : lineBreak;
    }
};

IniFile::IniFile() : d(std::make_unique<Data>()) {}

IniFile::IniFile(const Options &options) : d(std::make_unique<Data>())
{
    d->options = options;
}

IniFile::~IniFile() = default;

IniFile::IniFile(const IniFile &other) : d(std::make_unique<Data>(*other.d)) {}

IniFile &IniFile::operator=(const IniFile &other)
{
    if (this != &other)
        *d = *other.d;
    return *this;
}

bool IniFile::load(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.exists()) {
        clear();
        if (error)
            *error = QStringLiteral("%1 does not exist").arg(path);
        return false;
    }
    // A device or a pipe may never end (/dev/zero): only regular files are read.
    if (!QFileInfo(path).isFile()) {
        clear();
        if (error)
            *error = QStringLiteral("%1 is not a regular file").arg(path);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    parse(file.readAll());
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    clear();
    d->encoding = decodeText(bytes).encoding;
    d->endsWithBreak = bytes.isEmpty() || bytes.endsWith('\n');
    qsizetype start = 0;
    bool first = true;
    while (start < bytes.size()) {
        const qsizetype nl = bytes.indexOf('\n', start);
        QByteArray raw;
        QByteArray eol;
        if (nl < 0) {
            raw = bytes.mid(start);
            start = bytes.size();
        } else {
            qsizetype end = nl;
            if (end > start && bytes.at(end - 1) == '\r') {
                --end;
                eol = "\r\n";
            } else {
                eol = "\n";
            }
            raw = bytes.mid(start, end - start);
            start = nl + 1;
            if (d->lineBreak.isEmpty())
                d->lineBreak = eol;
        }
        d->parseLine(raw, eol, first);
        first = false;
    }
}

QByteArray IniFile::serialize() const
{
    const TextEncoding enc = d->writeEncoding();
    const QByteArray lb = d->newLineBreak();
    QByteArray out;
    // Find the last line so that every earlier one gets a break.
    int lastBlock = -1;
    for (int bi = d->blocks.size() - 1; bi >= 0 && lastBlock < 0; --bi) {
        if (!d->blocks.at(bi).lines.isEmpty())
            lastBlock = bi;
    }
    for (int bi = 0; bi < d->blocks.size(); ++bi) {
        const QList<Line> &lines = d->blocks.at(bi).lines;
        for (int li = 0; li < lines.size(); ++li) {
            const Line &l = lines.at(li);
            const QByteArray bytes = d->encodeLine(l, enc);
            out += bytes;
            const bool last = bi == lastBlock && li == lines.size() - 1;
            QByteArray eol = l.eol;
            if (eol.isEmpty() && (!last || d->endsWithBreak))
                eol = lb;
            // A line ending in a lone CR (the last line of a file, or a value)
            // followed by LF would lose the CR to a CRLF break when read.
            if (eol == "\n" && bytes.endsWith('\r'))
                eol = "\r\n";
            out += eol;
        }
    }
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    return writeFileAtomic(path, serialize(), error);
}

QStringList IniFile::sections() const
{
    QStringList names;
    QStringList folded;
    for (int i = 0; i < d->blocks.size(); ++i) {
        const Block &b = d->blocks.at(i);
        if (!b.hasHeader)
            continue;
        if (!folded.contains(b.folded)) {
            folded.append(b.folded);
            names.append(b.name);
        }
    }
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    const QList<int> found = d->blocksOf(section);
    if (found.isEmpty())
        return false;
    if (found.first() == 0) {
        for (const Line &l : d->blocks.first().lines) {
            if (l.kind == LineKind::Key)
                return true;
        }
        return found.size() > 1;
    }
    return true;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    QStringList folded;
    for (int bi : d->blocksOf(section)) {
        for (const Line &l : d->blocks.at(bi).lines) {
            if (l.kind != LineKind::Key)
                continue;
            if (!folded.contains(l.folded)) {
                folded.append(l.folded);
                names.append(l.name);
            }
        }
    }
    return names;
}

bool IniFile::hasKey(const QString &section, const QString &key) const
{
    int bi, li;
    return d->findKey(section, key, &bi, &li);
}

QString IniFile::value(const QString &section, const QString &key, const QString &defaultValue) const
{
    int bi, li;
    if (!d->findKey(section, key, &bi, &li))
        return defaultValue;
    return d->blocks.at(bi).lines.at(li).value;
}

bool IniFile::setValue(const QString &section, const QString &key, const QString &value)
{
    int bi, li;
    if (d->findKey(section, key, &bi, &li)) {
        Line &l = d->blocks[bi].lines[li];
        if (l.value == value && !l.dirty)
            return true;
        QByteArray prefix = l.raw.left(l.valueOffset);
        if (bi == 0 && li == 0 && prefix.startsWith(Bom))
            prefix = prefix.mid(3);
        const QString text = (l.valueOffset > 0 ? d->decode(prefix) : l.name + QLatin1Char('=')) + value;
        if (!d->readsBackAs(text, LineKind::Key, key, value, false))
            return false;
        l.value = value;
        l.dirty = true;
        return true;
    }
    if (!d->readsBackAs(key + QLatin1Char('=') + value, LineKind::Key, key, value))
        return false;
    Line line;
    line.kind = LineKind::Key;
    line.name = key;
    line.folded = fold(key);
    line.value = value;
    line.dirty = true;

    QList<int> found = d->blocksOf(section);
    if (found.isEmpty()) {
        if (!d->readsBackAs(QLatin1Char('[') + section + QLatin1Char(']'), LineKind::Section, section))
            return false;
        // A new section at the end, after a blank line when the file has text.
        Block &last = d->blocks.last();
        bool needsBlank = false;
        for (int i = d->blocks.size() - 1; i >= 0; --i) {
            const QList<Line> &lines = d->blocks.at(i).lines;
            if (!lines.isEmpty()) {
                const Line &l = lines.last();
                needsBlank = l.kind != LineKind::Other || !l.raw.trimmed().isEmpty();
                break;
            }
        }
        if (needsBlank) {
            Line blank;
            blank.dirty = false;
            last.lines.append(blank);
        }
        Block b;
        b.name = section;
        b.folded = fold(section);
        b.hasHeader = true;
        Line header;
        header.kind = LineKind::Section;
        header.name = section;
        header.folded = b.folded;
        header.dirty = true;
        b.lines.append(header);
        b.lines.append(line);
        // Like every section the class library writes, a new one ends with an
        // empty line; later keys go in before it.
        if (d->options.emptyLineAfterSection)
            b.lines.append(Line());
        d->blocks.append(b);
        d->invalidate();
        return true;
    }
    // After the last key or other text of the section's first block, before
    // the blank lines that separate it from the next section.
    Block &b = d->blocks[found.first()];
    qsizetype at = b.lines.size();
    while (at > (b.hasHeader ? 1 : 0) && b.lines.at(at - 1).kind == LineKind::Other
           && b.lines.at(at - 1).raw.trimmed().isEmpty())
        --at;
    b.lines.insert(at, line);
    return true;
}

void IniFile::removeKey(const QString &section, const QString &key)
{
    const QString k = fold(key);
    for (int bi : d->blocksOf(section)) {
        QList<Line> &lines = d->blocks[bi].lines;
        for (qsizetype li = lines.size() - 1; li >= 0; --li) {
            if (lines.at(li).kind == LineKind::Key && lines.at(li).folded == k)
                lines.removeAt(li);
        }
    }
}

void IniFile::removeSection(const QString &section)
{
    QList<int> found = d->blocksOf(section);
    for (qsizetype i = found.size() - 1; i >= 0; --i) {
        const int bi = found.at(i);
        if (bi == 0) {
            QList<Line> &lines = d->blocks[0].lines;
            for (qsizetype li = lines.size() - 1; li >= 0; --li) {
                if (lines.at(li).kind == LineKind::Key)
                    lines.removeAt(li);
            }
        } else {
            d->blocks.removeAt(bi);
        }
    }
    d->invalidate();
}

void IniFile::clear()
{
    d->blocks.clear();
    d->blocks.append(Block());
    d->encoding = TextEncoding::Utf8;
    d->lineBreak.clear();
    d->endsWithBreak = true;
    d->invalidate();
}

QByteArray IniFile::lineBreak() const
{
    return d->newLineBreak();
}

} // namespace qv
