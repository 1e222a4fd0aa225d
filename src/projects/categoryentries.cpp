#include "projects/categoryentries.h"

#include <QHashFunctions>
#include <QVarLengthArray>

#include <algorithm>

namespace qv::projects {

namespace {

using Folded = QVarLengthArray<char16_t, 256>;

// The entry as entries compare: "\" as "/", each code point case folded, as
// a case-insensitive QString comparison folds it.
void fold(QStringView entry, Folded &out)
{
    out.clear();
    const qsizetype n = entry.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t code = entry[i].unicode();
        if (QChar::isHighSurrogate(code) && i + 1 < n && entry[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(entry[i].unicode(), entry[i + 1].unicode());
            ++i;
        }
        code = QChar::toCaseFolded(code == U'\\' ? U'/' : code);
        if (QChar::requiresSurrogates(code)) {
            out.append(QChar::highSurrogate(code));
            out.append(QChar::lowSurrogate(code));
        } else {
            out.append(char16_t(code));
        }
    }
}

size_t entryHash(QStringView entry)
{
    Folded folded;
    fold(entry, folded);
    return qHash(QStringView(folded.constData(), folded.size()), QHashSeed::globalSeed());
}

// The part of a "Files" value that starts at offset, up to the next comma
// (whose place end receives) or the end, without the blanks around it.
QStringView entryAt(const QString &files, qsizetype offset, qsizetype *end = nullptr)
{
    qsizetype comma = files.indexOf(QLatin1Char(','), offset);
    if (comma < 0)
        comma = files.size();
    if (end)
        *end = comma;
    return QStringView(files).mid(offset, comma - offset).trimmed();
}

// Calls visit(offset, entry) for each entry of a "Files" value, offset where
// its part of the value starts; empty parts are no entries.
template<typename Visit>
void forEachEntry(const QString &files, Visit visit)
{
    for (qsizetype start = 0, end = 0; start <= files.size(); start = end + 1) {
        const QStringView entry = entryAt(files, start, &end);
        if (!entry.isEmpty())
            visit(start, entry);
    }
}

} // namespace

bool sameEntry(QStringView a, QStringView b)
{
    Folded fa;
    Folded fb;
    fold(a, fa);
    fold(b, fb);
    return fa.size() == fb.size() && std::equal(fa.cbegin(), fa.cend(), fb.cbegin());
}

void CategoryEntryIndex::rebuild(const QString &files)
{
    m_places.clear();
    forEachEntry(files, [this](qsizetype offset, QStringView entry) { append(offset, entry); });
}

bool CategoryEntryIndex::contains(const QString &files, QStringView entry) const
{
    entry = entry.trimmed();
    const auto place = m_places.constFind(entryHash(entry));
    if (place == m_places.cend())
        return false;
    if (sameEntry(entryAt(files, *place), entry))
        return true;
    bool listed = false;
    forEachEntry(files, [&](qsizetype, QStringView other) { listed = listed || sameEntry(other, entry); });
    return listed;
}

void CategoryEntryIndex::append(qsizetype offset, QStringView entry)
{
    const size_t hash = entryHash(entry.trimmed());
    if (!m_places.contains(hash))
        m_places.insert(hash, offset);
}

} // namespace qv::projects
