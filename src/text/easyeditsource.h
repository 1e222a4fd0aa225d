#pragma once
// The text source of one document: its text, name, undo history, modified
// flag and ten bookmarks, plus how its file was encoded and how each of its
// lines ends there. Several editors may show one source. No widget code:
// tests use it without a view.
//
// Positions count characters from 0, a line break being one character (the
// text always holds "\n"; each line's own end in the file comes back on
// saving: lines that an edit touched, and new lines, end in the document's
// style).
//
// The characters live in a TextBuffer and the steps in an UndoHistory; every
// change, undo and redo included, goes through one private path that keeps
// the line ends, the bookmarks and the size a save writes in step with it.
#include "text/lineends.h"
#include "text/textbuffer.h"
#include "text/textchange.h"
#include "text/textselection.h"
#include "text/undohistory.h"
#include "platform/textcodec.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace qv {

// A file's text decoded into a store of its own, apart from any source, for
// one source to take whole (TEasyEditSource::adoptDecoded).
struct DecodedDocument
{
    TextBuffer text;
    // The encoding, the line ends and the byte order mark; its text stays
    // empty (the characters are in text).
    DocumentText form;
    // What the characters take in UTF-8 beyond one byte each.
    qint64 extraBytes = 0;
};

// How an edit goes into the undo history. The caller says what the user did:
// typing (characters typed one after another, a run of Backspace or Delete)
// continues the step of the typing just before it; anything else (a paste, a
// drop, a command's insertion, Replace) is a step of its own. Undo selects
// again the selection a view had before the step (by default the range the
// edit replaced); redo puts the caret after what went in, or selects it.
struct UndoRecord
{
    UndoGrouping grouping = UndoGrouping::OwnStep;
    std::optional<TextSelection> selectionBefore = std::nullopt;
    bool selectsInserted = false;
};

class TEasyEditSource : public QObject
{
    Q_OBJECT
public:
    static constexpr int BookmarkCount = 10;

    explicit TEasyEditSource(QObject *parent = nullptr);
    ~TEasyEditSource() override;

    // The whole text with "\n" line breaks, exactly as typed.
    QString text() const;
    // Replaces the text as one undoable step and marks the source modified.
    void setText(const QString &text);
    // Loads text as the unmodified content of a file: clears undo history and
    // bookmarks, adopts the encoding, the style of line ends and the ends of
    // the lines that differ.
    void loadDecoded(const DocumentText &decoded);
    // The same from a file's bytes, decoded a slice at a time straight into
    // the text (the whole text is never held twice); the bytes go as soon as
    // they are decoded.
    void loadEncoded(QByteArray bytes);
    // The decoding of loadEncoded into a text of its own: it touches no
    // source, so it may run on any thread. goOn, when given, is asked before
    // each slice with the bytes decoded so far; once it says no, nothing is
    // returned.
    static std::unique_ptr<DecodedDocument> decode(QByteArray bytes,
                                                   const std::function<bool(qsizetype decoded)> &goOn = {});
    // Takes decoded's text as loadEncoded takes a file's, in a moment
    // whatever its length; decoded is left empty.
    void adoptDecoded(DecodedDocument &decoded);

    int lineCount() const { return m_text.lineCount(); }
    QString lineText(int line) const;

    // What a view reads of the text. These, lineCount, textLength,
    // lineColumnOf and positionOf, and the signal textEdited are all a view
    // and the colouring use: none costs more than the text it returns plus
    // finding its line.
    //
    // The position where line starts (textLength() + 1 past the last line,
    // so that the next line's start less one is always a line's end).
    int lineStart(int line) const;
    // The characters of line, its line break not counted; 0 for no line.
    int lineLength(int line) const;
    // length characters from start, clamped to the text; line breaks as "\n".
    QString textRange(int start, int length) const;
    // The character at position: "\n" at the end of a line but the last, a
    // null QChar at or past the end of the text.
    QChar charAt(int position) const;
    // Length of the text in characters, "\n" counting one.
    int textLength() const { return m_text.length(); }
    // The document's name: a full path, or "Untitled..." for a new document.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    bool isUntitled() const;

