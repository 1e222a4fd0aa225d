#include "editor/easyedit.h"

#include "editor/bracketmatch.h"
#include "editor/easyeditsettings.h"
#include "editor/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "platform/textcodec.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QSizeGrip>
#include <QHash>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QToolTip>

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
    void paintEvent(QPaintEvent *e) override { m_editor->paintGutter(e); }

private:
    TEasyEdit *m_editor;
};

TEasyEdit::TEasyEdit(QWidget *parent)
    : QPlainTextEdit(parent)
{
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSize(10);
    setFont(font);
    setLineWrapMode(QPlainTextEdit::NoWrap);
    setTabStopDistance(fontMetrics().horizontalAdvance(QLatin1Char(' ')) * 4);

    m_gutter = new GutterArea(this);
    m_gutter->setObjectName(QStringLiteral("Gutter"));
    connect(this, &QPlainTextEdit::updateRequest, this, &TEasyEdit::updateGutterArea);
    connect(this, &QPlainTextEdit::blockCountChanged, this, [this] { updateGutterGeometry(); });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] {
        updateBracketHighlight();
        emit caretOrSelectionChanged(this);
    });
    // A bracket typed or deleted elsewhere may change the pair at the caret.
    connect(this, &QPlainTextEdit::textChanged, this, [this] { updateBracketHighlight(); });
    connect(this, &QPlainTextEdit::selectionChanged, this, [this] { emit caretOrSelectionChanged(this); });
    connect(verticalScrollBar(), &QScrollBar::sliderMoved, this, [this](int position) {
        if (!m_showScrollHint)
            return;
        // The slider moves before the text scrolls: the line it is moving to
        // is the one its position counts (in lines as laid out).
        const int topLine = document()->findBlockByLineNumber(position).blockNumber();
        QString hint;
        emit scrollHint(this, qMax(0, topLine), &hint);
        if (!hint.isEmpty())
            QToolTip::showText(QCursor::pos(), hint, this);
    });

    m_highlighter = new EditorHighlighter(this);
    m_highlighter->setPalette(palette());
    m_basePalette = palette();
    connect(m_highlighter, &EditorHighlighter::formatsRebuilt, this, [this] {
        // The parser's background, when it has one, is the text's background.
        QPalette p = m_basePalette;
        if (m_highlighter->defaultBackground().isValid())
            p.setColor(QPalette::Base, m_highlighter->defaultBackground());
        setPalette(p);
    });
    m_ownSource = new TEasyEditSource(this);
    setSource(m_ownSource);
}

TEasyEdit::~TEasyEdit()
{
    // The highlighter holds formats in the source's document, which may
    // outlive this editor; take them off before the editor goes.
    m_highlighter->setDocument(nullptr);
}

void TEasyEdit::setSource(TEasyEditSource *source)
{
    if (!source)
        source = m_ownSource;
    if (source == m_source)
        return;
    m_highlighter->setDocument(nullptr);
    disconnect(m_sourceChanged);
    m_source = source;
    // The tab width lies in the document's text option: carry it over.
    const qreal tabDistance = tabStopDistance();
    setDocument(source->document());
    setTabStopDistance(tabDistance);
    applyFormattingMarks();
    m_bracketsShown = true; // any marks belong to the document shown before
    updateBracketHighlight();
    // The widget's font reaches a document only when the font changes; one
    // made elsewhere would keep the application's font.
    source->document()->setDefaultFont(font());
    m_sourceChanged = connect(source, &TEasyEditSource::textChanged, this, [this] { emit sourceChanged(this); });
    disconnect(m_loadingChanged);
    m_loadingChanged = connect(source, &TEasyEditSource::loadingChanged, this, [this](bool loading) { setReadOnly(loading); });
    // The view's caret sat where the text went in and moved along with it; a
    // newly loaded file starts at its top.
    disconnect(m_textLoaded);
    m_textLoaded = connect(source, &TEasyEditSource::textLoaded, this, [this] { moveCursor(QTextCursor::Start); });
    setReadOnly(source->isLoading());
    m_highlighter->setDocument(source->document());
    updateGutterGeometry();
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
    viewport()->update();
}

