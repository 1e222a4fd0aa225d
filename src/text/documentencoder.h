#pragma once
// The bytes of a file from the editor's text, in one pass: each "\n" becomes
// its line's own end (the document's style, or the end the line had in the
// file), the characters go straight into the output in the file's encoding.
// The text may come in runs of any size (a surrogate pair split between two
// runs is joined), so a whole document is never copied to be saved.
#include "text/lineends.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <array>
#include <vector>

namespace qv {

class DocumentEncoder
{
public:
    // exceptions (by line) must outlive the encoder: it reads them as it goes.
    DocumentEncoder(TextEncoding encoding, LineBreak style, const std::vector<LineEndException> &exceptions);
    DocumentEncoder(TextEncoding, LineBreak, std::vector<LineEndException> &&) = delete;

    // Room for the bytes expected, so that the output grows only once.
    void reserve(qint64 bytes);
    // Starts the bytes with the UTF-8 byte order mark (before any text).
    void addByteOrderMark();
    void add(QStringView run);
    // A run of Latin-1 characters (as the text store keeps most text).
    void add(QLatin1StringView run);
    // The bytes; lossless tells whether every character had its bytes (a
    // character Windows-1252 lacks, or a lone surrogate, is written '?').
    QByteArray finish(bool *lossless = nullptr);

private:
    void addPiece(QStringView piece);
    char *writeLineEnd(char *out);
    char *writeUtf8(char *out, const char16_t *&in, const char16_t *end);

    TextEncoding m_encoding;
    std::array<QByteArray, LineEndKinds> m_ends;
    LineEnd m_style;
    const std::vector<LineEndException> &m_exceptions;
    std::size_t m_nextException = 0;
    int m_line = 0;
    QByteArray m_out;
    QString m_widened; // a Latin-1 piece as UTF-16
    qsizetype m_size = 0;
    char16_t m_highSurrogate = 0; // the last unit of the run before
    bool m_lossless = true;
};

} // namespace qv
