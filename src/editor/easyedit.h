#pragma once
// The editor control: shows one text source with a gutter of line numbers,
// offers the caret and selection in character positions (a line break counts
// one), block indent, go to line, bookmarks, a pop-up list at the caret and
// the events the main window binds. Keys that are shortcuts of the window's
// commands are left to those commands, and do nothing while the command is
// disabled.
//
// The caret and the selection, and how keys move them, are a CaretModel;
// the control maps keys and clicks onto it and answers its questions about
// rows. The view lays out only what it shows: the lines in view, and of a
// line too long to lay out whole the columns in view and a margin around
// them (LineLayouts). Its work is split by job: easyedit.cpp (the control's
// settings, the caret and the edits), easyeditpaint.cpp (geometry,
// scrolling and painting), easyeditinput.cpp (keys), easyeditmouse.cpp
// (mouse, drag and drop, input methods), easyeditpopup.cpp (the pop-up
// list).
#include "editor/caretmodel.h"
#include "editor/rowindex.h"
#include "editor/tabstops.h"
#include "text/undohistory.h"

#include <QAbstractScrollArea>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QBasicTimer>
#include <QPoint>
#include <QStringList>

#include <memory>
#include <utility>

class QListWidget;
class QMimeData;
class QTextLayout;

namespace qv {

namespace highlight { class TCustomEasyParser; }
class TEasyEditSource;
class EditorHighlighter;
class LineLayouts;
struct TextChange;

class TEasyEdit : public QAbstractScrollArea
{
    Q_OBJECT
public:
    explicit TEasyEdit(QWidget *parent = nullptr);
    ~TEasyEdit() override;

    // The editor shows source; it does not own it. A fresh editor shows a
    // source of its own.
    void setSource(TEasyEditSource *source);
    TEasyEditSource *source() const { return m_source; }

    // The parser that colours the text; nullptr shows plain text. The parser
    // must outlive the binding (or be replaced first).
    void setParser(highlight::TCustomEasyParser *parser);
    highlight::TCustomEasyParser *parser() const;
    // Re-reads the parser's styles and colours the text again.
    void refreshHighlighting();
    EditorHighlighter *highlighter() const { return m_highlighter; }

    // Caret and selection. Lines and columns count from 0.
    int caretLine() const;
    int caretColumn() const;
    int caretPosition() const;
    void setCaretPosition(int position);
    void setCaretLineColumn(int line, int column);
    int selectionStart() const;
    int selectionLength() const;
    // Selects length characters from start; the caret ends at the far end.
    void setSelection(int start, int length);
    bool hasSelection() const;
    QString selectedText() const; // line breaks as "\n"
    // Replaces the selection (or inserts at the caret) as one undo step. CRLF
    // in text becomes the document's line break. Leaves the insertion selected
    // when selectInserted, else the caret after it.
    void replaceSelection(const QString &text, bool selectInserted = false);

    bool canPaste() const;
    QString text() const;
    int textLength() const;

    // The clipboard and undo as the window's commands call them. The
    // clipboard carries the selected characters as they stand.
    void cut();
    void copy();
    void paste();
    void undo();
    void redo();
    void selectAll();

    bool isReadOnly() const { return m_readOnly; }
    void setReadOnly(bool on);
    // Typing replaces the character after the caret (the Insert key toggles).
    bool overwriteMode() const { return m_overwrite; }
    void setOverwriteMode(bool on);

    // Where things are, in the viewport's coordinates: the caret's
    // rectangle, the caret's rectangle were it at position, and the
    // position nearest a point.
    QRect caretRect() const { return positionRect(caretPosition()); }
    QRect positionRect(int position) const;
    int positionAt(const QPoint &point) const;
    // Scrolls the least that brings the caret into view, or its line to the
    // middle of the view.
    void ensureCursorVisible();
    void centerCursor();

    // Blank pixels between the gutter and the text.
    static constexpr int TextMargin = 4;

    const TabStops &tabStops() const { return m_tabStops; }
    void setTabStops(const TabStops &stops);

    // Moves the caret to the start of line (0-based), clamped to the text.
    void gotoLine(int line);

    int blockIndent() const { return m_blockIndent; }
    void setBlockIndent(int columns);
    // Indents or unindents every line touched by the selection by blockIndent
    // blanks, as one undo step; the lines stay selected.
    void blockIndentSelection();
    void blockUnindentSelection();

    bool wordWrap() const;
    void setWordWrap(bool on);

