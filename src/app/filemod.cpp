/*
 * Builds one document's text source, parser and editor, and finds the tag around the caret. The
 * constructor creates the editor, attaches the source and copies display settings from a template
 * editor around binding the events. It then copies the master parser into P1 before handing P1 to
 * the editor. TagAtCaret uses the helpers in the anonymous namespace: it searches back for '<' and
 * forward for '>' across lines from the caret, joins the text between them with '\n', and selects
 * that span unless it is a closing tag.
 */
#include "app/filemod.h"

#include "assistants/generators/taggen.h"
#include "editor/easyedit.h"
#include "editor/easyeditevents.h"
#include "text/easyeditsource.h"
#include "highlight/builtinscripts.h"
#include "platform/dialogservice.h"

#include <QScrollBar>

namespace qv {

namespace {

// The '<' nearest before position, looking back line by line; -1 when a '>'
// comes first or there is none.
int tagOpenerBefore(const TEasyEditSource &src, int position)
{
    // On the caret's own line only the text left of the column counts, so a '<' at or after the
    // caret is ignored. Earlier lines are searched whole.
    const TEasyEditSource::LineColumn at = src.lineColumnOf(position);
    for (int line = at.line; line >= 0; --line) {
        const QString text = src.lineText(line);
        const QStringView before = line == at.line ? QStringView(text).first(at.column) : QStringView(text);
        const qsizetype open = before.lastIndexOf(u'<');
        // lastIndexOf gives -1 when the character is absent, so a missing '>' never wins. Example:
        // "<b>x" with the caret at the end finds '<' at 0 and '>' at 2, so it returns -1. "ab<i"
        // finds '<' at 2 and no '>', so it returns that position.
        if (before.lastIndexOf(u'>') > open)
            return -1;
        if (open >= 0)
            return src.positionOf(line, int(open)).value_or(-1);
    }
    return -1;
}

// The '>' nearest at or after position, looking on line by line; -1 when a
// '<' comes first or there is none.
int tagCloserFrom(const TEasyEditSource &src, int position)
{
    const TEasyEditSource::LineColumn at = src.lineColumnOf(position);
    for (int line = at.line; line < src.lineCount(); ++line) {
        const QString text = src.lineText(line);
        // The search starts at the caret's column on its own line and at column 0 on later lines.
        const int from = line == at.line ? at.column : 0;
        const qsizetype close = text.indexOf(u'>', from);
        const qsizetype open = text.indexOf(u'<', from);
        // A '<' before any '>' means the caret is between tags, not inside one. Example: "x<b>"
        // searched from column 0 has open 1 and close 3, so it returns -1.
        if (open >= 0 && (close < 0 || open < close))
            return -1;
        if (close >= 0)
            return src.positionOf(line, int(close)).value_or(-1);
    }
    return -1;
}

QString textBetween(const TEasyEditSource &src, int from, int to)
{
    const TEasyEditSource::LineColumn first = src.lineColumnOf(from);
    const TEasyEditSource::LineColumn last = src.lineColumnOf(to);
    // On one line the span runs from the first column up to, but not including, the last column.
    // Across lines the pieces are joined with '\n', whatever line break the document itself uses.
    if (first.line == last.line)
        return src.lineText(first.line).mid(first.column, last.column - first.column);
    QString text = src.lineText(first.line).mid(first.column);
    for (int line = first.line + 1; line < last.line; ++line)
        text += QLatin1Char('\n') + src.lineText(line);
    return text + QLatin1Char('\n') + src.lineText(last.line).left(last.column);
}

} // namespace

TFileMod::TFileMod(TEasyEdit *templateEditor, highlight::TEasyEditorParser *masterParser,
                   TEasyEditEvents *events, QObject *owner)
    : QObject(owner),
      m_src(std::make_unique<TEasyEditSource>()),
      m_p1(highlight::CreateHtmlParser())
{
    // The editor starts with no parent. The QPointer becomes null if something else deletes it,
    // and the destructor relies on that.
    m_editor = new TEasyEdit();
    m_editor->setObjectName(QStringLiteral("DocEditor"));
    m_editor->setUseGlobalSettings(true);
    m_editor->setSource(m_src.get());
    // An edit the text cannot take changes nothing; the user learns why.
    connect(m_src.get(), &TEasyEditSource::editRefused, m_editor, [editor = m_editor.data()](const QString &message) {
        DialogService::messageBox(editor->window(), message, QStringLiteral("Quorvane"), MsgIcon::Warning, BtnOk);
    });

    // Frame and scroll bar settings are copied before the events are bound; wrap, line numbers and
    // tabs are copied after. Without a template editor the editor keeps its own defaults for all
    // of these.
    if (templateEditor) {
        m_editor->setFrameShape(templateEditor->frameShape());
        m_editor->setFrameShadow(templateEditor->frameShadow());
        m_editor->setHorizontalScrollBarPolicy(templateEditor->horizontalScrollBarPolicy());
        m_editor->setVerticalScrollBarPolicy(templateEditor->verticalScrollBarPolicy());
    }

    bindEditorEvents(m_editor, events);

    if (templateEditor) {
        m_editor->setWordWrap(templateEditor->wordWrap());
        m_editor->setLineNumbersVisible(templateEditor->lineNumbersVisible());
        m_editor->setLineNumbersOnGutter(templateEditor->lineNumbersOnGutter());
        m_editor->setWantTabs(templateEditor->wantTabs());
    }
    // Line numbering starts at 0 whether or not a template editor was given.
    m_editor->setLineNumberStart(0);

    // P1 takes the master's mapping and rules before the editor is pointed at it.
    CopyParserFrom(masterParser);
    m_editor->setParser(m_p1.get());
}

TFileMod::~TFileMod()
{
    // The editor lexes with P1 and shows Src: it goes first, wherever it
    // was parented.
    delete m_editor.data();
}

void TFileMod::CopyParserFrom(highlight::TEasyEditorParser *masterParser)
{
    // When the master is null or is P1 itself, P1 is left as it is.
    if (!masterParser || masterParser == m_p1.get())
        return;
    m_p1->SetColorMapping(masterParser->ColorMapping());
    m_p1->AssignFrom(*masterParser);
}

QString TFileMod::TagAtCaret()
{
    if (!m_editor)
        return QString();
    // The start of the selection serves as the caret, so with text selected the search begins at
    // its left end.
    const int caret = m_editor->selectionStart();
    const int start = tagOpenerBefore(*m_src, caret);
    if (start < 0)
        return QString();
    // The forward search starts at the caret itself, so a caret placed just before '>' still finds
    // it.
    const int end = tagCloserFrom(*m_src, caret);
    if (end < 0)
        return QString();
    // end + 1 makes the span include the closing '>'.
    const QString tag = textBetween(*m_src, start, end + 1);
    // A closing tag is no tag to edit; the selection stays as it was.
    if (tag.size() > 1 && tag.at(1) == QLatin1Char('/'))
        return QString();
    // The selection covers end - start + 1 positions, from '<' through '>'.
    m_editor->setSelection(start, end - start + 1);
    return tag;
}

QString TFileMod::TagNameOf(const QString &tag)
{
    return assistants::extractTagName(tag);
}

// All three checks go by the file name's extension alone.
bool TFileMod::IsHtmlDocument() const { return isHtmlExtension(m_src->fileName()); }
bool TFileMod::IsCssDocument() const { return isCssExtension(m_src->fileName()); }
bool TFileMod::IsScriptDocument() const { return isScriptExtension(m_src->fileName()); }

} // namespace qv
