/*
 * Builds the list dialog's text. Tables pair each bullet entry shown in the combo box with the
 * type value that is written. shownOf and typeOf read those tables for listBulletTypes and
 * listTypeAttribute. buildList then writes the start tag, the numbered placeholder items and the
 * end tag, and listCode puts the selection in front.
 */
#include "assistants/generators/listgen.h"

#include "assistants/generators/attributes.h"

#include <algorithm>

namespace qv::assistants {

namespace {

// One combo entry: the text shown and the type value written. Its position in the table is the
// combo index.
struct BulletType
{
    const char *shown;
    const char *type;
};

constexpr BulletType kOrdered[] = {{"a (Lowercase Letters)", "a"},
                                   {"A (Uppercase Letters)", "A"},
                                   {"i (Small Roman)", "i"},
                                   {"I (Large Roman)", "I"},
                                   {"1 (Numbers)", "1"}};
// The shown text is the dialog's own, misspelling included; the attribute is
// spelt right.
constexpr BulletType kUnordered[] = {{"circle (Hollow Circle)", "circle"},
                                     {"disc (Solid Circle)", "disc"},
                                     {"sqaure (Solid Square)", "square"}};

// The table's length is deduced from the array, so each table bounds its own index without a
// separate count.
template<std::size_t N>
QStringList shownOf(const BulletType (&types)[N])
{
    QStringList shown;
    for (const BulletType &t : types)
        shown.append(QString::fromLatin1(t.shown));
    return shown;
}

template<std::size_t N>
QString typeOf(const BulletType (&types)[N], int index)
{
    // An out-of-range index falls back to entry 0, so Unordered with index 7 writes "circle".
    return QString::fromLatin1(types[index >= 0 && index < int(N) ? index : 0].type);
}

} // namespace

QStringList listBulletTypes(ListKind kind)
{
    return kind == ListKind::Ordered ? shownOf(kOrdered) : shownOf(kUnordered);
}

QString listTypeAttribute(ListKind kind, int bulletType)
{
    return quotedAttribute(QStringLiteral("type"), kind == ListKind::Ordered ? typeOf(kOrdered, bulletType)
                                                                             : typeOf(kUnordered, bulletType));
}

QString buildList(const ListOptions &options, const OutputStyle &style)
{
    const QString tag = options.Kind == ListKind::Ordered ? QStringLiteral("ol") : QStringLiteral("ul");
    // ItemCount is clamped here too, so 0 writes one item and 500 writes 100.
    const int count = std::clamp(options.ItemCount, kListMinItems, kListMaxItems);
    // Example: Ordered, index 4 and two items give <ol type="1">, then two lines "<li>List Item
    // 1</li>" and "<li>List Item 2</li>", each after IndentText, then "</ol>".
    QString text = QLatin1Char('<') + tag + QLatin1Char(' ') + listTypeAttribute(options.Kind, options.BulletType)
        + QLatin1Char('>') + kCrlf;
    for (int n = 1; n <= count; ++n)
        text += style.IndentText + QStringLiteral("<li>List Item ") + QString::number(n) + QStringLiteral("</li>")
            + kCrlf;
    return text + QStringLiteral("</") + tag + QLatin1Char('>') + kCrlf;
}

QString listCode(const QString &selection, const QString &listText)
{
    return selection + kCrlf + listText;
}

} // namespace qv::assistants