    bool lineNumbersVisible() const { return m_lineNumbersVisible; }
    void setLineNumbersVisible(bool on);
    // Number shown for the first line (the documents show 0).
    int lineNumberStart() const { return m_lineNumberStart; }
    void setLineNumberStart(int first);
    int gutterWidth() const { return m_gutterWidth; }
    void setGutterWidth(int pixels);
    // The gutter: a strip of gutterWidth pixels in the window colour at the
    // left, where bookmarks show. Off, the line numbers (when visible) stand
    // alone in the text's colours.
    bool paintGutter() const { return m_paintGutter; }
    void setPaintGutter(bool on);
    // Line numbers painted on the gutter (widening it as they need), or in a
    // column of their own between the gutter and the text.
    bool lineNumbersOnGutter() const { return m_lineNumbersOnGutter; }
    void setLineNumbersOnGutter(bool on);
    // A line down the text at the right margin, column characters from the
    // left edge of the text.
    bool paintMargin() const { return m_paintMargin; }
    int marginColumn() const { return m_marginColumn; }
    void setRightMargin(bool paint, int column);
    // Whether the Tab key types a tab (true) or moves the focus.
    bool wantTabs() const { return m_wantTabs; }
    void setWantTabs(bool on) { m_wantTabs = on; }

    // Follow the shared settings (EasyEditSettings()): applied at once and
    // after every change notified there.
    void setUseGlobalSettings(bool on);
    bool useGlobalSettings() const { return m_useGlobalSettings; }
    // Enter starts the new line with the blanks and tabs that began the old one.
    void setAutoIndent(bool on) { m_autoIndent = on; }
    bool autoIndent() const { return m_autoIndent; }
    void setHighlightUrls(bool on);
    // Tab: a tab character (useTab), or blanks up to the next tab stop; with
    // smartTab, up to where the next word starts in the line above when
    // there is one beyond the caret.
    void setTabKeyOptions(bool useTab, bool smartTab) { m_useTab = useTab; m_smartTab = smartTab; }
    // Backspace in the blanks that begin a line goes back to the indent of
    // the nearest line above that is indented less.
    void setBackUnindents(bool on) { m_backUnindents = on; }
    // Tabs, blanks and line ends shown as marks.
    void setPaintFormattingMarks(bool on);
    bool paintFormattingMarks() const { return m_paintFormattingMarks; }
    // With the caret beside a bracket, it and the bracket that pairs with it
    // shown marked.
    void setHighlightBrackets(bool on);
    bool highlightBrackets() const { return m_highlightBrackets; }
    // The positions of the pair marked now, in order; none when no pair is.
    QList<int> markedBrackets() const;
    // A double click selects the whole line instead of the word.
    void setDblClickLine(bool on) { m_dblClickLine = on; }
    // A right click outside the selection moves the caret there first.
    void setMoveOnRightClick(bool on) { m_moveOnRightClick = on; }
    // A jump to a bookmark brings its line to the middle of the view (else
    // just into view).
    void setCenterOnBookmark(bool on) { m_centerOnBookmark = on; }
    // Pressing in the selection and moving drags it away; off, that starts a
    // new selection.
    void setEnableDragging(bool on) { m_enableDragging = on; }
    // In overwrite mode the caret covers a character; off, it stays thin.
    void setOverwriteCaret(bool on);

    // Where text the user selects goes, for a middle click to paste: the
    // system's primary selection, where it has one. (Tests on a platform
    // without one use the clipboard.)
    void setPrimarySelectionMode(QClipboard::Mode mode) { m_primaryMode = mode; }

    // Bookmarks of the source, at the caret's line. The gutter shows each
    // bookmark's number on its line.
    void toggleBookmark(int n);
    void gotoBookmark(int n);

    // Whether dragging the vertical scroll bar asks for a hint (scrollHint)
    // and shows it beside the mouse.
    bool showScrollHint() const { return m_showScrollHint; }
    void setShowScrollHint(bool on);

    // Shows a list of lines at the caret. Choosing one (Enter, double click)
    // raises beforeInsertPopup with the chosen line as text, inserts whatever
    // text is then, and raises afterInsertPopup.
    void showPopupList(const QStringList &lines);
    int popupSelectedIndex() const { return m_popupIndex; }
    QListWidget *popupList() const { return m_popup; }
    // Chooses entry index of the open pop-up list as the user would.
    void choosePopupEntry(int index);

    int firstVisibleLine() const;