int TEasyEdit::caretLine() const { return textCursor().blockNumber(); }
int TEasyEdit::caretColumn() const { return textCursor().positionInBlock(); }
int TEasyEdit::caretPosition() const { return textCursor().position(); }

void TEasyEdit::setCaretPosition(int position)
{
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, position, textLength()));
    setTextCursor(cursor);
}

void TEasyEdit::setCaretLineColumn(int line, int column)
{
    const int clampedLine = qBound(0, line, m_source->lineCount() - 1);
    const int lineLength = int(m_source->lineText(clampedLine).size());
    setCaretPosition(m_source->positionOf(clampedLine, qBound(0, column, lineLength)).value_or(0));
}

int TEasyEdit::selectionStart() const { return textCursor().selectionStart(); }

int TEasyEdit::selectionLength() const
{
    const QTextCursor cursor = textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void TEasyEdit::setSelection(int start, int length)
{
    const int end = textLength();
    QTextCursor cursor = textCursor();
    cursor.setPosition(qBound(0, start, end));
    cursor.setPosition(qBound(0, start + length, end), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

QMimeData *TEasyEdit::createMimeDataFromSelection() const
{
    auto *data = new QMimeData;
    data->setText(selectedText());
    return data;
}

bool TEasyEdit::hasSelection() const { return textCursor().hasSelection(); }

QString TEasyEdit::selectedText() const
{
    QString text = textCursor().selectedText();
    text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    return text;
}

void TEasyEdit::replaceSelection(const QString &text, bool selectInserted)
{
    const int start = selectionStart();
    const int inserted = m_source->replaceRange(start, selectionLength(), text);
    if (selectInserted)
        setSelection(start, inserted);
    else
        setCaretPosition(start + inserted);
}

bool TEasyEdit::canPaste() const
{
    return QPlainTextEdit::canPaste();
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
    m_source->finishLoading();
    QTextCursor cursor = textCursor();
    QTextDocument *doc = document();
    const QTextBlock first = doc->findBlock(cursor.selectionStart());
    QTextBlock last = doc->findBlock(cursor.selectionEnd());
    // A selection that ends at the start of a line does not take that line in.
    if (cursor.hasSelection() && last != first && cursor.selectionEnd() == last.position())
        last = last.previous();

    // A block indent of 0 moves no line either way.
    if (m_blockIndent > 0 && indent)
        m_source->indentLines(first.blockNumber(), last.blockNumber(), m_blockIndent);
    else if (m_blockIndent > 0)
        m_source->unindentLines(first.blockNumber(), last.blockNumber(), m_blockIndent);

    QTextCursor selection(doc);
    selection.setPosition(first.position());
    selection.setPosition(last.position() + last.length() - 1, QTextCursor::KeepAnchor);
    setTextCursor(selection);
}

bool TEasyEdit::wordWrap() const { return lineWrapMode() != QPlainTextEdit::NoWrap; }

void TEasyEdit::setWordWrap(bool on)
{
    setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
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

void TEasyEdit::setUseGlobalSettings(bool on)
{
    if (on == m_useGlobalSettings)
        return;
    m_useGlobalSettings = on;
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
    applyFormattingMarks();
}

void TEasyEdit::applyFormattingMarks()
{
    // Only the flags change: the option also holds the tab stops and wrap.
    QTextOption option = document()->defaultTextOption();
    const QTextOption::Flags marks = QTextOption::ShowTabsAndSpaces | QTextOption::ShowLineAndParagraphSeparators;
    const QTextOption::Flags flags = m_paintFormattingMarks ? option.flags() | marks : option.flags() & ~marks;
    if (flags == option.flags())
        return;
    option.setFlags(flags);
    document()->setDefaultTextOption(option);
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
        bracket = bracketBeside(document(), textCursor().position());
        if (bracket >= 0)
            match = matchingBracket(document(), bracket);
    }
    // Most caret moves pass no bracket: they leave the view alone.
    if (match < 0 && !m_bracketsShown)
        return;
    QList<QTextEdit::ExtraSelection> marks;
    if (match >= 0) {
        QColor colour = palette().color(QPalette::Highlight);
        colour.setAlpha(80);
        for (const int at : {bracket, match}) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = QTextCursor(document());
            mark.cursor.setPosition(at);
            mark.cursor.setPosition(at + 1, QTextCursor::KeepAnchor);
            mark.format.setBackground(colour);
            mark.format.setFontWeight(QFont::Bold);
            marks.append(mark);
        }
    }
    m_bracketsShown = !marks.isEmpty();
    setExtraSelections(marks);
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
    return firstVisibleBlock().blockNumber();
}

// --- gutter

int TEasyEdit::lineNumbersWidth() const
{
    if (!m_lineNumbersVisible)
        return 0;
    // While a file loads, its final line count sets the width: a gutter that
    // widened halfway would lay out every line loaded so far once more.
    const int lines = qMax(document()->blockCount(), m_source ? m_source->expectedLineCount() : 0);
    const int digits = QString::number(qMax(1, lines - 1 + m_lineNumberStart)).size();
    return 8 + fontMetrics().horizontalAdvance(QLatin1Char('9')) * digits;
}

int TEasyEdit::gutterAreaWidth() const
{
    const int strip = gutterStripWidth();
    const int numbers = lineNumbersWidth();
    if (m_paintGutter && m_lineNumbersOnGutter)
        return numbers > 0 ? qMax(strip, numbers) : strip;
    return strip + numbers;
}

void TEasyEdit::updateGutterGeometry()
{
    const int width = gutterAreaWidth();
    // Unchanged margins would still lay the scroll area out again, once per
    // block-count change: many times while a large file loads.
    if (viewportMargins().left() != width)
        setViewportMargins(width, 0, 0, 0);
    const QRect cr = contentsRect();
    m_gutter->setGeometry(QRect(cr.left(), cr.top(), width, cr.height()));
    m_gutter->setVisible(width > 0);
}

void TEasyEdit::updateGutterArea(const QRect &rect, int dy)
{
    // Unwrapped lines keep their places while their number does not change:
    // a keystroke or the caret's blink leaves the numbers beside them as
    // they are.
    const int lines = document()->blockCount();
    const bool numbersMoved = lines != m_gutterLines || wordWrap() || rect.contains(viewport()->rect());
    m_gutterLines = lines;
    if (dy)
        m_gutter->scroll(0, dy);
    else if (numbersMoved)
        m_gutter->update(0, rect.y(), m_gutter->width(), rect.height());
    if (rect.contains(viewport()->rect()))
        updateGutterGeometry();
}

void TEasyEdit::paintGutter(QPaintEvent *e)
{
    QPainter painter(m_gutter);
    // The gutter strip in the window colour; line numbers off the gutter
    // stand in a column of the text's colours.
    const bool ownColumn = !(m_paintGutter && m_lineNumbersOnGutter);
    const int strip = ownColumn ? gutterStripWidth() : m_gutter->width();
    painter.fillRect(e->rect(), palette().color(QPalette::Window));
    if (ownColumn)
        painter.fillRect(QRect(strip, e->rect().top(), m_gutter->width() - strip, e->rect().height()),
                         palette().color(QPalette::Base));
    const QColor numberColour = palette().color(ownColumn ? QPalette::Text : QPalette::WindowText);
    painter.setPen(numberColour);
    // Lines that carry a bookmark show its number in a box at the left end.
    QHash<int, int> bookmarks;
    for (int n = TEasyEditSource::BookmarkCount - 1; n >= 0; --n)
        if (m_source->hasBookmark(n))
            bookmarks.insert(m_source->bookmarkLine(n), n);
    QTextBlock block = firstVisibleBlock();
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int lineHeight = fontMetrics().height();
    const int markWidth = fontMetrics().horizontalAdvance(QLatin1Char('9')) + 4;
    while (block.isValid() && top <= e->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= e->rect().top()) {
            int numberLeft = 0;
            if (const auto mark = bookmarks.constFind(block.blockNumber()); mark != bookmarks.cend()) {
                const QRect box(1, top + 1, markWidth, lineHeight - 2);
                painter.fillRect(box, palette().color(QPalette::Highlight));
                painter.setPen(palette().color(QPalette::HighlightedText));
                painter.drawText(box, Qt::AlignCenter, QString::number(*mark));
                painter.setPen(numberColour);
                numberLeft = box.right() + 2;
            }
            if (m_lineNumbersVisible)
                painter.drawText(numberLeft, top, m_gutter->width() - 4 - numberLeft, lineHeight, Qt::AlignRight,
                                 QString::number(block.blockNumber() + m_lineNumberStart));
        }
        block = block.next();
        top = bottom;
    }
}

// --- events

TEasyEdit::CommandKey TEasyEdit::windowCommandKey(const QKeyEvent *e) const
{
    // Typing is never a command: spare every keystroke the look-up.
    const Qt::KeyboardModifiers commandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    if (!(e->modifiers() & commandModifiers) && !e->text().isEmpty() && e->text().at(0).isPrint())
        return CommandKey::None;
    const QKeySequence pressed(e->keyCombination());
    QWidget *top = window();
    if (!top || top == this)
        return CommandKey::None;
    QList<QAction *> actions = top->findChildren<QAction *>();
    actions += top->actions();
    CommandKey found = CommandKey::None;
    for (const QAction *action : std::as_const(actions)) {
        for (const QKeySequence &shortcut : action->shortcuts()) {
            if (shortcut.matches(pressed) != QKeySequence::ExactMatch)
                continue;
            if (action->isEnabled())
                return CommandKey::Enabled;
            found = CommandKey::Disabled;
        }
    }
    return found;
}

bool TEasyEdit::event(QEvent *e)
{
    // The text edit claims standard keys (undo, copy, paste, select all...)
    // before shortcuts are looked up; an enabled window command with that key
    // must run instead, so that the command's own rules apply.
    if (e->type() == QEvent::ShortcutOverride
        && windowCommandKey(static_cast<QKeyEvent *>(e)) == CommandKey::Enabled) {
        e->ignore();
        return true;
    }
    return QPlainTextEdit::event(e);
}

void TEasyEdit::keyPressEvent(QKeyEvent *e)
{
    // The key of a disabled command does what the command would: nothing
    // (Ctrl+Del would otherwise delete a word while Delete is disabled).
    if (windowCommandKey(e) == CommandKey::Disabled) {
        e->accept();
        return;
    }
    emit keyDown(this, e);
    if (!e->text().isEmpty() && e->text().at(0).isPrint())
        emit keyPressed(this, e->text().at(0));
    const bool plain = (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && !isReadOnly()) {
        if (e->key() == Qt::Key_Tab && wantTabs() && typeTab())
            return;
        if (e->key() == Qt::Key_Backspace && backUnindent())
            return;
    }
    const bool enter = (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter)
                       && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (enter && m_autoIndent && !isReadOnly()) {
        const QString line = textCursor().block().text();
        qsizetype indent = 0;
        while (indent < line.size() && (line.at(indent) == QLatin1Char(' ') || line.at(indent) == QLatin1Char('\t')))
            ++indent;
        // Not more than the caret's column: Enter inside the indent splits it.
        indent = qMin<qsizetype>(indent, textCursor().positionInBlock());
        QTextCursor cursor = textCursor();
        cursor.insertText(QLatin1Char('\n') + line.left(indent));
        setTextCursor(cursor);
        ensureCursorVisible();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

namespace {

// The column where position index of line shows, tabs taken to their stops.
int visualColumn(const QString &line, qsizetype index, int tabWidth)
{
    int column = 0;
    for (qsizetype i = 0; i < index && i < line.size(); ++i)
        column = line.at(i) == QLatin1Char('\t') ? (column / tabWidth + 1) * tabWidth : column + 1;
    return column;
}

bool isBlank(QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); }

// The column of the first word that starts beyond column in line, or -1.
int nextWordStart(const QString &line, int column, int tabWidth)
{
    int at = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const bool starts = !isBlank(line.at(i)) && (i == 0 || isBlank(line.at(i - 1)));
        if (starts && at > column)
            return at;
        at = line.at(i) == QLatin1Char('\t') ? (at / tabWidth + 1) * tabWidth : at + 1;
    }
    return -1;
}

// The blanks that begin line, as a column.
int indentColumn(const QString &line, int tabWidth)
{
    qsizetype i = 0;
    while (i < line.size() && isBlank(line.at(i)))
        ++i;
    return visualColumn(line, i, tabWidth);
}

} // namespace

int TEasyEdit::tabWidthColumns() const
{
    const qreal space = QFontMetricsF(document()->defaultFont()).horizontalAdvance(QLatin1Char(' '));
    return qMax(1, space > 0 ? qRound(tabStopDistance() / space) : 4);
}

bool TEasyEdit::typeTab()
{
    if (m_useTab)
        return false;
    const int tabWidth = tabWidthColumns();
    QTextCursor cursor = textCursor();
    const QTextBlock block = document()->findBlock(cursor.selectionStart());
    const int column = visualColumn(block.text(), cursor.selectionStart() - block.position(), tabWidth);
    int target = -1;
    if (m_smartTab) {
        for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
            if (above.text().trimmed().isEmpty())
                continue;
            target = nextWordStart(above.text(), column, tabWidth);
            break;
        }
    }
    if (target < 0)
        target = (column / tabWidth + 1) * tabWidth;
    cursor.insertText(QString(target - column, QLatin1Char(' ')));
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

bool TEasyEdit::backUnindent()
{
    QTextCursor cursor = textCursor();
    if (!m_backUnindents || cursor.hasSelection() || cursor.positionInBlock() == 0)
        return false;
    const QTextBlock block = cursor.block();
    const QString before = block.text().left(cursor.positionInBlock());
    // Only blanks before the caret, and spaces at that: tabs go one by one.
    if (before.count(QLatin1Char(' ')) != before.size())
        return false;
    const int tabWidth = tabWidthColumns();
    const int column = int(before.size());
    int target = 0;
    for (QTextBlock above = block.previous(); above.isValid(); above = above.previous()) {
        if (above.text().trimmed().isEmpty())
            continue;
        const int indent = indentColumn(above.text(), tabWidth);
        if (indent < column) {
            target = indent;
            break;
        }
    }
    cursor.setPosition(block.position() + target, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    setTextCursor(cursor);
    return true;
}

void TEasyEdit::keyReleaseEvent(QKeyEvent *e)
{
    emit keyUp(this, e);
    QPlainTextEdit::keyReleaseEvent(e);
}

void TEasyEdit::focusOutEvent(QFocusEvent *e)
{
    QPlainTextEdit::focusOutEvent(e);
    if (e->reason() != Qt::PopupFocusReason)
        emit exitEditor(this);
}

void TEasyEdit::resizeEvent(QResizeEvent *e)
{
    QPlainTextEdit::resizeEvent(e);
    updateGutterGeometry();
}

void TEasyEdit::setOverwriteCaret(bool on)
{
    if (on == m_overwriteCaret)
        return;
    m_overwriteCaret = on;
    viewport()->update(cursorRect().adjusted(-1, 0, fontMetrics().averageCharWidth() + 1, 0));
}

void TEasyEdit::mousePressEvent(QMouseEvent *e)
{
    const int at = cursorForPosition(e->position().toPoint()).position();
    const QTextCursor cursor = textCursor();
    const bool inSelection = cursor.hasSelection() && at >= cursor.selectionStart() && at < cursor.selectionEnd();
    if (e->button() == Qt::RightButton && m_moveOnRightClick && !inSelection)
        setCaretPosition(at);
    // The text edit starts a drag when the press lands in the selection;
    // without the selection the press starts a new one.
    if (e->button() == Qt::LeftButton && !m_enableDragging && inSelection && !(e->modifiers() & Qt::ShiftModifier)) {
        QTextCursor plain = cursor;
        plain.clearSelection();
        setTextCursor(plain);
    }
    QPlainTextEdit::mousePressEvent(e);
}

void TEasyEdit::mouseDoubleClickEvent(QMouseEvent *e)
{
    if (e->button() != Qt::LeftButton || !m_dblClickLine) {
        QPlainTextEdit::mouseDoubleClickEvent(e);
        return;
    }
    const QTextBlock line = cursorForPosition(e->position().toPoint()).block();
    setSelection(line.position(), line.length() - 1);
    e->accept();
}

void TEasyEdit::paintEvent(QPaintEvent *e)
{
    // Colour the lines about to be painted before the text is drawn. No line
    // is lower than one in the document's own font, so this counts them all.
    const QFontMetricsF metrics(document()->defaultFont());
    const qreal lineHeight = qMax<qreal>(1, metrics.height());
    m_highlighter->prepareVisible(firstVisibleLine(), int(viewport()->height() / lineHeight) + 2);
    // The text edit draws the caret over a whole character in overwrite mode.
    const bool thinCaret = overwriteMode() && !m_overwriteCaret;
    if (thinCaret) {
        const QSignalBlocker quiet(this);
        setOverwriteMode(false);
    }
    QPlainTextEdit::paintEvent(e);
    if (thinCaret) {
        const QSignalBlocker quiet(this);
        setOverwriteMode(true);
    }
    if (m_paintMargin) {
        const qreal x = contentOffset().x() + document()->documentMargin()
                        + m_marginColumn * metrics.horizontalAdvance(QLatin1Char(' '));
        if (x >= e->rect().left() - 1 && x <= e->rect().right() + 1) {
            QPainter painter(viewport());
            painter.setPen(palette().color(QPalette::Mid));
            painter.drawLine(QPointF(x, e->rect().top()), QPointF(x, e->rect().bottom() + 1));
        }
    }
}

// --- pop-up list

void TEasyEdit::showPopupList(const QStringList &lines)
{
    closePopup();
    m_popupIndex = -1;
    m_popup = new QListWidget(this);
    m_popup->setObjectName(QStringLiteral("EasyEditPopupList"));
    m_popup->setWindowFlags(Qt::Popup);
    // A window of its own takes no font from the editor by itself; lines
    // padded into columns need the editor's fixed pitch.
    m_popup->setFont(font());
    m_popup->addItems(lines);
    if (!lines.isEmpty())
        m_popup->setCurrentRow(0);
    // The user may make the list wider or taller by its corner.
    auto *grip = new QSizeGrip(m_popup);
    grip->setObjectName(QStringLiteral("EasyEditPopupGrip"));
    grip->resize(grip->sizeHint());
    m_popup->installEventFilter(this);
    connect(m_popup, &QListWidget::itemActivated, this, [this](QListWidgetItem *item) {
        choosePopupEntry(m_popup->row(item));
    });
    const QRect caret = cursorRect();
    m_popup->move(viewport()->mapToGlobal(caret.bottomLeft()));
    // As high as its lines need, up to about ten of them.
    const int rows = qBound(1, int(lines.size()), 10);
    const int height = rows * qMax(1, m_popup->sizeHintForRow(0)) + 2 * m_popup->frameWidth();
    m_popup->resize(qMax(240, m_popup->sizeHintForColumn(0) + 24), height);
    m_popup->show();
    m_popup->setFocus();
    emit popupDropped(this);
}

void TEasyEdit::choosePopupEntry(int index)
{
    if (!m_popup || index < 0 || index >= m_popup->count())
        return;
    m_popupIndex = index;
    QString text = m_popup->item(index)->text();
    closePopup();
    emit beforeInsertPopup(this, &text);
    if (!text.isEmpty())
        replaceSelection(text);
    emit afterInsertPopup(this);
}

void TEasyEdit::closePopup()
{
    if (!m_popup)
        return;
    QListWidget *popup = m_popup;
    m_popup = nullptr;
    popup->removeEventFilter(this);
    popup->hide();
    popup->deleteLater();
    setFocus();
}

bool TEasyEdit::eventFilter(QObject *watched, QEvent *e)
{
    if (watched == m_popup && e->type() == QEvent::Resize) {
        if (auto *grip = m_popup->findChild<QSizeGrip *>())
            grip->move(m_popup->width() - grip->width(), m_popup->height() - grip->height());
    }
    if (watched == m_popup && e->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(e);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            choosePopupEntry(m_popup->currentRow());
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            closePopup();
            return true;
        }
    }
    return QPlainTextEdit::eventFilter(watched, e);
}

} // namespace qv
