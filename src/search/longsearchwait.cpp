/*
 * Gives the editor's search wait window its caption and object name, and builds the labels it
 * shows for a search and for a replace.
 */
#include "search/longsearchwait.h"

namespace qv::search {

TLongSearchWait::TLongSearchWait(const QString &label, QWidget *owner)
    : TLongWorkWait(QStringLiteral("Search Progress"), label, owner, QStringLiteral("frmSearching"))
{
}

QString TLongSearchWait::SearchingLabel(const QString &textToFind)
{
    return QStringLiteral("Searching for '%1'").arg(textToFind);
}

QString TLongSearchWait::ReplacingLabel(const QString &textToFind)
{
    return QStringLiteral("Replacing '%1'").arg(textToFind);
}

} // namespace qv::search
