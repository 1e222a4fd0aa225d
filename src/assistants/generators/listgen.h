#pragma once
// The "Bullet Lists" dialog's text: an ordered or unordered list of numbered
// placeholder items, each indented by IndentText. The dialog never sees the
// editor's selection; listCode puts it in front.
#include "assistants/generators/outputstyle.h"

#include <QString>
#include <QStringList>

namespace qv::assistants {

enum class ListKind { Ordered, Unordered }; // RadioO, RadioU

inline constexpr int kListMinItems = 1;
inline constexpr int kListMaxItems = 100;

struct ListOptions
{
    ListKind Kind = ListKind::Unordered;
    int BulletType = 0; // ComboB's index among listBulletTypes(Kind)
    int ItemCount = 1;  // UpDown1, kept within kListMinItems..kListMaxItems

    friend bool operator==(const ListOptions &, const ListOptions &) = default;
};

// ComboB's entries for a kind, as shown; the first is selected on a change
// of kind.
QStringList listBulletTypes(ListKind kind);
// The type attribute written for an entry, e.g. type="disc"; an index out of
// range counts as the first entry.
QString listTypeAttribute(ListKind kind, int bulletType);

// <ol type="..."> or <ul type="...">, the items, the end tag; CRLF after
// every line. Only IndentText of the style is read.
QString buildList(const ListOptions &options, const OutputStyle &style);
// The list command's insertion: the selection, CRLF, then the list; the line
// break comes first also when nothing is selected.
QString listCode(const QString &selection, const QString &listText);

} // namespace qv::assistants
