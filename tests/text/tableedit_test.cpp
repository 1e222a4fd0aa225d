// Tables kept beside a text follow random edits of it as a plain recount of
// the new text gives them: places of a line in order, entries keyed by
// line, and one entry per line.
#include "text/tableedit.h"

#include <QRandomGenerator>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace qv;

namespace {

// The columns of text that hold c, leaving out those in [skipFrom, skipTo).
std::vector<int> placesOf(const QString &text, QChar c, int skipFrom = 0, int skipTo = 0)
{
    std::vector<int> places;
    for (int i = 0; i < text.size(); ++i)
        if (text[i] == c && (i < skipFrom || i >= skipTo))
            places.push_back(i);
    return places;
}

QString randomText(QRandomGenerator &random, int length)
{
    QString text;
    for (int i = 0; i < length; ++i)
        text += QLatin1Char("ab|\n"[random.bounded(4)]);
    return text;
}

// An edit of text: what it replaces, and the change a source would report.
struct Edit
{
    int at;
    int removed;
    QString added;
};

Edit randomEdit(QRandomGenerator &random, const QString &text)
{
    const int at = random.bounded(int(text.size()) + 1);
    const int removed = random.bounded(qMin(12, int(text.size()) - at) + 1);
    return {at, removed, randomText(random, random.bounded(12))};
}

TextChange changeOf(const QString &text, const Edit &edit)
{
    const int firstLine = int(text.left(edit.at).count(u'\n'));
    return {edit.at, edit.removed, int(edit.added.size()), firstLine, int(text.mid(edit.at, edit.removed).count(u'\n')),
            int(edit.added.count(u'\n'))};
}

} // namespace

// The places of "|" in a line, kept through edits: those before an edit
// stay, those after it move, those it replaced go; the new text's own are
// not known to the table.
TEST(FollowEdit, PlacesInOrderAgreeWithARecount)
{
    QRandomGenerator random(5);
    QString text = randomText(random, 400);
    std::vector<int> table = placesOf(text, u'|');
    for (int round = 0; round < 2000; ++round) {
        const Edit edit = randomEdit(random, text);
        // Keep everything before the edit; look at all the rest.
        const auto before = std::lower_bound(table.begin(), table.end(), edit.at) - table.begin();
        followEdit(table, size_t(before), size_t(before), TableEdit{edit.at, edit.removed, int(edit.added.size())},
                   [](int &place) -> int & { return place; });
        text.replace(edit.at, edit.removed, edit.added);
        ASSERT_EQ(table, placesOf(text, u'|', edit.at, edit.at + int(edit.added.size()))) << "round " << round;
        table = placesOf(text, u'|');
    }
}

// Entries kept beyond the first ones go only from where the caller says,
// and entries before it stay whatever they hold.
TEST(FollowEdit, KeepsTheFirstEntriesAndLooksOnlyFromWhereItIsTold)
{
    std::vector<int> table{0, 5, 9, 3, 12, 20};
    followEdit(table, 2, 3, TableEdit{10, 4, 1}, [](int &place) -> int & { return place; });
    EXPECT_EQ(table, (std::vector<int>{0, 5, 17}));
}

// A table with an entry for some lines: after an edit each entry still
// belongs to the line it was made for, and the lines the edit spans have
// none.
TEST(FollowEdit, EntriesKeyedByLineStayWithTheirLines)
{
    QRandomGenerator random(9);
    QString text = randomText(random, 600);
    for (int round = 0; round < 1000; ++round) {
        QHash<int, QString> table;
        const QStringList lines = text.split(u'\n');
        for (int line = 0; line < lines.size(); ++line)
            if (random.bounded(2))
                table.insert(line, lines[line]);
        const Edit edit = randomEdit(random, text);
        const TextChange change = changeOf(text, edit);
        followEdit(table, linesEdit(change));
        text.replace(edit.at, edit.removed, edit.added);
        const QStringList now = text.split(u'\n');
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            ASSERT_FALSE(it.key() >= change.firstLine && it.key() <= change.firstLine + change.linesAdded)
                << "an edited line kept its entry, round " << round;
            ASSERT_EQ(it.value(), now.value(it.key())) << "line " << it.key() << ", round " << round;
        }
    }
}

// One entry per line: the edited lines get fresh entries, the others keep
// theirs, and the table has as many entries as the text has lines.
TEST(FollowEdit, OneEntryPerLineAgreesWithARecount)
{
    QRandomGenerator random(13);
    QString text = randomText(random, 600);
    std::vector<QString> table;
    for (const QString &line : text.split(u'\n'))
        table.push_back(line);
    for (int round = 0; round < 1000; ++round) {
        const Edit edit = randomEdit(random, text);
        const TextChange change = changeOf(text, edit);
        followEdit(table, linesEdit(change), QStringLiteral("?"));
        text.replace(edit.at, edit.removed, edit.added);
        const QStringList now = text.split(u'\n');
        ASSERT_EQ(table.size(), size_t(now.size())) << "round " << round;
        for (int line = 0; line < now.size(); ++line) {
            const bool edited = line >= change.firstLine && line <= change.firstLine + change.linesAdded;
            ASSERT_EQ(table[size_t(line)], edited ? QStringLiteral("?") : now[line]) << "line " << line;
            table[size_t(line)] = now[line];
        }
    }
}