    bool modified() const { return !m_history.isClean(); }
    void setModified(bool modified);

    // How the file was read and will be written. A new source is UTF-8 with LF.
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }
    LineBreak lineBreak() const { return m_lineBreak; }
    void setLineBreak(LineBreak lineBreak) { m_lineBreak = lineBreak; }
    // How line (from 0) ends in the file; the last line's end is never written.
    LineEnd lineEnd(int line) const;
    // A UTF-8 file that began with a byte order mark: saving in UTF-8 writes
    // it before the text, which never holds it.
    bool hasByteOrderMark() const { return m_byteOrderMark; }
    // The bytes a save writes now, in the given encoding (default: the
    // source's); lossless tells whether every character had bytes there
    // (those that have none are written '?').
    QByteArray encodedText() const { return encodedText(m_encoding); }
    QByteArray encodedText(TextEncoding encoding, bool *lossless = nullptr) const;
    // Their number, kept up to date with every change at no more cost than
    // the change itself.
    qint64 fileSize() const;

    // Undo. Edits between beginUpdate and endUpdate undo as one step and are
    // reported as one change when the outermost endUpdate closes; otherwise
    // each edit says how it groups (UndoRecord). A step brings back the text
    // and the end of every line it touched.
    bool canUndo() const { return m_history.canUndo(); }
    bool canRedo() const { return m_history.canRedo(); }
    // Each returns the selection a view takes: undo the one before the step,
    // redo the one it left; nothing when there was nothing to do.
    std::optional<TextSelection> undo();
    std::optional<TextSelection> redo();
    void beginUpdate();
    // The outermost endUpdate closes the step; redo selects selectionAfter
    // when given, else what the step's last edit left.
    void endUpdate(std::optional<TextSelection> selectionAfter = std::nullopt);
    // The next typing starts a step of its own (the caret moved away).
    void closeTyping() { m_history.closeTyping(); }

    // Bookmarks 0..9 mark a line and move with edits above them.
    // bookmarkLine is -1 for a bookmark that is not set.
    void setBookmark(int n, int line);
    void clearBookmark(int n);
    bool hasBookmark(int n) const { return bookmarkLine(n) >= 0; }
    int bookmarkLine(int n) const;
    // Sets bookmark n at line, or clears it when it already marks that line.
    void toggleBookmark(int n, int line);

    // Editing without a view (find and replace, the editing commands; the
    // editor control calls these too). Lines and columns count from 0.

    // The position of column in line; nothing when the line, or the column
    // within it, lies beyond the text (a column equal to the line's length is
    // its end and allowed).
    std::optional<int> positionOf(int line, int column) const;
    struct LineColumn
    {
        int line = 0;
        int column = 0;
        friend bool operator==(const LineColumn &, const LineColumn &) = default;
    };
    // The line and column of a position, clamped to the text.
    LineColumn lineColumnOf(int position) const;
    // Replaces length characters from start (both clamped to the text) by
    // text, CRLF in text becoming a line break, recorded for undo as record
    // says; returns the length of what went in. An edit that would make the
    // text longer than maxLength() changes nothing: editRefused says why and
    // the result is -1.
    int replaceRange(int start, int length, const QString &text, const UndoRecord &record = {});
    // A read-only source refuses every edit, undo and redo without a word
    // and changes nothing (replaceRange returns -1); loading a text is no
    // edit. A page still coming in is read-only.
    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool readOnly) { m_readOnly = readOnly; }
    // Puts columns blanks before every line from firstLine to lastLine that
    // is not empty, as one undo step, which leaves those lines selected.
    void indentLines(int firstLine, int lastLine, int columns,
                     std::optional<TextSelection> selectionBefore = std::nullopt);
    // Takes up to columns leading blanks (or else one leading tab) from every
    // line from firstLine to lastLine, as one undo step, which leaves those
    // lines selected.
    void unindentLines(int firstLine, int lastLine, int columns,
                       std::optional<TextSelection> selectionBefore = std::nullopt);

    // The longest text an edit may make: what the store can index (tests
    // set less).
    int maxLength() const { return m_maxLength; }
    void setMaxLength(int units) { m_maxLength = qBound(0, units, TextBuffer::MaxLength); }

    // Whether the text, its lines, the ends kept for them, the size a save
    // writes and the undo history agree with one another. Reads the whole
    // text; debug builds check the same around every change.
    bool invariantsHold() const;

    // The name of a new document: "Untitled", or "Untitled (n)" with the
    // first n from 1 that no name in use takes (compared without case).
    static QString untitledName(const QStringList &namesInUse);

