/*
 * Carries out the editor control: a scroll area whose viewport shows a TEasyEditSource through
 * LineLayouts and EditorHighlighter, with a GutterArea for the line numbers and a CaretModel for
 * the caret and the selection. Edits go through the source's replaceRange and come back as
 * textEdited. onTextEdited then moves the layouts, the top line, the row index and the caret
 * before repainting. Caret changes go through setCaretAndAnchor into caretMoved, which repaints
 * what changed and refreshes the bracket marks. Font, zoom, tab and wrap settings each reset the
 * cached layouts or the row index they affect.
 */
#include "editor/easyedit.h"

#include "editor/bracketmatch.h"
#include "editor/easyeditaccessible.h"
#include "text/caretstops.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "editor/editorscrollbar.h"
#include "editor/fixedpitchfont.h"
#include "editor/linelayouts.h"
#include "text/textchange.h"
#include "platform/textcodec.h"

#include <algorithm>

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QScrollBar>
#include <QWheelEvent>
#include <QToolTip>
#include <QtMath>

namespace qv {

// The strip left of the text that shows the line numbers.
class GutterArea : public QWidget
{
public:
    explicit GutterArea(TEasyEdit *editor) : QWidget(editor), m_editor(editor)
    {
        // It paints all of itself: a line's repaint need not paint the
        // editor and the panels behind it first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }
    QSize sizeHint() const override { return QSize(m_editor->gutterAreaWidth(), 0); }

protected:
    // Painting goes back to the editor, which holds the source, the scroll position and the
    // settings the numbers depend on.
    void paintEvent(QPaintEvent *e) override { m_editor->paintGutter(e); }

private:
    TEasyEdit *m_editor;
};

TEasyEdit::TEasyEdit(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    // The highlighter is made before the layouts, which take it. The layouts start with no source
    // until setSource further down.
    m_highlighter = new EditorHighlighter(this);
    m_layouts = std::make_unique<LineLayouts>(nullptr, m_highlighter);
    setFont(fixedPitchFont(10));
    // applyFont runs here, before the gutter is created, to set the line height. The gutter and
    // the scroll bars are brought up to date later by setSource.
    applyFont();
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->setCursor(Qt::IBeamCursor);
    viewport()->setAutoFillBackground(false);
    // The viewport paints every pixel itself, so Qt need not clear it first.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setAcceptDrops(true);
    viewport()->setAcceptDrops(true);
    setVerticalScrollBar(new EditorScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new EditorScrollBar(Qt::Horizontal, this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // With word wrap off, the bar's value is the top line (see onTextEdited), so one step scrolls
    // one line.
    verticalScrollBar()->setSingleStep(1);

    m_gutter = new GutterArea(this);
    m_gutter->setObjectName(QStringLiteral("Gutter"));
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int position) {
        if (!m_showScrollHint)
            return;
        // The slider moves before the text scrolls: the line it is moving to
        // is the one its position counts.
        QString hint;
        // The hint is asked for through a string pointer that a receiver may fill; an empty string
        // shows no tooltip. The line is clamped to the text's lines.
        emit scrollHint(this, qBound(0, position, m_source->lineCount() - 1), &hint);
        if (!hint.isEmpty())
            QToolTip::showText(QCursor::pos(), hint, this);
    });

    m_highlighter->setPalette(palette());
    // The palette as first set is kept, so each rebuilt set of formats starts from it and not from
    // the previous parser's background.
    m_basePalette = palette();
    connect(m_highlighter, &EditorHighlighter::formatsRebuilt, this, [this] {
        // The parser's background, when it has one, is the text's background.
        QPalette p = m_basePalette;
        if (m_highlighter->defaultBackground().isValid())
            p.setColor(QPalette::Base, m_highlighter->defaultBackground());
        setPalette(p);
        // New formats make every cached layout stale.
        m_layouts->clear();
        viewport()->update();
    });
    connect(m_highlighter, &EditorHighlighter::linesColoured, this, [this](int first, int last) {
        m_layouts->coloursChanged(first, last);
        // A paint that asked for the colours draws them itself.
        if (!m_painting)
            repaintLines(first, last);
    });
    // The editor owns a source of its own and falls back to it whenever no other is set or the one
    // set is destroyed.
    m_ownSource = new TEasyEditSource(this);
    setSource(m_ownSource);
    EasyEditAccessible::follow(this);
}

TEasyEdit::~TEasyEdit()
{
    // The highlighter detaches from the source before the editor's members are destroyed.
    m_highlighter->setSource(nullptr);
}

void TEasyEdit::setSource(TEasyEditSource *source)
{
    // A null source means the editor's own one.
    if (!source)
        source = m_ownSource;
    if (source == m_source)
        return;
    // The highlighter is detached and the old source's connections are cut before the switch, so
    // no signal from the old source reaches this editor afterwards.
    m_highlighter->setSource(nullptr);
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_layouts->setSource(source);
    m_caret.setSource(source);
    // The scroll position, the row index and the bracket marks belong to the old text, so they
    // start over.
    m_firstLine = m_firstRow = 0;
    resetRowIndex();
    m_bracket = m_bracketPair = -1;
    connect(source, &TEasyEditSource::textChanged, this, [this] { emit sourceChanged(this); });
    connect(source, &TEasyEditSource::textEdited, this, &TEasyEdit::onTextEdited);
    // A newly loaded file starts at its top.
    connect(source, &TEasyEditSource::textLoaded, this, [this] {
        setCaretAndAnchor(0, 0);
        scrollToLine(0);
        horizontalScrollBar()->setValue(0);
    });
    connect(source, &QObject::destroyed, this, [this] {
        // The editor falls back only when the destroyed source is still the one it shows.
        if (m_source == sender())
            setSource(m_ownSource);
    });
    // The highlighter is attached last, after the layouts and the caret know the new source.
    m_highlighter->setSource(source);
    updateGutterGeometry();
    updateScrollBars();
    updateBracketHighlight();
    viewport()->update();
    emit caretOrSelectionChanged(this);
}

void TEasyEdit::onTextEdited(const TextChange &change)
{
    // The layouts follow first, so the repaints below read them already shifted.
    m_layouts->textEdited(change);
    // Lines added or taken away above the view move the top line with its
    // text, so the lines the user reads stay where they are.
    const bool linesMoved = change.linesAdded != change.linesRemoved;
    const bool topMoves = linesMoved && change.firstLine < m_firstLine;
    // A top line the change reached shows from its first row.
    const bool topTouched = linesMoved && change.firstLine <= m_firstLine
                            && m_firstLine <= change.firstLine + change.linesRemoved;
    if (topMoves)
        m_firstLine = qMax(m_firstLine, change.firstLine + change.linesRemoved) + change.linesAdded
                      - change.linesRemoved;
    if (m_wordWrap) {
        // With word wrap, the row index follows the change too, and a top line the change reached
        // loses its row offset.
        m_rowIndex.follow(change, rowEstimate());
        if (topTouched)
            m_firstRow = 0;
    }
    // The caret and the anchor shift as CaretModel::follow rules; moved decides whether listeners
    // hear of it.
    const bool moved = m_caret.follow(change);
    // A change in the line count, or any change under word wrap, can move every row below it, so
    // the whole view and the gutter repaint.
    if (linesMoved || m_wordWrap) {
        updateGutterGeometry();
        updateScrollBars();
        if (topMoves && !m_wordWrap) {
            m_settingTop = true;
            verticalScrollBar()->setValue(m_firstLine);
            m_settingTop = false;
            // The value is read back because the bar keeps it within its range.
            m_firstLine = verticalScrollBar()->value();
        }
        m_gutter->update();
        viewport()->update();
    } else {
        // A step of several edits (an unindent) may span lines it did not add.
        repaintLines(change.firstLine, change.firstLine + change.linesAdded);
    }
    EasyEditAccessible::textEdited(this, change);
    if (moved)
        emit caretOrSelectionChanged(this);
    updateBracketHighlight();
    prepareViewBeforePaint();
}

void TEasyEdit::setParser(highlight::TCustomEasyParser *parser)
{
    m_highlighter->setParser(parser);
}

highlight::TCustomEasyParser *TEasyEdit::parser() const
{
    return m_highlighter->parser();
}

void TEasyEdit::refreshHighlighting()
{
    m_highlighter->rehighlight();
    m_layouts->clear();
    viewport()->update();
}

void TEasyEdit::applyFont()
{
    // The line height is the font's height rounded up, and at least 1 pixel; for example, 15.2
    // gives 16.
    m_lineHeight = qMax(1, qCeil(QFontMetricsF(font()).height()));
    m_layouts->setLineHeight(m_lineHeight);
    m_layouts->setFont(font());
    // Row counts depend on the font, so the row index starts over.
    resetRowIndex();
    if (m_gutter) {
        updateGutterGeometry();
        updateScrollBars();
        viewport()->update();
    }
}

void TEasyEdit::fontChanged()
{
    // A font set from outside becomes the new unzoomed font. With a zoom in force, setZoomStep
    // applies the zoom again on top of that font and sets the font itself.
    if (!m_zooming) {
        m_unzoomedFont = font();
        if (m_zoomStep != 0) {
            setZoomStep(m_zoomStep);
            return;
        }
    }
    applyFont();
}

void TEasyEdit::setZoomStep(int points)
{
    constexpr qreal Smallest = 4;
    constexpr qreal Largest = 72;
    // In points, or in pixels for a font sized so.
    const bool inPoints = m_unzoomedFont.pointSizeF() > 0;
    // A font sized in pixels reports a pointSizeF of -1, so its pixelSize is the one zoomed.
    const qreal size = inPoints ? m_unzoomedFont.pointSizeF() : m_unzoomedFont.pixelSize();
    // The target stays between 4 and 72, or within the unzoomed size when that lies outside them.
    // For example, size 10 with points 70 gives 72 (a step of 62), and size 80 with points -100
    // gives 4.
    const qreal target = std::clamp(size + points, std::min(size, Smallest), std::max(size, Largest));
    // The stored step is the one actually applied, so later steps start from the clamped size.
    m_zoomStep = qRound(target - size);
    QFont zoomed = m_unzoomedFont;
    // A step of 0 sets the unzoomed font unchanged.
    if (m_zoomStep != 0 && inPoints)
        zoomed.setPointSizeF(target);
    else if (m_zoomStep != 0)
        zoomed.setPixelSize(qRound(target));
    // m_zooming tells fontChanged that this font is the zoom's, so the unzoomed font is not
    // replaced by it.
    m_zooming = true;
    setFont(zoomed);
    m_zooming = false;
}

void TEasyEdit::wheelEvent(QWheelEvent *e)
{
    if (!(e->modifiers() & Qt::ControlModifier)) {
        QAbstractScrollArea::wheelEvent(e);
        return;
    }
    // A notch is 120; a touchpad's small steps add up to one.
    m_wheelZoom += e->angleDelta().y();
    // For example, three touchpad deltas of 50 sum to 150: that is one notch, and 30 is kept
    // toward the next. Integer division rounds toward zero, so a sum of -150 gives -1 notch and
    // keeps -30.
    const int notches = m_wheelZoom / 120;
    m_wheelZoom -= notches * 120;
    if (notches != 0)
        setZoomStep(m_zoomStep + notches);
    e->accept();
}

// --- caret and selection

int TEasyEdit::caretLine() const { return m_source->lineColumnOf(m_caret.position()).line; }
int TEasyEdit::caretColumn() const { return m_source->lineColumnOf(m_caret.position()).column; }
int TEasyEdit::caretPosition() const { return m_caret.position(); }

void TEasyEdit::setCaretAndAnchor(int anchor, int position, TypingRun typing)
{
    const int oldAnchor = m_caret.anchor(), oldPosition = m_caret.position();
    // Only a real change of the anchor or the caret reaches caretMoved; place clamps both to the
    // text first.
    if (m_caret.place(anchor, position))
        caretMoved(oldAnchor, oldPosition, typing);
}

void TEasyEdit::caretMoved(int oldAnchor, int oldPosition, TypingRun typing)
{
    // The old line is found from the position as it was, before anything repaints.
    const int oldLine = m_source->lineColumnOf(oldPosition).line;
    const bool hadSelection = oldAnchor != oldPosition;
    // Typing carried on from elsewhere is a step of its own (the caret
    // follows its own typing through the source's changes, not from here).
    if (typing == TypingRun::Ends)
        m_source->closeTyping();
    // Selections repaint their lines; a caret move its old and new line.
    if (hadSelection || hasSelection()) {
        viewport()->update();
    } else {
        repaintLines(oldLine, oldLine);
        repaintCaretLine();
    }
    restartBlink();
    updateBracketHighlight();
    emit caretOrSelectionChanged(this);
}

void TEasyEdit::moveCaret(int position, bool keepAnchor)
{
    setCaretAndAnchor(keepAnchor ? m_caret.anchor() : position, position);
}

void TEasyEdit::setCaretPosition(int position)
{
    moveCaret(position);
}

void TEasyEdit::setCaretLineColumn(int line, int column)
{
    // An out-of-range line and column are clamped into the text. value_or(0) falls back to the
    // text's start when positionOf gives no position.
    const int clampedLine = qBound(0, line, m_source->lineCount() - 1);
    const int lineLength = m_source->lineLength(clampedLine);
    setCaretPosition(m_source->positionOf(clampedLine, qBound(0, column, lineLength)).value_or(0));
}

int TEasyEdit::selectionStart() const { return m_caret.selectionStart(); }
int TEasyEdit::selectionLength() const { return m_caret.selectionLength(); }

void TEasyEdit::setSelection(int start, int length)
{
    const int end = textLength();
    // Start and end are clamped separately. A negative length selects backward, with the anchor at
    // start and the caret before it.
    setCaretAndAnchor(qBound(0, start, end), qBound(0, start + length, end));
}

bool TEasyEdit::hasSelection() const { return m_caret.hasSelection(); }

QString TEasyEdit::selectedText() const
{
    return m_source->textRange(selectionStart(), selectionLength());
}

void TEasyEdit::replaceSelection(const QString &text, bool selectInserted)
{
    const int start = selectionStart();
    // The selection from before the edit goes to the source with the step, and undo hands a
    // selection back. A negative result means nothing was replaced, and the caret stays as it was.
    const int inserted = m_source->replaceRange(start, selectionLength(), text,
                                                {UndoGrouping::OwnStep, TextSelection{m_caret.anchor(), m_caret.position()}, selectInserted});
    if (inserted < 0)
        return;
    if (selectInserted)
        setSelection(start, inserted);
    else
        setCaretPosition(start + inserted);
    ensureCursorVisible();
}

void TEasyEdit::editRange(int from, int to, const QString &text, UndoGrouping grouping)
{
    if (m_readOnly)
        return;
    const int inserted = m_source->replaceRange(from, to - from, text, {grouping, TextSelection{m_caret.anchor(), m_caret.position()}});
    if (inserted < 0)
        return;
    // TypingRun::GoesOn leaves the source's typing open, so a run of typing is not closed by its
    // own caret moves.
    setCaretAndAnchor(from + inserted, from + inserted, TypingRun::GoesOn);
    ensureCursorVisible();
}

void TEasyEdit::typeText(const QString &text)
{
    int from = selectionStart(), to = from + selectionLength();
    // Overwrite replaces as many characters as are typed (whole: a pair of
    // surrogates or a letter with its marks), never a line's end.
    if (m_overwrite && from == to) {
        // For example, typing two characters in overwrite mode at "abc|de" takes "de", but at
        // "abc|d" it takes only "d", since the walk stops at the line's end.
        const int lineEnd = m_source->lineStart(caretLine()) + m_source->lineLength(caretLine());
        for (int n = characterCount(text); n > 0 && to < lineEnd; --n)
            to = nextCaretPosition(*m_source, to);
    }
    editRange(from, to, text, UndoGrouping::ContinuesTyping);
}

QMimeData *TEasyEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedText());
    return data;
}