    // Zoom for the session: the text shows points larger (smaller when
    // negative) than its font, kept within 4 to 72 points; the font as set
    // (the settings' size) stays what unzoomedFont() gives. Ctrl with the
    // mouse wheel zooms by a point per notch.
    int zoomStep() const { return m_zoomStep; }
    void setZoomStep(int points);
    QFont unzoomedFont() const { return m_unzoomedFont; }

signals:
    void keyDown(qv::TEasyEdit *editor, QKeyEvent *event);
    void keyUp(qv::TEasyEdit *editor, QKeyEvent *event);
    // A typed character (before it is inserted).
    void keyPressed(qv::TEasyEdit *editor, QChar key);
    // Caret moved or selection changed.
    void caretOrSelectionChanged(qv::TEasyEdit *editor);
    // The text of the source changed.
    void sourceChanged(qv::TEasyEdit *editor);
    // The editor lost the focus.
    void exitEditor(qv::TEasyEdit *editor);
    // While the vertical scroll bar is dragged: the hint for the line that
    // comes to the top.
    void scrollHint(qv::TEasyEdit *editor, int topLine, QString *hint);
    void popupDropped(qv::TEasyEdit *editor);
    void beforeInsertPopup(qv::TEasyEdit *editor, QString *text);
    void afterInsertPopup(qv::TEasyEdit *editor);

protected:
    bool event(QEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;
    void inputMethodEvent(QInputMethodEvent *e) override;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    void focusInEvent(QFocusEvent *e) override;
    void focusOutEvent(QFocusEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    void paintEvent(QPaintEvent *e) override;
    void scrollContentsBy(int dx, int dy) override;
    void timerEvent(QTimerEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;
    void contextMenuEvent(QContextMenuEvent *e) override;
    void dragEnterEvent(QDragEnterEvent *e) override;
    void dragMoveEvent(QDragMoveEvent *e) override;
    void dragLeaveEvent(QDragLeaveEvent *e) override;
    void dropEvent(QDropEvent *e) override;
    bool eventFilter(QObject *watched, QEvent *e) override;

private:
    friend class GutterArea;
    // --- the source and the caret (easyedit.cpp)
    void connectSource();
    void onTextEdited(const TextChange &change);
    // Moves the caret (and the anchor unless keepAnchor), telling who listens.
    void moveCaret(int position, bool keepAnchor = false);
    // A move ends the run of typing before it, unless it is the caret going
    // after what the edit just made put in (typing over a selection made
    // backwards, say).
    enum class TypingRun { Ends, GoesOn };
    void setCaretAndAnchor(int anchor, int position, TypingRun typing = TypingRun::Ends);
    // Repaints and tells who listens after the caret or the anchor moved
    // from where they were.
    void caretMoved(int oldAnchor, int oldPosition, TypingRun typing = TypingRun::Ends);
    // Replaces from..to by text and puts the caret after it: a step of its
    // own unless grouping says it continues typing.
    void editRange(int from, int to, const QString &text, UndoGrouping grouping = UndoGrouping::OwnStep);
    void typeText(const QString &text);
    void deleteBack(bool word);
    void deleteForward(bool word);
    void indentLines(bool indent);
    bool selectionSpansLines() const;
    bool typeTab();
    bool backUnindent();
    void insertNewLine();
    QMimeData *createMimeDataFromSelection() const;
    void insertFromMimeData(const QMimeData *data);
    void updateBracketHighlight();
    void applyFont();
    // A font set from outside becomes the unzoomed one, and the zoom goes
    // on top of it.
    void fontChanged();

    // --- geometry, scrolling, painting (easyeditpaint.cpp)
    int lineHeight() const { return m_lineHeight; }
    int visibleLines() const; // rows that fit wholly
    int lastVisibleLine() const;
    // The rows line takes (more than one only with word wrap).
    int rowsOf(int line) const;
    // A row of a line; without word wrap every line is one row.
    struct RowPlace
    {
        int line = 0;
        int row = 0;
    };
    RowPlace rowsAway(RowPlace from, int rows) const;
    int rowOfCaret() const;
    // The row of the whole text at the top of the view (the line without
    // word wrap): the vertical scroll bar's value.
    int topRow() const;
    void resetRowIndex();
    RowIndex::Estimate rowEstimate() const;
    // The rows of a line whose top is at top that the view shows.
    std::pair<int, int> rowsInView(int top) const;
    void scrollToRow(RowPlace top);
    // The top of line in the viewport; lines above the view are negative.
    int lineTop(int line) const;
    // The line at a height in the viewport, and the row of it there.
    int lineAtY(int y, int *row = nullptr) const;
    QPointF columnPoint(int line, int column) const;
    int xOffset() const;
    void updateScrollBars();
    void updateHorizontalRange();
    void setHorizontalMaximum(int maximum);
    // Colours the lines in view, keeps their layouts and sets the horizontal
    // range from them; every paint starts with it.
    void prepareView();
    // The same, run before the next paint: a horizontal range that changes
    // then is painted with the text, not in a second pass after it.
    void prepareViewBeforePaint();
    void scrollToLine(int line);
    void repaintLines(int first, int last);
    void repaintCaretLine();
    void paintLine(QPainter &painter, int line, int top, const QRect &clip);
    void paintCaret(QPainter &painter);
    // What an input method composes, laid out with its formats.
    std::unique_ptr<QTextLayout> preeditLayout() const;
    void restartBlink();
    void paintGutter(QPaintEvent *e);
    int gutterAreaWidth() const;
    // The width of the gutter strip and of the line numbers' own column.
    int gutterStripWidth() const { return m_paintGutter ? m_gutterWidth : 0; }
    int lineNumbersWidth() const;
    void updateGutterGeometry();

    // --- input (easyeditinput.cpp: keys; easyeditmouse.cpp: mouse, drag and
    // drop, input methods)
    enum class CommandKey { None, Enabled, Disabled };
    // Whether e is the shortcut of one of the window's commands.
    CommandKey windowCommandKey(const QKeyEvent *e) const;
    bool moveKey(QKeyEvent *e);
    bool editKey(QKeyEvent *e);
    // The caret model's questions about rows, answered from the layouts.
    class CaretRowsOfView;
    int tabWidthColumns() const { return m_tabStops.interval(); }
    void startDrag();
    // The selection becomes the system's primary selection (where it has
    // one), which a middle click pastes at the click.
    void offerPrimarySelection();
    void pastePrimarySelection(int position);

    // --- the pop-up list (easyeditpopup.cpp)
    void closePopup();

    TEasyEditSource *m_source = nullptr;
    TEasyEditSource *m_ownSource = nullptr;
    EditorHighlighter *m_highlighter = nullptr;
    std::unique_ptr<LineLayouts> m_layouts;
    QWidget *m_gutter = nullptr;
    QListWidget *m_popup = nullptr;
    QMetaObject::Connection m_sourceChanged;
    QMetaObject::Connection m_textLoaded;
    QMetaObject::Connection m_textEdited;
    QPalette m_basePalette;
    TabStops m_tabStops{{4}};
    CaretModel m_caret;
    int m_lineHeight = 1;
    int m_zoomStep = 0;
    QFont m_unzoomedFont;
    bool m_zooming = false;
    int m_wheelZoom = 0;
    int m_firstLine = 0; // the line at the top of the view
    int m_firstRow = 0;  // and its row there, with word wrap
    // With word wrap, the rows of every line as far as they are known.
    mutable RowIndex m_rowIndex;
    bool m_settingTop = false; // the scroll bar follows the top, not the other way
    int m_bracket = -1;  // the bracket marked beside the caret, and its pair
    int m_bracketPair = -1;
    QString m_preedit; // what an input method is composing
    QList<QInputMethodEvent::Attribute> m_preeditAttributes; // its formats and its cursor
    QBasicTimer m_blink;
    bool m_caretShown = true;
    QBasicTimer m_dragScroll;
    QPoint m_pressPoint;
    bool m_dragPending = false;  // a press in the selection may start a drag
    bool m_droppedInside = false; // a drag of ours was dropped in this view
    bool m_selecting = false;    // the left button extends the selection
    int m_dropPosition = -1;     // where a drag over the view would drop
    bool m_readOnly = false;
    bool m_overwrite = false;
    bool m_wantTabs = true;
    bool m_wordWrap = false;
    int m_blockIndent = 4;
    int m_lineNumberStart = 0;
    int m_gutterWidth = 32;
    int m_popupIndex = -1;
    bool m_lineNumbersVisible = true;
    bool m_paintGutter = true;
    bool m_lineNumbersOnGutter = true;
    bool m_paintMargin = false;
    int m_marginColumn = 80;
    bool m_useGlobalSettings = false;
    bool m_autoIndent = true;
    bool m_useTab = true;
    bool m_smartTab = false;
    bool m_backUnindents = false;
    bool m_showScrollHint = true;
    bool m_paintFormattingMarks = false;
    bool m_highlightBrackets = false;
    bool m_dblClickLine = false;
    bool m_moveOnRightClick = false;
    bool m_centerOnBookmark = false;
    bool m_enableDragging = true;
    bool m_overwriteCaret = false;
    bool m_painting = false;
    bool m_viewPreparePending = false;
    QClipboard::Mode m_primaryMode = QClipboard::Selection;
    QMetaObject::Connection m_settingsChanged;
};

} // namespace qv
