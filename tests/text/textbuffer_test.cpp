// The text buffer against a plain QString holding the same text: edits at
// the start, middle and end, across line breaks and chunk seams, characters
// that widen a chunk, and the line index after long runs of edits.
#include "text/textbuffer.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <random>

using namespace qv;

namespace {

// Every line of the buffer, its start and length, against the model text.
void expectSameLines(const TextBuffer &buffer, const QString &model)
{
    // ASSERT_* in this void helper returns from the helper only, so the random test wraps it in
    // ASSERT_NO_FATAL_FAILURE to stop there. The length is checked first so a short buffer fails
    // here rather than on a line lookup.
    ASSERT_EQ(buffer.length(), model.size());
    // Splitting keeps empty parts, so there is one more line than breaks: "abc\ndef\n" has three
    // lines, the last one empty, and an empty text has one empty line.
    const QStringList lines = model.split(u'\n');
    ASSERT_EQ(buffer.lineCount(), lines.size());
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        ASSERT_EQ(buffer.lineStart(line), start) << "line " << line;
        ASSERT_EQ(buffer.lineLength(line), lines[line].size()) << "line " << line;
        ASSERT_EQ(buffer.lineOf(start), line);
        ASSERT_EQ(buffer.lineOf(start + int(lines[line].size())), line) << "its end";
        start += int(lines[line].size()) + 1;
    }
}

void expectSame(const TextBuffer &buffer, const QString &model)
{
    ASSERT_EQ(buffer.text(), model);
    expectSameLines(buffer, model);
}

// Appends numbered paragraph lines until the text is long enough, then cuts it to exactly length
// units, so it usually ends inside a line. With a one-digit number each line is 22 units plus its
// break, so filler(30) is one whole line and the first 7 units of the next.
QString filler(int length)
{
    QString text;
    for (int i = 0; text.size() < length; ++i)
        text += QStringLiteral("<p class=\"x%1\">para</p>\n").arg(i);
    text.truncate(length);
    return text;
}

} // namespace

struct EditCase
{
    const char *name;
    QString initial;
    int position;
    int removed;
    QString inserted;
};

void PrintTo(const EditCase &c, std::ostream *os) { *os << c.name; }

class BufferEdit : public ::testing::TestWithParam<EditCase>
{
};

TEST_P(BufferEdit, MatchesTheSameEditOnAString)
{
    const EditCase &c = GetParam();
    TextBuffer buffer;
    buffer.setText(c.initial);
    // Removing and then inserting at one position matches QString::replace below. A zero count
    // makes it a pure insert, and an empty string makes it a pure remove.
    buffer.remove(c.position, c.removed);
    buffer.insert(c.position, c.inserted);
    QString model = c.initial;
    model.replace(c.position, c.removed, c.inserted);
    expectSame(buffer, model);
}

// Three times MaxChunkUnits and 17 more, so the length is not a multiple of that size.
const QString Long = filler(3 * TextBuffer::MaxChunkUnits + 17);