void TEasyEdit::insertFromMimeData(const QMimeData *data)
{
    if (data && data->hasText())
        editRange(selectionStart(), selectionStart() + selectionLength(), normalizeLineBreaks(data->text()));
}

bool TEasyEdit::canPaste() const
{
    const QMimeData *data = QApplication::clipboard()->mimeData();
    return !m_readOnly && data && data->hasText();
}

void TEasyEdit::cut()
{
    if (!hasSelection() || m_readOnly)
        return;
    // The text goes to the clipboard before it is removed.
    copy();
    editRange(selectionStart(), selectionStart() + selectionLength(), QString());
}

void TEasyEdit::copy()
{
    if (hasSelection())
        QApplication::clipboard()->setMimeData(createMimeDataFromSelection());
}

void TEasyEdit::paste()
{
    if (!m_readOnly)
        insertFromMimeData(QApplication::clipboard()->mimeData());
}

void TEasyEdit::undo()
{
    if (m_readOnly)
        return;
    // Undo and redo return the selection to restore; when they return none, the caret stays where
    // it is.
    if (const auto selection = m_source->undo()) {
        setCaretAndAnchor(selection->anchor, selection->caret);
        ensureCursorVisible();
    }
}

void TEasyEdit::redo()
{
    if (m_readOnly)
        return;
    if (const auto selection = m_source->redo()) {
        setCaretAndAnchor(selection->anchor, selection->caret);
        ensureCursorVisible();
    }
}

