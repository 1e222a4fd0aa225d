/*
 * Supports the Tag Assistant. tagFormFor makes a form whose attribute and event rows are empty,
 * loadTagText fills those rows from an existing tag's text, and buildTag writes the tag back out.
 * tagTextItems splits tag text into name=value items, and fillRows matches them to rows by name,
 * ignoring case. valueEditorFor picks the editor for a row's value, and applyImagePick copies an
 * image picker's result into matching rows.
 */
#include "assistants/generators/taggen.h"

#include "assistants/generators/attributes.h"
#include "assistants/generators/imagegen.h"

#include <algorithm>

namespace qv::assistants {

namespace {


// The characters from 1-based position `from`, `count` of them; "" when
// count is not positive.
QString copy1(const QString &text, qsizetype from, qsizetype count)
{
    return count > 0 ? text.mid(from - 1, count) : QString();
}

// Tags written by hand break lines between attributes; line breaks and tabs
// separate the name and the items like blanks.
bool isItemBreak(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Positions count from 1 as in the tag-name rule; 0 means not found.
qsizetype pos1(QChar c, const QString &text)
{
    // indexOf returns -1 when the character is absent, so adding one makes "not found" 0 and every
    // other index 1-based.
    return text.indexOf(c) + 1;
}

qsizetype firstItemBreak1(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isItemBreak(text.at(i)))
            return i + 1;
    return 0;
}

// The items of a tag's text between its angle brackets: the first is the tag
// name (with anything up to the first name=value), every later one a
// name=value from its name to the blank before the next name.
QStringList tagTextItems(const QString &tagText)
{
    const QString trimmed = tagText.trimmed();
    const QString body = trimmed.size() > 2 ? trimmed.mid(1, trimmed.size() - 2) : QString();
    const qsizetype n = body.size();
    QStringList items;
    qsizetype start = 0;
    qsizetype lastBlank = -1;
    // Example: the body `img src="a.gif" alt="x"` has blanks at 3 and 15. The "=" at 7 closes the
    // item "img" and moves start to 3, the "=" at 19 closes `src="a.gif"`, and the tail gives
    // `alt="x"`. The body's last character is never inspected.
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QChar c = body.at(i);
        if (isItemBreak(c)) {
            lastBlank = i;
        } else if (c == QLatin1Char('=')) {
            // When no blank lies after the current start, an empty item is appended and start
            // stays where it is.
            items.append(lastBlank > start ? body.mid(start, lastBlank - start).trimmed() : QString());
            start = std::max<qsizetype>(lastBlank, 0);
        }
    }
    // A body that ends in " /" (an XHTML empty element) ends before the blank.
    const qsizetype end = (n >= 2 && lastBlank == n - 2) ? lastBlank : n;
    items.append(end > start ? body.mid(start, end - start).trimmed() : QString());
    return items;
}

void fillRows(QList<TagRow> &rows, const QStringList &items)
{
    for (TagRow &row : rows) {
        // Every row is cleared first, so a row with no matching item ends empty instead of keeping
        // an earlier value.
        row.Value.clear();
        // The first item is the tag name and gives no value.
        for (qsizetype i = 1; i < items.size(); ++i) {
            const qsizetype eq = items.at(i).indexOf(QLatin1Char('='));
            if (eq < 0 || items.at(i).left(eq).compare(row.Name, Qt::CaseInsensitive) != 0)
                continue;
            // Everything after the first "=" is the value, with every double quote removed, so
            // `src="a.gif"` yields a.gif. Only the first matching item counts.
            row.Value = items.at(i).mid(eq + 1).remove(QLatin1Char('"'));
            break;
        }
    }
}

QList<TagRow> emptyRows(const QStringList &names)
{
    QList<TagRow> rows;
    for (const QString &name : names)
        rows.append({name, QString()});
    return rows;
}

} // namespace

QStringList blankSeparatedWords(const QString &text)
{
    if (text.isEmpty())
        return {};
    // Example: "a b " splits into "a", "b" and "", and the empty last part is dropped; two blanks
    // in a row still give an empty word.
    QStringList words = text.split(QLatin1Char(' '));
    // One blank at the end closes the last word rather than starting another.
    if (text.endsWith(QLatin1Char(' ')))
        words.removeLast();
    return words;
}

