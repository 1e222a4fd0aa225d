#pragma once
// How project entries compare ("\" and "/" alike, letters without case, code
// point by code point) and an index that finds an entry in a category's
// "Files" value without walking the list.
#include <QHash>
#include <QString>
#include <QStringView>

namespace qv::projects {

bool sameEntry(QStringView a, QStringView b);

// The entries of one "Files" value (comma-separated, blanks around each
// dropped, empty ones skipped), each kept as its place in the value under a
// hash of the entry as it compares: a few bytes per entry, no copy of its
// text. Built once from the value; an entry appended to the value is added
// by its place, since appending moves no entry before it. Any other change
// of the value calls for a rebuild.
class CategoryEntryIndex
{
public:
    void rebuild(const QString &files);
    // Whether files (the value the index was built from, perhaps appended
    // to since) lists entry.
    bool contains(const QString &files, QStringView entry) const;
    // entry now starts at offset in the value.
    void append(qsizetype offset, QStringView entry);

private:
    // One place per hash: a second entry with the same hash (a duplicate
    // written by hand, or a true collision) is found by the walk that
    // contains falls back to when the stored entry differs.
    QHash<size_t, qsizetype> m_places;
};

} // namespace qv::projects