void TEasyEdit::selectAll()
{
    setCaretAndAnchor(0, textLength());
    offerPrimarySelection();
}

void TEasyEdit::setReadOnly(bool on)
{
    m_readOnly = on;
    // A read-only editor also takes no input method text.
    setAttribute(Qt::WA_InputMethodEnabled, !on);
}

void TEasyEdit::setOverwriteMode(bool on)
{
    if (on == m_overwrite)
        return;
    m_overwrite = on;
    repaintCaretLine();
}

QString TEasyEdit::text() const { return m_source->text(); }
int TEasyEdit::textLength() const { return m_source->textLength(); }

void TEasyEdit::gotoLine(int line)
{
    setCaretLineColumn(line, 0);
    centerCursor();
}

void TEasyEdit::setBlockIndent(int columns)
{
    m_blockIndent = qMax(0, columns);
}

void TEasyEdit::blockIndentSelection() { indentLines(true); }
void TEasyEdit::blockUnindentSelection() { indentLines(false); }

void TEasyEdit::indentLines(bool indent)
{
    const int start = selectionStart(), end = start + selectionLength();
    const int first = m_source->lineColumnOf(start).line;
    const auto last = m_source->lineColumnOf(end);
    // A selection that ends at the start of a line does not take that line in.
    const int lastLine = hasSelection() && last.line != first && last.column == 0 ? last.line - 1 : last.line;
    // A block indent of 0 moves no line either way.
    const TextSelection before{m_caret.anchor(), m_caret.position()};
    if (m_blockIndent > 0 && indent)
        m_source->indentLines(first, lastLine, m_blockIndent, before);
    else if (m_blockIndent > 0)
        m_source->unindentLines(first, lastLine, m_blockIndent, before);
    const int from = m_source->lineStart(first);
    setCaretAndAnchor(from, m_source->lineStart(lastLine) + m_source->lineLength(lastLine));
}

