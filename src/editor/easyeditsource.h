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
#include "editor/lineends.h"
#include "editor/textchange.h"
#include "platform/textcodec.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTextCursor>
#include <QTimer>
#include <array>
#include <optional>
#include <vector>

class QTextBlock;
class QTextDocument;

namespace qv {

class TEasyEditSource : public QObject
{
    Q_OBJECT
public:
    static constexpr int BookmarkCount = 10;

    explicit TEasyEditSource(QObject *parent = nullptr);
    ~TEasyEditSource() override;

    QTextDocument *document() const { return m_document; }

    // The whole text with "\n" line breaks, exactly as typed (no character is
    // replaced, unlike QTextDocument::toPlainText); while a file loads, the
    // part still waiting included (nothing is inserted for it).
    QString text() const;
    // Replaces the text as one undoable step and marks the source modified.
    void setText(const QString &text);
    // Loads text as the unmodified content of a file: clears undo history and
    // bookmarks, adopts the encoding, the style of line ends and the ends of
    // the lines that differ. A long text goes in by slices of whole lines
    // from a zero-timer after the first one, so the first page shows at once
    // and the window keeps responding; meanwhile the source is loading
    // (editors show it read-only; lineCount and textLength count what is in
    // so far, fileSize and text the whole). setText completes the load first.
    void loadDecoded(const DocumentText &decoded);
    bool isLoading() const { return m_pendingPos >= 0; }
    // Inserts whatever is still pending at once.
    void finishLoading();
    // Characters of the first loading slice; later slices insert such
    // portions until LoadSliceMilliseconds have passed.
    static constexpr int LoadSliceChars = 32 * 1024;
    static constexpr int LoadSliceMilliseconds = 10;

    int lineCount() const;
    // The lines the text will have once loaded (lineCount when not loading).
    int expectedLineCount() const;
    QString lineText(int line) const;

    // What a view reads of the text. These, lineCount, textLength,
    // lineColumnOf and positionOf, and the signal textEdited are all a view
    // and the colouring use: none of them finishes a load, and none costs
    // more than the text it returns plus finding its line.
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
    int textLength() const;
    // The document's name: a full path, or "Untitled..." for a new document.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name);
    bool isUntitled() const;

    bool modified() const;
    void setModified(bool modified);

    // How the file was read and will be written. A new source is UTF-8 with LF.
    TextEncoding encoding() const { return m_encoding; }
    void setEncoding(TextEncoding encoding) { m_encoding = encoding; }
    LineBreak lineBreak() const { return m_lineBreak; }
    void setLineBreak(LineBreak lineBreak) { m_lineBreak = lineBreak; }
    // How line (from 0) ends in the file; the last line's end is never written.
    LineEnd lineEnd(int line) const;
    // The bytes a save writes now, in the given encoding (default: the
    // source's); lossless tells whether every character had bytes there
    // (those that have none are written '?').
    QByteArray encodedText() const { return encodedText(m_encoding); }
    QByteArray encodedText(TextEncoding encoding, bool *lossless = nullptr) const;
    // Their number, kept up to date with every change at no more cost than
    // the change itself; a loading source counts the part still waiting.
    qint64 fileSize() const;

    // Undo. Edits between beginUpdate and endUpdate undo as one step
    // (beginUpdate finishes a load); consecutive typing is grouped by the
    // document itself.
    bool canUndo() const;
    bool canRedo() const;
    // Each returns where a view's caret goes: the end of the text the step
    // put back (or where it took text away); -1 when there was nothing to do.
    int undo();
    int redo();
    void beginUpdate();
    void endUpdate();

    // Bookmarks 0..9 mark a line and move with edits above them.
    // bookmarkLine is -1 for a bookmark that is not set.
    void setBookmark(int n, int line);
    void clearBookmark(int n);
    bool hasBookmark(int n) const;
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
    // text as one undo step, CRLF in text becoming a line break; returns the
    // length of what went in.
    int replaceRange(int start, int length, const QString &text);
    // Puts columns blanks before every line from firstLine to lastLine that
    // is not empty, as one undo step.
    void indentLines(int firstLine, int lastLine, int columns);
    // Takes up to columns leading blanks (or else one leading tab) from every
    // line from firstLine to lastLine, as one undo step.
    void unindentLines(int firstLine, int lastLine, int columns);

    // The name of a new document: "Untitled", or "Untitled (n)" with the
    // first n from 1 that no name in use takes (compared without case).
    static QString untitledName(const QStringList &namesInUse);

signals:
    void fileNameChanged(const QString &name);
    void modifiedChanged(bool modified);
    // Any change of the text.
    void textChanged();
    // Sent after every change of the text (an edit, undo or redo, a slice of
    // a loading file, a reset), before textChanged, once the source answers
    // for the new text.
    void textEdited(const qv::TextChange &change);
    void loadingChanged(bool loading);
    // A file's text replaced the former text (its first slice, for a long file).
    void textLoaded();

private:
    // Who changes the document: an edit, the loader appending a slice of the
    // pending text (whose line ends are known already), or a reset.
    enum class Change { Edit, Append, Reset };

    // The text in the document (the part of a loading file that is in).
    QString documentText() const;
    void loadSlice();
    void appendPending(qsizetype count);
    void endLoading();
    void onContentsChange(int position, int removed, int added);
    void dropLineEnds(int firstLine, int removedBreaks, int addedBreaks);
    void setLineEnds(std::vector<LineEndException> ends);
    void recountExtraBytes(const QTextBlock &first, const QTextBlock &last);
    void setExtraBytes(QTextBlock block, qint64 extra);

    QTextDocument *m_document;
    QString m_pending;
    qsizetype m_pendingPos = -1;
    int m_expectedLines = 0;
    bool m_appending = false;
    bool m_loadAnnounced = false;
    bool m_editedWhileLoading = false;
    Change m_change = Change::Edit;
    QTimer *m_loadTimer;
    QString m_fileName;
    TextEncoding m_encoding = TextEncoding::Utf8;
    LineBreak m_lineBreak = LineBreak::LF;
    std::array<QTextCursor, BookmarkCount> m_bookmarks;
    int m_updateDepth = 0;
    QTextCursor m_updateCursor;

    // Lines that end otherwise than m_lineBreak, by line; the lines still
    // pending are counted in.
    std::vector<LineEndException> m_lineEnds;
    std::array<int, LineEndKinds> m_lineEndCounts{};
    // The bytes the characters take in UTF-8 beyond one each: the sum over
    // the blocks, each block holding its own share; and the same for the
    // pending text, with its characters (line breaks apart) and breaks.
    qint64 m_extraBytes = 0;
    qint64 m_pendingExtraBytes = 0;
    qint64 m_pendingChars = 0;
    qint64 m_pendingBreaks = 0;
    // The document as the last change left it.
    int m_blockCount = 1;
    int m_textLength = 0;
};

// Offset in text that uses "\n" for a position counted in the same text
// written with CRLF (each line break counting two). Generated text counts that
// way; the editor counts a line break once.
int lfOffsetFromCrlf(const QString &crlfText, int crlfOffset);

} // namespace qv
