#include "platform/inifile.h"

#include "platform/datafiles.h"
#include "platform/regularfile.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QList>

#include <cerrno>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <unistd.h>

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
// A block not looked at yet keeps its lines as the source's bytes [from, to)
// and the break eol, parsed when its section is first asked for: opening a
// large file costs a scan for its section headers only.
struct Block
{
    QString name;
    QString folded;
    QList<Line> lines; // lines[0] is the header, except in block 0; empty while unparsed
    bool hasHeader = false;
    bool unparsed = false;
    qsizetype from = 0;
    qsizetype to = 0;
    QByteArray eol;
    int nextSame = -1; // the next block of the same section
};

// A line that may be a section header, found while scanning.
struct Candidate
{
    qsizetype start;      // offset of the line
    QByteArray raw;       // its bytes without the break
    QByteArray eol;       // its break
    QByteArray eolBefore; // the break of the line before it
};

} // namespace
} // namespace qv

// Lists of them grow by moving bytes, not by copying each member.
Q_DECLARE_TYPEINFO(qv::Line, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::Block, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(qv::Candidate, Q_RELOCATABLE_TYPE);

namespace qv {
namespace {

// Calls line(raw, eol, offset) for each line of bytes[from, to): raw without
// its break, eol "\r\n", "\n" or empty for a last line without one.
template<typename Visit>
void forEachLine(const QByteArray &bytes, qsizetype from, qsizetype to, Visit line)
{
    const char *p = bytes.constData();
    qsizetype start = from;
    while (start < to) {
        const void *found = std::memchr(p + start, '\n', size_t(to - start));
        const qsizetype nl = found ? static_cast<const char *>(found) - p : -1;
        if (nl < 0) {
            line(start, to, QByteArray());
            return;
        }
        if (nl > start && p[nl - 1] == '\r')
            line(start, nl - 1, QByteArrayLiteral("\r\n"));
        else
            line(start, nl, QByteArrayLiteral("\n"));
        start = nl + 1;
    }
}

QString fold(const QString &s)
{
    return s.toCaseFolded();
}

const QByteArray Bom = QByteArrayLiteral("\xEF\xBB\xBF");

// A 64-bit fingerprint of a byte stream, the same however the stream is cut.
class Fingerprint
{
public:
    void add(const char *p, qsizetype n)
    {
        while (n > 0 && m_pending > 0 && m_pending < 8) {
            m_tail[m_pending++] = *p++;
            --n;
        }
        if (m_pending == 8) {
            mix(m_tail);
            m_pending = 0;
        }
        while (n >= 8) {
            mix(p);
            p += 8;
            n -= 8;
        }
        while (n > 0) {
            m_tail[m_pending++] = *p++;
            --n;
        }
    }
    quint64 value() const
    {
        quint64 h = m_hash ^ quint64(m_pending);
        for (int i = 0; i < m_pending; ++i)
            h = (h ^ quint8(m_tail[i])) * 0x100000001b3ULL;
        return h ^ (h >> 31);
    }

private:
    void mix(const char *p)
    {
        quint64 w;
        std::memcpy(&w, p, 8);
        m_hash = (m_hash ^ w) * 0x9E3779B97F4A7C15ULL;
        m_hash ^= m_hash >> 29;
    }
    quint64 m_hash = 0xcbf29ce484222325ULL;
    char m_tail[8] = {};
    int m_pending = 0;
};


// Splits a stream of bytes, fed in pieces, into lines; keeps the lines that
// hold '[' (the only ones that can be headers) and everything else the file
// as a whole is known by.
class Scanner
{
public:
    void feed(const char *p, qsizetype n)
    {
        m_fingerprint.add(p, n);
        qsizetype pos = 0;
        while (pos < n) {
            const void *found = std::memchr(p + pos, '\n', size_t(n - pos));
            if (!found) {
                m_carry.append(p + pos, n - pos);
                break;
            }
            const qsizetype nl = static_cast<const char *>(found) - p;
            if (m_carry.isEmpty()) {
                line(p + pos, nl - pos, true);
            } else {
                m_carry.append(p + pos, nl - pos);
                line(m_carry.constData(), m_carry.size(), true);
                m_carry.clear();
            }
            pos = nl + 1;
        }
    }
    void finish()
    {
        if (!m_carry.isEmpty())
            line(m_carry.constData(), m_carry.size(), false);
        m_carry.clear();
    }

    QList<Candidate> candidates;
    QByteArray firstBreak;
    QByteArray lastBreak; // the break of the last line; empty when it has none
    qsizetype size = 0;
    bool utf8 = true;
    quint64 fingerprint() const { return m_fingerprint.value(); }

private:
    // One line at offset size: n bytes up to its LF (not included), or the last line.
    void line(const char *p, qsizetype n, bool hasBreak)
    {
        QByteArray eol;
        qsizetype len = n;
        if (hasBreak) {
            if (len > 0 && p[len - 1] == '\r') {
                --len;
                eol = QByteArrayLiteral("\r\n");
            } else {
                eol = QByteArrayLiteral("\n");
            }
            if (firstBreak.isEmpty())
                firstBreak = eol;
        }
        // A LF never falls inside a UTF-8 sequence: lines validate one by one.
        if (utf8 && !isValidUtf8(QByteArray::fromRawData(p, len)))
            utf8 = false;
        if (std::memchr(p, '[', size_t(len)))
            candidates.append({size, QByteArray(p, len), eol, lastBreak});
        lastBreak = eol;
        size += n + (hasBreak ? 1 : 0);
    }

    QByteArray m_carry;
    Fingerprint m_fingerprint;
};

// A file kept open so that the lines of its sections can be read when asked for.
struct OpenFile
{
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() { ::close(fd); }
    OpenFile(const OpenFile &) = delete;
    OpenFile &operator=(const OpenFile &) = delete;
    int fd;
};

} // namespace

struct IniFile::Data
{
    Options options;
    // Mutable: a section's lines are parsed when it is first asked for, also
    // through a const look-up.
    mutable QList<Block> blocks;
    // Where Unparsed lines come from: the bytes given to parse(), or the file
    // scan() read, read again when a section is first asked for.
    QByteArray sourceBytes;
    std::shared_ptr<OpenFile> sourceFile;
    mutable bool sourceLost = false; // the file no longer held what was scanned
    quint64 fingerprint = 0;

    QByteArray fetch(qsizetype from, qsizetype to) const
    {
        if (!sourceFile)
            return sourceBytes.mid(from, to - from);
        QByteArray out(to - from, Qt::Uninitialized);
        qsizetype done = 0;
        while (done < out.size()) {
            const ssize_t n = ::pread(sourceFile->fd, out.data() + done, size_t(out.size() - done), off_t(from + done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        if (done < out.size()) {
            sourceLost = true;
            out.truncate(done);
        }
        return out;
    }
    TextEncoding encoding = TextEncoding::Utf8;
    QByteArray lineBreak; // the file's first break; empty when it had none
    bool endsWithBreak = true; // a new file ends with a break; a read one as it did
    // Folded section name -> its first block (the others follow nextSame),
    // rebuilt after blocks come or go.
    mutable QHash<QString, int> sectionIndex;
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
        QList<int> found;
        for (int i = firstBlockOf(fold(section)); i >= 0; i = blocks.at(i).nextSame)
            found.append(i);
        return found;
    }

    int firstBlockOf(const QString &folded) const
    {
        if (!indexValid) {
            sectionIndex.clear();
            sectionIndex.reserve(blocks.size());
            for (int i = int(blocks.size()) - 1; i >= 0; --i) {
                Block &b = blocks[i];
                b.nextSame = sectionIndex.value(b.folded, -1);
                sectionIndex.insert(b.folded, i);
            }
            indexValid = true;
        }
        return sectionIndex.value(folded, -1);
    }

    // The first line holding key in section: block and line index.
    bool findKey(const QString &section, const QString &key, int *blockIndex, int *lineIndex) const
    {
        const QString k = fold(key);
        for (int bi : blocksOf(section)) {
            materialize(bi);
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

    // Whether prefix (a key's spelling up to and including its '=') followed
    // by value reads back as that key and value, without building the line:
    // a value of megabytes (a project's file list) is checked in one pass.
    // Only a line that might read as a section header (its ']' may lie in
    // the value) is checked whole.
    bool keyReadsBackAs(const QString &prefix, const QString &name, const QString &value, bool exactName) const
    {
        if (value.contains(QLatin1Char('\n')))
            return false;
        if (prefix.trimmed().startsWith(QLatin1Char('[')) || prefix.indexOf(QLatin1Char('=')) != prefix.size() - 1)
            return readsBackAs(prefix + value, LineKind::Key, name, value, exactName);
        const Parsed p = classify(prefix);
        // The value then reads back as it stands (trimmed when values are, as
        // the value it is compared with is).
        return p.kind == LineKind::Key && (exactName ? p.name == name : fold(p.name) == fold(name));
    }

    Line makeLine(const QByteArray &raw, const QByteArray &eol, bool first) const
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
        // Bytes up to and including '=': the key's own spelling and spacing.
        if (p.kind == LineKind::Key)
            line.valueOffset = skipped + body.indexOf('=') + 1;
        return line;
    }

    // Builds the blocks from what a scan found; their lines stay unparsed.
    void build(const Scanner &scan)
    {
        encoding = scan.utf8 ? TextEncoding::Utf8 : TextEncoding::Windows1252;
        endsWithBreak = scan.size == 0 || !scan.lastBreak.isEmpty();
        lineBreak = scan.firstBreak;
        fingerprint = scan.fingerprint();
        // The last block ends where the next begins, with the break before it.
        auto endLastBlock = [this](qsizetype end, const QByteArray &eol) {
            Block &b = blocks.last();
            if (end <= b.from)
                return;
            b.unparsed = true;
            b.to = end - eol.size();
            b.eol = eol;
        };
        for (const Candidate &c : scan.candidates) {
            const Line line = makeLine(c.raw, c.eol, c.start == 0);
            if (line.kind != LineKind::Section)
                continue;
            endLastBlock(c.start, c.eolBefore);
            Block b;
            b.name = line.name;
            b.folded = line.folded;
            b.hasHeader = true;
            b.from = c.start;
            blocks.append(b);
        }
        endLastBlock(scan.size, scan.lastBreak);
        invalidate();
    }

    void materialize(int bi) const
    {
        Block &b = blocks[bi];
        if (!b.unparsed)
            return;
        b.unparsed = false;
        const QByteArray bytes = fetch(b.from, b.to + b.eol.size());
        forEachLine(bytes, 0, bytes.size(), [&](qsizetype start, qsizetype end, const QByteArray &eol) {
            b.lines.append(makeLine(bytes.mid(start, end - start), eol, b.from == 0 && start == 0));
        });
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

bool IniFile::load(const QString &path, QString *error, qint64 maxBytes)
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
    if (maxBytes >= 0 && file.size() > maxBytes) {
        clear();
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
        return false;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        clear();
        if (error)
            *error = QStringLiteral("Cannot read %1: %2").arg(path, file.errorString());
        return false;
    }
    // Never more than the bound, whatever the file grew to since.
    const QByteArray bytes = maxBytes >= 0 ? readDataFile(file, maxBytes) : file.readAll();
    if (maxBytes >= 0 && bytes.size() > maxBytes) {
        clear();
        if (error)
            *error = QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(maxBytes);
        return false;
    }
    parse(bytes);
    return true;
}

void IniFile::parse(const QByteArray &bytes)
{
    clear();
    d->sourceBytes = bytes;
    Scanner scan;
    scan.feed(bytes.constData(), bytes.size());
    scan.finish();
    d->build(scan);
}

bool IniFile::scan(int fd, QString *error)
{
    clear();
    const int own = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    if (own < 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    auto file = std::make_shared<OpenFile>(own);
    // The file's bytes are looked at once and not kept.
    Scanner scanner;
    if (!readPieces(own, [&scanner](const char *data, qsizetype size) { scanner.feed(data, size); }, error))
        return false;
    scanner.finish();
    d->sourceFile = file;
    d->build(scanner);
    return true;
}

quint64 IniFile::fingerprint() const
{
    return d->fingerprint;
}

bool IniFile::sourceIntact() const
{
    return !d->sourceLost;
}

QByteArray IniFile::serialize() const
{
    const TextEncoding enc = d->writeEncoding();
    const QByteArray lb = d->newLineBreak();
    QByteArray out;
    out.reserve(d->sourceBytes.size() + 4096);
    // Find the last line so that every earlier one gets a break.
    int lastBlock = -1;
    for (int bi = d->blocks.size() - 1; bi >= 0 && lastBlock < 0; --bi) {
        if (d->blocks.at(bi).unparsed || !d->blocks.at(bi).lines.isEmpty())
            lastBlock = bi;
    }
    auto write = [&](const Line &l, bool last) {
        const QByteArray bytes = d->encodeLine(l, enc);
        out += bytes;
        QByteArray eol = l.eol;
        if (eol.isEmpty() && (!last || d->endsWithBreak))
            eol = lb;
        // A line ending in a lone CR (the last line of a file, or a value)
        // followed by LF would lose the CR to a CRLF break when read.
        if (eol == "\n" && bytes.endsWith('\r'))
            eol = "\r\n";
        out += eol;
    };
    for (int bi = 0; bi < d->blocks.size(); ++bi) {
        const Block &b = d->blocks.at(bi);
        if (b.unparsed) {
            // Its lines as read, written as one.
            Line run;
            run.raw = d->fetch(b.from, b.to);
            run.eol = b.eol;
            write(run, bi == lastBlock);
            continue;
        }
        for (int li = 0; li < b.lines.size(); ++li)
            write(b.lines.at(li), bi == lastBlock && li == b.lines.size() - 1);
    }
    return out;
}

bool IniFile::save(const QString &path, QString *error) const
{
    const QByteArray bytes = serialize();
    if (!sourceIntact()) {
        if (error)
            *error = QStringLiteral("%1 changed while it was read").arg(path);
        return false;
    }
    return writeFileAtomic(path, bytes, error);
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (int i = 0; i < d->blocks.size(); ++i) {
        const Block &b = d->blocks.at(i);
        // A section that appears twice is listed where it first appears.
        if (b.hasHeader && d->firstBlockOf(b.folded) == i)
            names.append(b.name);
    }
    return names;
}

bool IniFile::hasSection(const QString &section) const
{
    const QList<int> found = d->blocksOf(section);
    if (found.isEmpty())
        return false;
    if (found.first() == 0) {
        d->materialize(0);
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
        d->materialize(bi);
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
        const QString spelling = l.valueOffset > 0 ? d->decode(prefix) : l.name + QLatin1Char('=');
        if (!d->keyReadsBackAs(spelling, key, value, false))
            return false;
        l.value = value;
        l.dirty = true;
        return true;
    }
    if (!d->keyReadsBackAs(key + QLatin1Char('='), key, value, true))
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
            d->materialize(i);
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
        d->materialize(bi);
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
            d->materialize(0);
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
    d->sourceBytes.clear();
    d->sourceFile.reset();
    d->sourceLost = false;
    d->fingerprint = Fingerprint().value();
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