bool TEasyEdit::selectionSpansLines() const
{
    return hasSelection()
           && m_source->lineColumnOf(selectionStart()).line
                  != m_source->lineColumnOf(selectionStart() + selectionLength()).line;
}

bool TEasyEdit::wordWrap() const { return m_wordWrap; }

void TEasyEdit::setWordWrap(bool on)
{
    if (on == m_wordWrap)
        return;
    // Rows added or taken away above the caret would move it: a caret in
    // view stays in view.
    const bool caretShown = viewport()->rect().intersects(caretRect());
    m_wordWrap = on;
    setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    horizontalScrollBar()->setValue(0);
    // The wrap width is the viewport's width less a margin on each side, and at least 1; a width
    // of 0 is passed when wrapping is off.
    m_layouts->setWrapWidth(on ? qMax(1, viewport()->width() - 2 * TextMargin) : 0);
    // Rows change with the wrap, so the top row offset and the row index start over.
    m_firstRow = 0;
    resetRowIndex();
    updateScrollBars();
    if (caretShown)
        ensureCursorVisible();
    viewport()->update();
    m_gutter->update();
}

void TEasyEdit::setLineNumbersVisible(bool on)
{
    m_lineNumbersVisible = on;
    updateGutterGeometry();
}

void TEasyEdit::setLineNumberStart(int first)
{
    m_lineNumberStart = first;
    m_gutter->update();
}

