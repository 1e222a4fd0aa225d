#include "app/filemod.h"

#include "assistants/generators/taggen.h"
#include "editor/easyedit.h"
#include "editor/easyeditevents.h"
#include "editor/easyeditsource.h"
#include "highlight/builtinscripts.h"

#include <QScrollBar>
#include <QTextDocument>

namespace qv {

TFileMod::TFileMod(TEasyEdit *templateEditor, highlight::TEasyEditorParser *masterParser,
                   TEasyEditEvents *events, QObject *owner)
    : QObject(owner),
      m_src(std::make_unique<TEasyEditSource>()),
      m_p1(highlight::CreateHtmlParser())
{
    m_editor = new TEasyEdit();
    m_editor->setObjectName(QStringLiteral("DocEditor"));
    m_editor->setUseGlobalSettings(true);
    m_editor->setSource(m_src.get());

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
    m_editor->setLineNumberStart(0);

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
    if (!masterParser || masterParser == m_p1.get())
        return;
    m_p1->SetColorMapping(masterParser->ColorMapping());
    m_p1->AssignFrom(*masterParser);
}

QString TFileMod::TagAtCaret()
{
    if (!m_editor)
        return QString();
    const QTextDocument *doc = m_src->document();
    const int length = m_src->textLength();
    const int p = m_editor->selectionStart();

    int start = -1;
    for (int i = p - 1; i >= 0; --i) {
        const QChar c = doc->characterAt(i);
        if (c == QLatin1Char('>'))
            return QString();
        if (c == QLatin1Char('<')) {
            start = i;
            break;
        }
    }
    if (start < 0)
        return QString();

    int end = -1;
    for (int i = p; i < length; ++i) {
        const QChar c = doc->characterAt(i);
        if (c == QLatin1Char('<'))
            return QString();
        if (c == QLatin1Char('>')) {
            end = i;
            break;
        }
    }
    if (end < 0)
        return QString();

    QTextCursor range(m_src->document());
    range.setPosition(start);
    range.setPosition(end + 1, QTextCursor::KeepAnchor);
    QString tag = range.selectedText();
    tag.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    // A closing tag is no tag to edit; the selection stays as it was.
    if (tag.size() > 1 && tag.at(1) == QLatin1Char('/'))
        return QString();
    m_editor->setSelection(start, end - start + 1);
    return tag;
}

QString TFileMod::TagNameOf(const QString &tag)
{
    return assistants::extractTagName(tag);
}

bool TFileMod::IsHtmlDocument() const { return isHtmlExtension(m_src->fileName()); }
bool TFileMod::IsCssDocument() const { return isCssExtension(m_src->fileName()); }
bool TFileMod::IsScriptDocument() const { return isScriptExtension(m_src->fileName()); }

} // namespace qv
