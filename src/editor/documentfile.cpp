#include "editor/documentfile.h"

#include "editor/easyeditsource.h"
#include "platform/dialogservice.h"
#include "platform/safefile.h"
#include "platform/textcodec.h"

#include <QFile>
#include <QFileInfo>

namespace qv {

namespace {

// The system's reason goes below, so the user learns what to change.
QString cannotCreate(const QString &path, const QString &reason)
{
    return QStringLiteral("Cannot create file %1\n\n%2").arg(path, reason);
}

// A file with both CRLF and bare LF breaks would come back with one style
// only. The minority keeps a visible mark instead: in a mostly-LF file the CR
// of a CRLF stays in the text (the source shows it as its symbol); in a
// mostly-CRLF file a bare LF line ends in U+240A. Returns whether such line
// feed marks were set. Files that hold those symbols themselves are left as
// decoded.
bool keepMixedLineBreaks(DecodedText &decoded, const QByteArray &bytes)
{
    const QString raw = decoded.encoding == TextEncoding::Utf8 ? QString::fromUtf8(bytes) : decodeWindows1252(bytes);
    if (raw.contains(QChar(0x240D)) || raw.contains(QChar(0x240A)))
        return false;
    if (decoded.lineBreak == LineBreak::LF) {
        decoded.text = raw;
        return false;
    }
    QString marked;
    marked.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw.at(i);
        if (c == QLatin1Char('\r') && i + 1 < raw.size() && raw.at(i + 1) == QLatin1Char('\n'))
            continue;
        if (c == QLatin1Char('\n') && (i == 0 || raw.at(i - 1) != QLatin1Char('\r')))
            marked += QChar(0x240A);
        marked += c;
    }
    decoded.text = marked;
    return true;
}

} // namespace

bool loadDocument(TEasyEditSource &source, const QString &path, QString *error)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("Cannot open file %1").arg(path);
        return false;
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = QStringLiteral("Cannot open file %1").arg(path);
        return false;
    }
    DecodedText decoded = decodeText(bytes);
    const bool lineFeedMarks = decoded.mixedLineBreaks && keepMixedLineBreaks(decoded, bytes);
    // The decoder drops a UTF-8 byte-order mark; keeping it as the text's first
    // character writes it back, so the file stays byte-identical.
    if (decoded.encoding == TextEncoding::Utf8 && bytes.startsWith("\xef\xbb\xbf")
        && !decoded.text.startsWith(QChar(0xFEFF)))
        decoded.text.prepend(QChar(0xFEFF));
    source.loadDecoded(decoded, lineFeedMarks);
    source.setFileName(path);
    return true;
}

SaveOutcome saveDocument(TEasyEditSource &source, const QString &path, QWidget *parent)
{
    TextEncoding encoding = source.encoding();
    // A Windows-1252 file cannot hold every character that may have been typed
    // or pasted; writing '?' for them would lose text without a word.
    if (!canEncode(source.fileText(), encoding)) {
        const int answer = DialogService::messageBox(
            parent,
            QStringLiteral("This document contains characters that Windows-1252 cannot hold. Save it as UTF-8?"),
            QStringLiteral("Save File?"), MsgIcon::Question, BtnYes | BtnNo);
        if (answer != BtnYes)
            return SaveOutcome::Declined;
        encoding = TextEncoding::Utf8;
    }

    const QByteArray bytes = source.encodedText(encoding);
    QString reason;
    if (!writeFileAtomic(path, bytes, nullptr, &reason)) {
        DialogService::messageBox(parent, cannotCreate(path, reason), QStringLiteral("Quorvane"), MsgIcon::Error, BtnOk);
        return SaveOutcome::Failed;
    }
    // The name changes only once the file is written, so a failed Save As
    // leaves the document under its old name.
    source.setEncoding(encoding);
    source.setFileName(path);
    source.setModified(false);
    return SaveOutcome::Saved;
}

} // namespace qv