void TEasyEdit::setGutterWidth(int pixels)
{
    m_gutterWidth = qMax(0, pixels);
    updateGutterGeometry();
}

void TEasyEdit::setPaintGutter(bool on)
{
    if (on == m_paintGutter)
        return;
    m_paintGutter = on;
    updateGutterGeometry();
    m_gutter->update();
}

void TEasyEdit::setLineNumbersOnGutter(bool on)
{
    if (on == m_lineNumbersOnGutter)
        return;
    m_lineNumbersOnGutter = on;
    updateGutterGeometry();
    m_gutter->update();
}

void TEasyEdit::setRightMargin(bool paint, int column)
{
    if (paint == m_paintMargin && column == m_marginColumn)
        return;
    m_paintMargin = paint;
    m_marginColumn = column;
    viewport()->update();
}

void TEasyEdit::setTabStops(const TabStops &stops)
{
    // Equal stops change nothing, so the layouts and the rows are kept.
    if (stops == m_tabStops)
        return;
    m_tabStops = stops;
    m_layouts->setTabStops(stops);
    resetRowIndex();
    viewport()->update();
}

void TEasyEdit::setUseGlobalSettings(bool on)
{
    if (on == m_useGlobalSettings)
        return;
    m_useGlobalSettings = on;
    // The old connection is cut first, so at most one link to the shared settings exists. Turning
    // the option on applies the settings at once and again on each change.
    disconnect(m_settingsChanged);
    if (!on)
        return;
    m_settingsChanged = connect(&EasyEditSettings(), &TEasyEditSettings::changed, this,
                                [this] { EasyEditSettings().applyTo(this); });
    EasyEditSettings().applyTo(this);
}

