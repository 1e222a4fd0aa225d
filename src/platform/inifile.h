#pragma once
// One INI reader/writer for every INI file of the program: the settings hive,
// project files, editor.dlb, the tag and CSS property libraries.
//
// Sections and keys keep their order; their names compare without case.
// Values are kept exactly as written (commas, backslashes, '|', ';').
// Lines the reader does not understand (junk, comments, binary bytes) are kept
// in place, and the file's own line break is written back, so a read-write
// round trip loses nothing. Saving writes a temporary file beside the target
// and renames it over the target.
//
// A file that is valid UTF-8 is read as UTF-8, any other as Windows-1252, and
// written back the same way; only when a changed value holds a character that
// Windows-1252 lacks does the whole file move to UTF-8, every line re-encoded
// (a byte order mark stays one). Otherwise lines left unchanged are written
// back byte for byte, each with its own line break; new lines take the file's
// first line break (a line ending in a lone CR gets CRLF, which keeps the CR).
// A section that appears twice is one section: its keys are looked up in both
// parts, the first occurrence of a key wins, and a new key goes to the first
// part. Keys before the first section belong
// to the section "". A value must not hold a line feed (the registry layer
// escapes line breaks).
//
// A section's lines are parsed when the section is first asked for, so
// reading a large file costs a scan for its headers; that look-up changes the
// object inside, so one IniFile must not be used by two threads at once.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace qv {

class IniFile
{
public:
    // Per-file reading rules. The defaults keep everything as it stands.
    struct Options
    {
        bool trimValues = false;      // drop blanks around values (project file)
        QString commentPrefixes;      // lines starting with one of these characters are comments (kept, never parsed)
        QByteArray newFileLineBreak = "\r\n"; // used when the file had no line break yet
        bool emptyLineAfterSection = false;   // a section added by setValue ends with an empty line (class-library layout)
    };

    IniFile();
    explicit IniFile(const Options &options);
    ~IniFile();
    IniFile(const IniFile &other);
    IniFile &operator=(const IniFile &other);

    // Reads the file; a missing file gives an empty INI and false, and so
    // does a file of more than maxBytes (when not negative), which is not read.
    bool load(const QString &path, QString *error = nullptr, qint64 maxBytes = -1);
    void parse(const QByteArray &bytes);
    // Reads an open file (the caller keeps its descriptor): only the section
    // headers are taken now, through a small buffer; the lines of a section
    // are read from the file when the section is first asked for, through a
    // descriptor of its own that stays open while they may be needed. Meant
    // for files replaced whole, never written in place while read (the
    // settings hive); should the file shrink meanwhile, sourceIntact() turns
    // false and save() refuses.
    bool scan(int fd, QString *error = nullptr);
    // Of the bytes last parsed or scanned, to tell whether a file changed.
    quint64 fingerprint() const;
    bool sourceIntact() const;
    QByteArray serialize() const;
    // Whole-file write through a temporary file and rename.
    bool save(const QString &path, QString *error = nullptr) const;

    QStringList sections() const;
    bool hasSection(const QString &section) const;
    QStringList keys(const QString &section) const;
    bool hasKey(const QString &section, const QString &key) const;
    QString value(const QString &section, const QString &key, const QString &defaultValue = QString()) const;
    // Adds the section and key at the end when missing; keeps their place
    // otherwise. Refuses (false, nothing changed) what would read back as
    // something else: a value with a line feed, a key or section name that the
    // reader would take apart ("[x" with a value holding "]", "a=b", " k",
    // "a]b") or as a comment.
    bool setValue(const QString &section, const QString &key, const QString &value);
    void removeKey(const QString &section, const QString &key);
    void removeSection(const QString &section);
    void clear();

    QByteArray lineBreak() const;

private:
    struct Data;
    std::unique_ptr<Data> d;
};

} // namespace qv