QStringList tagRowNames(const QString &blankSeparated)
{
    QStringList names = blankSeparatedWords(blankSeparated.toLower());
    // The names are already lower case, so after sorting, equal names are neighbours and
    // std::unique keeps one of each: "Href src HREF" becomes "href", "src".
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

bool ValueEditor::hasButton() const
{
    switch (Kind) {
    case ValueEditorKind::Url:
    case ValueEditorKind::Image:
    case ValueEditorKind::Color:
    case ValueEditorKind::Style:
    case ValueEditorKind::Data:
    case ValueEditorKind::File:
        return true;
    case ValueEditorKind::FreeText:
    case ValueEditorKind::PickList:
    case ValueEditorKind::Fonts:
        return false;
    }
    return false;
}

ValueEditor valueEditorFor(const QString &attribute, const QString &keyValue)
{
    // The checks run in order, so a "style" attribute gets the style editor whatever its key value
    // says.
    if (attribute == QLatin1String("style") || keyValue == QLatin1String("ctrl_style"))
        return {ValueEditorKind::Style, {}, {}};
    if (keyValue == QLatin1String("ctrl_url"))
        return {ValueEditorKind::Url, {}, {}};
    if (keyValue == QLatin1String("ctrl_image"))
        return {ValueEditorKind::Image, {}, {}};
    if (keyValue == QLatin1String("ctrl_color"))
        return {ValueEditorKind::Color, {}, {}};
    if (keyValue == QLatin1String("ctrl_data"))
        return {ValueEditorKind::Data, {}, {}};
    if (keyValue == QLatin1String("ctrl_font"))
        return {ValueEditorKind::Fonts, {}, {}};
    // "ctrl_file", one separator character, then the filter.
    if (keyValue.startsWith(QLatin1String("ctrl_file")))
        return {ValueEditorKind::File, {}, keyValue.mid(10)};
    // Any other key value lists its choices separated by blanks; an empty key value yields a
    // default-constructed editor.
    const QStringList entries = blankSeparatedWords(keyValue);
    if (entries.isEmpty())
        return {};
    return {ValueEditorKind::PickList, entries, {}};
}

QString extractTagName(const QString &tagText)
{
    // A blank, tab or line break ends the name. In "<img src=x>" the first blank is at position 5,
    // so the name is the three characters from position 2, "img".
    const qsizetype blank = firstItemBreak1(tagText);
    if (blank != 0)
        return copy1(tagText, 2, blank - 2);
    const bool closing = tagText.size() > 1 && tagText.at(1) == QLatin1Char('/');
    if (closing)
        return QString();
    QString name;
    // Example: "<br>" has ">" at position 4, which gives "br".
    if (const qsizetype close = pos1(QLatin1Char('>'), tagText); close != 0)
        name = copy1(tagText, 2, close - 2);
    // The dash test runs after the ">" test, so any dash in the text decides the name, which then
    // ends just before the first dash.
    if (const qsizetype dash = pos1(QLatin1Char('-'), tagText); dash != 0)
        name = copy1(tagText, 2, dash - 2);
    return name;
}

QString tagAssistantCaption(const QString &tagSection)
{
    return QStringLiteral("Tag Assistant - ") + tagSection;
}

TagForm tagFormFor(const QString &tagSection, const std::optional<TagDefinition> &definition)
{
    TagForm form;
    form.TagSection = tagSection;
    form.TagName = extractTagName(tagSection);
    if (definition) {
        form.NoEnd = definition->NoEnd;
        form.Attributes = emptyRows(definition->Attributes);
        form.Events = emptyRows(definition->Events);
    }
    return form;
}

void loadTagText(TagForm &form, const QString &tagText)
{
    const QStringList items = tagTextItems(tagText);
    // The same items fill both lists, so a name found among both attributes and events gets the
    // value in both.
    fillRows(form.Attributes, items);
    fillRows(form.Events, items);
}

QString buildTag(const TagForm &form, const OutputStyle &style)
{
    AttributeList attributes(style);
    for (const QList<TagRow> *rows : {&form.Attributes, &form.Events})
        for (const TagRow &row : *rows)
            attributes.addIfNotEmpty(row.Name, row.Value);
    // A tag ends with " />" only when it has no end tag and XHTML mode is on; every other tag ends
    // with ">".
    QString text = QLatin1Char('<') + form.TagName + attributes.text()
        + (form.NoEnd && style.XhtmlMode ? QStringLiteral(" />") : QStringLiteral(">"));
    // Example: TagName "b" with selection "hi", in insert mode and with empty attribute text,
    // gives "<b>hi</b>"; a NoEnd tag gets the selection after it and no closing tag.
    if (form.InsertMode) {
        text += form.Selection;
        if (!form.NoEnd)
            text += QStringLiteral("</") + form.TagName + QLatin1Char('>');
    }
    return text;
}

QString applyImagePick(QList<TagRow> &rows, const QString &imageSelectionText)
{
    QString file;
    // Each pair sets every row with that name, ignoring case. A pair named "file" is also
    // returned, and if there are several, the last one wins.
    for (const auto &[name, value] : imageSelectionPairs(imageSelectionText)) {
        for (TagRow &row : rows)
            if (row.Name.compare(name, Qt::CaseInsensitive) == 0)
                row.Value = value;
        if (name.compare(QLatin1String("file"), Qt::CaseInsensitive) == 0)
            file = value;
    }
    return file;
}

} // namespace qv::assistants