void TEasyEdit::setHighlightUrls(bool on)
{
    m_highlighter->setHighlightUrls(on);
}

void TEasyEdit::setPaintFormattingMarks(bool on)
{
    if (on == m_paintFormattingMarks)
        return;
    m_paintFormattingMarks = on;
    m_layouts->setFormattingMarks(on);
    viewport()->update();
}

void TEasyEdit::setHighlightBrackets(bool on)
{
    if (on == m_highlightBrackets)
        return;
    m_highlightBrackets = on;
    updateBracketHighlight();
}

void TEasyEdit::updateBracketHighlight()
{
    int bracket = -1, match = -1;
    if (m_highlightBrackets) {
        bracket = bracketBeside(*m_source, m_caret.position());
        if (bracket >= 0)
            match = matchingBracket(*m_source, bracket);
    }
    // A bracket with no partner within reach is not marked.
    if (match < 0)
        bracket = -1;
    // Most caret moves pass no bracket: they leave the view alone.
    if (bracket == m_bracket && match == m_bracketPair)
        return;
    // The lines of both the old pair and the new pair repaint, so old marks vanish and new ones
    // appear; entries of -1 are skipped.
    for (const int at : {m_bracket, m_bracketPair, bracket, match}) {
        if (at >= 0) {
            const int line = m_source->lineColumnOf(at).line;
            repaintLines(line, line);
        }
    }
    m_bracket = bracket;
    m_bracketPair = match;
}

QList<int> TEasyEdit::markedBrackets() const
{
    if (m_bracket < 0)
        return {};
    // The pair is ordered by position, whichever of the two brackets the caret stands beside.
    return {qMin(m_bracket, m_bracketPair), qMax(m_bracket, m_bracketPair)};
}

void TEasyEdit::toggleBookmark(int n)
{
    m_source->toggleBookmark(n, caretLine());
    m_gutter->update();
}

void TEasyEdit::setShowScrollHint(bool on)
{
    m_showScrollHint = on;
}

void TEasyEdit::gotoBookmark(int n)
{
    const int line = m_source->bookmarkLine(n);
    // A negative line means bookmark n is not set.
    if (line < 0)
        return;
    setCaretLineColumn(line, 0);
    if (m_centerOnBookmark)
        centerCursor();
    else
        ensureCursorVisible();
}

int TEasyEdit::firstVisibleLine() const
{
    return m_firstLine;
}

void TEasyEdit::setOverwriteCaret(bool on)
{
    if (on == m_overwriteCaret)
        return;
    m_overwriteCaret = on;
    repaintCaretLine();
}

} // namespace qv