// Each row is one replace. For example, AcrossTwoBreaks removes 7 units from offset 2 of
// "abc\ndef\nghi", that is "c\ndef\ng", and inserts "-", which leaves "ab-hi" on one line.
INSTANTIATE_TEST_SUITE_P(Table, BufferEdit, ::testing::Values(
    EditCase{"IntoEmpty", "", 0, 0, "a\nb"},
    EditCase{"AtStart", "abc\ndef", 0, 0, "x"},
    EditCase{"InMiddle", "abc\ndef", 5, 0, "XY"},
    EditCase{"AtEnd", "abc\ndef", 7, 0, "!\n"},
    EditCase{"BreakAtLineStart", "abc\ndef", 4, 0, "\n"},
    EditCase{"BreakBeforeBreak", "abc\ndef", 3, 0, "\n\n"},
    EditCase{"JoinTwoLines", "abc\ndef\nghi", 3, 1, ""},
    EditCase{"AcrossTwoBreaks", "abc\ndef\nghi", 2, 7, "-"},
    EditCase{"EverythingAway", "abc\ndef\n", 0, 8, ""},
    EditCase{"WholeLineWithItsBreak", "a\nb\nc", 2, 2, ""},
    EditCase{"WidensForEuro", "caf\u00e9\nabc", 4, 0, "\u20ac"},
    EditCase{"SurrogatePair", "ab", 1, 0, QString::fromUtf16(u"\U0001F600")},
    EditCase{"RemovesTheWideCharacter", "a\u20acb\nc", 1, 1, ""},
    EditCase{"SplitsAChunk", Long, TextBuffer::ChunkUnits + 5, 0, filler(TextBuffer::MaxChunkUnits)},
    EditCase{"LargeWideInsert", Long, 100, 0, QString(3 * TextBuffer::ChunkUnits, QChar(0x263A))},
    EditCase{"AcrossChunkSeams", Long, 10, 2 * TextBuffer::MaxChunkUnits, "x\ny"},
    EditCase{"AtTheEndOfALongText", Long, int(Long.size()), 0, "end\n"},
    EditCase{"AllOfALongText", Long, 0, int(Long.size()), ""}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(TextBuffer, ReadsCharactersAndRangesAcrossChunks)
{
    TextBuffer buffer;
    QString text = filler(5 * TextBuffer::ChunkUnits);
    text[2 * TextBuffer::ChunkUnits + 3] = QChar(0x20AC); // one wide chunk among narrow ones
    buffer.setText(text);
    // filler is plain ASCII, so the euro sign set above is the only unit beyond Latin-1.
    EXPECT_EQ(buffer.wideChunkCount(), 1);
    for (int at : {0, TextBuffer::ChunkUnits - 1, TextBuffer::ChunkUnits, 2 * TextBuffer::ChunkUnits + 3,
                   int(text.size()) - 1})
        EXPECT_EQ(buffer.at(at), text.at(at).unicode()) << at;
    const int from = TextBuffer::ChunkUnits - 10;
    // The range starts 10 units before ChunkUnits and runs for 3 * ChunkUnits, so it crosses the
    // seams and covers the wide character.
    EXPECT_EQ(buffer.text(from, 3 * TextBuffer::ChunkUnits), text.mid(from, 3 * TextBuffer::ChunkUnits));
    const int line = buffer.lineOf(2 * TextBuffer::ChunkUnits + 3);
    EXPECT_EQ(buffer.lineText(line), text.split(u'\n')[line]);
}

TEST(TextBuffer, LatinTextTakesOneBytePerCharacter)
{
    TextBuffer buffer;
    const QString text = filler(1 << 20).replace(u'p', QChar(0xE9));
    buffer.setText(text);
    EXPECT_EQ(buffer.wideChunkCount(), 0);
    // 12/10 of 1048576 is 1258291 bytes, well under the 2097152 that two bytes per unit would
    // take.
    EXPECT_LT(buffer.bytesUsed(), std::size_t(text.size()) * 12 / 10) << "text plus a small index";
}

TEST(TextBuffer, AppendingSlicesGivesTheWholeText)
{
    const QString text = filler(4 * TextBuffer::MaxChunkUnits + 3);
    TextBuffer buffer;
    // Slices of 7001 units end at offsets unrelated to the chunk sizes, so appends join text
    // mid-chunk. The last slice is clipped to what is left.
    for (qsizetype at = 0; at < text.size(); at += 7001)
        buffer.append(QStringView(text).mid(at, 7001));
    expectSame(buffer, text);
}

// Random edits of every size, with the buffer checked against a QString
// after each: splits, merges and the pending shifts of the chunk and line
// starts all get exercised (edits near each other, then far apart).
TEST(TextBuffer, RandomEditsMatchAPlainString)
{
    std::mt19937 random(20261215);
    // Gives 0 to n-1, and 0 for n <= 0, so an empty text still yields a valid position.
    auto below = [&random](int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); };
    const QString pieces[] = {"a", "\n", "ab\ncd", "\u00e9", "\u20ac\n", "\n\n\n", filler(300),
                              filler(TextBuffer::MaxChunkUnits + 11)};
    QString model = filler(3 * TextBuffer::MaxChunkUnits);
    TextBuffer buffer;
    buffer.setText(model);
    int near = model.size() / 2;
    for (int step = 0; step < 3000; ++step) {
        const int length = int(model.size());
        // Mostly close to the last edit, as typing is; now and then anywhere.
        const int at = below(10) < 8 ? qBound(0, near + below(201) - 100, length) : below(length + 1);
        if (below(3) == 0) {
            // Capped at length - at so a removal never runs past the end. One time in ten it may
            // span up to 3 * ChunkUnits - 1 units.
            const int count = qMin(length - at, below(10) == 0 ? below(3 * TextBuffer::ChunkUnits) : below(20));
            buffer.remove(at, count);
            model.remove(at, count);
        } else {
            // One time in ten the pick is from all eight pieces, otherwise from the first six
            // only, so the two long filler pieces come rarely.
            const QString &piece = pieces[below(below(10) == 0 ? std::size(pieces) : std::size(pieces) - 2)];
            buffer.insert(at, piece);
            model.insert(at, piece);
        }
        near = at;
        // The full comparison is costly, so it runs every 97 steps, step 0 included. Length and
        // one random unit are checked on every step.
        if (step % 97 == 0) {
            ASSERT_NO_FATAL_FAILURE(expectSame(buffer, model)) << "after step " << step;
        }
        ASSERT_EQ(buffer.length(), model.size());
        if (!model.isEmpty()) {
            const int probe = below(int(model.size()));
            ASSERT_EQ(buffer.at(probe), model.at(probe).unicode()) << "after step " << step;
        }
    }
    expectSame(buffer, model);
}

TEST(TextBuffer, RunsCoverTheRangeInOrder)
{
    TextBuffer buffer;
    QString text = filler(3 * TextBuffer::ChunkUnits);
    text[TextBuffer::ChunkUnits + 1] = QChar(0x3A9);
    buffer.setText(text);
    QString seen;
    int runs = 0;
    // The generic lambda accepts whatever run type visitRuns passes. The runs must arrive in text
    // order for the concatenation to match.
    buffer.visitRuns(5, int(text.size()) - 10, [&](auto run) {
        seen.append(run);
        ++runs;
    });
    EXPECT_EQ(seen, text.mid(5, text.size() - 10));
    // The Omega, beyond Latin-1, sits in the second of three ChunkUnits-long stretches. The range
    // leaves 5 units off each end and is expected in exactly three runs.
    EXPECT_EQ(runs, 3);
}
