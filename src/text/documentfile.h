#pragma once
// Reading a file into a text source and writing a text source to a file.
// Reading keeps the file's encoding and the end of every line (LF, CRLF or a
// lone CR, each shown as a line break; new lines take the style most lines
// have); writing gives them back, so a file opened and saved unchanged is
// byte-identical. Writing goes through a temporary file in the same folder,
// so a failed save leaves the old file whole, and the source keeps its text,
// its name and its modified flag.
#include "platform/filestamp.h"

#include <QString>

#include <functional>
#include <memory>

namespace qv {

struct DecodedDocument;
class TEasyEditSource;
class UserQuestions;

// The largest file that is opened.
constexpr qint64 MaxDocumentBytes = 256 * 1024 * 1024;

// Reads path into source (which takes path as its name, unmodified). On
// failure source is unchanged, false is returned and error (when given) holds
// "Cannot open file <path>" (with the reason below it when path is not a
// regular file: a pipe in its place is refused without waiting on it), or a
// message that the file is larger than limit. A file that says it is larger is refused before it is read, and no
// read goes past limit whatever size the system reports (files under /proc
// report none). stamp, when given, receives the file's stamp as it was read.
bool loadDocument(TEasyEditSource &source, const QString &path, QString *error = nullptr,
                  qint64 limit = MaxDocumentBytes, FileStamp *stamp = nullptr);

// loadDocument in two halves, for a page read on a thread other than its
// source's. readDocument reads and decodes path into a text of its own
// (failing as loadDocument does, error and stamp alike); goOn, when given, is
// asked between slices with the bytes decoded of the total, and once it says
// no nothing is returned and error is left alone. adoptDocument then gives
// the text to source in a moment, as loadDocument would have left it.
std::unique_ptr<DecodedDocument> readDocument(const QString &path, QString *error, qint64 limit, FileStamp *stamp,
                                              const std::function<bool(qsizetype decoded, qsizetype total)> &goOn);
void adoptDocument(TEasyEditSource &source, const QString &path, DecodedDocument &decoded);

enum class SaveOutcome {
    Saved,     // written; the source has taken path as its name, unmodified
    Declined,  // the user declined the change of encoding, or writing over
               // another program's change; nothing written
    Failed,    // the write failed and was reported; the source is unchanged
};

// A save over the file as the program last read or wrote it (expected).
// When the file is found otherwise, before writing or at the last moment
// before it is replaced (platform/safefile.h), nothing is written and
// writeOverChange is asked with what was found: true writes the text over
// it (checked again against what was found), false declines the save.
struct SaveCheck
{
    FileStamp expected;
    std::function<bool(const FileStamp &found)> writeOverChange;
};

// Writes source to path. A Windows-1252 document holding characters that
// encoding cannot hold asks whether to save it as UTF-8: Yes writes
// UTF-8 from then on, No saves nothing; a UTF-8 document asks nothing. A failed write is reported with
// "Cannot create file <path>" and the system's reason below it; a file the
// user may not write (read-only) is refused that way before anything is
// written. Questions and messages go to questions. written, when
// given, receives the stamp of the file as this save left it; check, when
// given, guards the write against changes by another program.
SaveOutcome saveDocument(TEasyEditSource &source, const QString &path, UserQuestions &questions,
                         FileStamp *written = nullptr, const SaveCheck *check = nullptr);

} // namespace qv