signals:
    void fileNameChanged(const QString &name);
    void modifiedChanged(bool modified);
    // Any change of the text.
    void textChanged();
    // Sent after every change of the text (an edit, undo or redo, a load),
    // before textChanged, once the source answers for the new text.
    void textEdited(const qv::TextChange &change);
    // A file's text replaced the former text.
    void textLoaded();
    // An edit was refused and nothing changed; message tells the user why.
    void editRefused(const QString &message);

private:
    // How an edit is recorded for undo (undo and redo record nothing).
    struct Recording
    {
        UndoGrouping grouping;
        TextSelection before;
        bool selectsInserted;
    };

    // The one path of every change: removes count characters at position,
    // inserts text there (the breaks in it ending as restoredEnds says, by
    // line, or else in the document's style), and keeps everything that
    // follows the text in step.
    void edit(int position, int count, QStringView text, const Recording *record,
              const std::vector<LineEndException> &restoredEnds = {});
    // Refuses (and says so) an edit that would grow the text past maxLength.
    bool refusesGrowth(qint64 growth);
    void dropLineEnds(int firstLine, int removedBreaks, int addedBreaks);
    void restoreLineEnds(int firstLine, const std::vector<LineEndException> &ends);
    std::vector<LineEndException> lineEndsOf(int firstLine, int breaks) const;
    void setLineEnds(std::vector<LineEndException> ends);
    // One step that edits each line from firstLine to lastLine and leaves
    // them selected.
    template <typename EditLine>
    void editLines(int firstLine, int lastLine, std::optional<TextSelection> selectionBefore, EditLine &&editLine);
    bool lineEndsHoldAround(int line) const;
    void checkAround(int line) const;
    // The extra UTF-8 bytes of the characters from start to end, one more
    // on each side so that a surrogate pair an edit makes or splits counts.
    qint64 extraBytesAround(int start, int end) const;

    // Changes inside a batch (an update, an undo step, a load) are reported
    // as one when the outermost batch closes.
    void beginBatch();
    void endBatch();
    void noteChange(const TextChange &change);
    // Empties the text, its history and bookmarks, lets fill put the new
    // text in, then adopts decoded's encoding and line ends.
    template <typename Fill>
    void resetText(const DocumentText &decoded, Fill &&fill);

    TextBuffer m_text;
    UndoHistory m_history;
    QString m_fileName;
    TextEncoding m_encoding = TextEncoding::Utf8;
    LineBreak m_lineBreak = LineBreak::LF;
    std::array<int, BookmarkCount> m_bookmarks;
    int m_updateDepth = 0;
    int m_batchDepth = 0;
    std::optional<TextChange> m_change;
    bool m_reportedModified = false;
    bool m_byteOrderMark = false;
    bool m_readOnly = false;
    int m_maxLength = TextBuffer::MaxLength;

    // Lines that end otherwise than m_lineBreak, by line.
    std::vector<LineEndException> m_lineEnds;
    std::array<int, LineEndKinds> m_lineEndCounts{};
    // The bytes the characters take in UTF-8 beyond one each.
    qint64 m_extraBytes = 0;
};

// Offset in text that uses "\n" for a position counted in the same text
// written with CRLF (each line break counting two). Generated text counts that
// way; the editor counts a line break once.
int lfOffsetFromCrlf(const QString &crlfText, int crlfOffset);

} // namespace qv
