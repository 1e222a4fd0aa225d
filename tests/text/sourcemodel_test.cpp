// The text source's undo and redo next to a plain model of the file: its
// lines, each with the end it has in the file, a copy kept for every step.
// Random typing, Backspace and Delete runs, pastes, replacements across line
// breaks, Enter, indent, groups, undo, redo and saves on pages that mix CRLF,
// LF and lone CR, with characters of two to four bytes, combining marks and a
// byte order mark; after every step the text, each line's end, the bytes a
// save writes, the size, the modified flag and the selection undo and redo
// give must be the model's.
#include "filemodel.h"
#include "text/documentfile.h"
#include "text/easyeditsource.h"
#include "platform/textcodec.h"
#include "platform/userquestions.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <random>
#include <vector>

using namespace qv;
using qv::testing::FileModel;
using qv::testing::Lines;
using qv::testing::NoQuestions;
using qv::testing::lineEndOfText;
using qv::testing::readModel;

namespace {

struct ModelSeed
{
    const char *name;
    unsigned seed;
    TextEncoding encoding;
    bool byteOrderMark;
    int steps;
};

void PrintTo(const ModelSeed &c, std::ostream *os) { *os << c.name; }

class SourceAgainstModel : public ::testing::TestWithParam<ModelSeed>
{
protected:
    std::mt19937 random{GetParam().seed};
    int below(int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); }

    // Characters a page gets: in UTF-8 of one to four bytes, astral ones,
    // combining marks and a tab; in Windows-1252 only what it holds.
    QString someCharacter()
    {
        static const QStringList utf8{"a", "<", " ", "\t", "\u00e9", "\u20ac", "\u4e2d", "e\u0301",
                                      QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001F44D\U0001F3FD"),
                                      "\u00a0", ">"};
        static const QStringList windows1252{"a", "<", " ", "\t", "\u00e9", "\u20ac", "\u00ff", ">"};
        const QStringList &pool = GetParam().encoding == TextEncoding::Utf8 ? utf8 : windows1252;
        return pool[below(int(pool.size()))];
    }
    QString someText(int maxCharacters, bool breaks)
    {
        QString text;
        for (int n = below(maxCharacters + 1); n > 0; --n) {
            const int pick = below(12);
            text += breaks && pick == 0 ? QStringLiteral("\n") : breaks && pick == 1 ? QStringLiteral("\r\n")
                                                                                     : someCharacter();
        }
        return text;
    }
    QByteArray someFile()
    {
        QString all;
        const char *ends[] = {"\r\n", "\n", "\r"};
        // Half the lines end otherwise than most; most are short, so that a
        // run of keys takes several ends.
        for (int line = 10 + below(40); line > 0; --line)
            all += someText(below(4) == 0 ? 20 : 3, false)
                   + QLatin1String(ends[below(2) == 0 ? below(3) : GetParam().seed % 3]);
        all += someText(10, false);
        // A byte no UTF-8 has: the page reads as Windows-1252 whatever else it holds.
        if (GetParam().encoding == TextEncoding::Windows1252)
            all.prepend(u'\u00ff');
        const QByteArray body = GetParam().encoding == TextEncoding::Utf8 ? all.toUtf8() : encodeWindows1252(all);
        return (GetParam().byteOrderMark ? QByteArray("\xEF\xBB\xBF") : QByteArray()) + body;
    }
    // A place that does not split a surrogate pair.
    int someBoundary(const QString &text, int from, int to)
    {
        int at = from + below(to - from + 1);
        if (at > 0 && at < text.size() && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate())
            --at;
        return at;
    }
};

// Edits wear the ends that differ from the style away, so the page is read
// anew, with a history of its own, every few hundred steps.
constexpr int StepsPerPage = 400;

TEST_P(SourceAgainstModel, AgreesAfterEveryStep)
{
    QTemporaryDir dir;
    const QString savePath = dir.filePath("page.html");
    TEasyEditSource src;
    std::vector<FileModel> states;
    std::vector<std::pair<TextSelection, TextSelection>> selections; // before and after each step
    std::size_t at = 0;
    long clean = 0; // the state a save wrote; -1 once no state is
    int caret = 0;

    for (int step = 0; step < GetParam().steps; ++step) {
        SCOPED_TRACE(step);
        if (step % StepsPerPage == 0) {
            const QByteArray file = someFile();
            src.loadEncoded(file);
            ASSERT_EQ(src.encoding(), GetParam().encoding);
            states = {readModel(file, GetParam().encoding, src.lineBreak())};
            selections.clear();
            at = 0;
            clean = 0;
            caret = 0;
        }
        FileModel model = states[at];
        const QString text = model.text();
        const int length = int(text.size());
        caret = someBoundary(text, qMin(caret, length), qMin(caret, length));
        std::optional<std::pair<TextSelection, TextSelection>> made;
        const int action = below(length > 6000 ? 7 : 16);
        src.closeTyping();
        switch (action) {
        case 0: { // Backspace run
            if (caret == 0)
                break;
            const TextSelection before = TextSelection::caretAt(caret);
            for (int keys = 1 + below(12); keys > 0 && caret > 0; --keys) {
                const QString now = model.text();
                int from = caret - 1;
                if (from > 0 && now.at(from).isLowSurrogate() && now.at(from - 1).isHighSurrogate())
                    --from;
                src.replaceRange(from, caret - from, {}, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
                model.replace(from, caret - from, {});
                caret = from;
            }
            made = {before, TextSelection::caretAt(caret)};
            break;
        }
        case 1: { // Delete run
            if (caret == length)
                break;
            const TextSelection before = TextSelection::caretAt(caret);
            for (int keys = 1 + below(12); keys > 0 && caret < int(model.text().size()); --keys) {
                const QString now = model.text();
                const int count = now.at(caret).isHighSurrogate() && caret + 1 < now.size() ? 2 : 1;
                src.replaceRange(caret, count, {}, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
                model.replace(caret, count, {});
            }
            made = {before, TextSelection::caretAt(caret)};
            break;
        }
        case 2:
        case 3: { // typing
            const TextSelection before = TextSelection::caretAt(caret);
            for (int keys = 1 + below(8); keys > 0; --keys) {
                const QString typed = someCharacter();
                src.replaceRange(caret, 0, typed, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
                model.replace(caret, 0, typed);
                caret += int(typed.size());
            }
            made = {before, TextSelection::caretAt(caret)};
            break;
        }
        case 4: { // Enter
            src.replaceRange(caret, 0, "\n", {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
            model.replace(caret, 0, "\n");
            made = {TextSelection::caretAt(caret), TextSelection::caretAt(caret + 1)};
            ++caret;
            break;
        }
        case 5: // undo, redo
        case 6:
        case 14:
        case 15: {
            const bool undo = action == 6 ? below(3) == 0 : below(3) > 0;
            if (undo && at > 0) {
                const auto selection = src.undo();
                ASSERT_TRUE(selection.has_value());
                EXPECT_EQ(*selection, selections[at - 1].first);
                --at;
            } else if (!undo && at < selections.size()) {
                const auto selection = src.redo();
                ASSERT_TRUE(selection.has_value());
                EXPECT_EQ(*selection, selections[at].second);
                ++at;
            } else {
                EXPECT_FALSE(undo ? src.undo().has_value() : src.redo().has_value());
            }
            model = states[at];
            caret = below(int(model.text().size()) + 1);
            break;
        }
        case 7: // a save
            if (below(8) == 0) {
                NoQuestions questions;
                ASSERT_EQ(saveDocument(src, savePath, questions), SaveOutcome::Saved);
                EXPECT_EQ(questions.asked, 0) << "every character fits the page's encoding";
                QFile written(savePath);
                ASSERT_TRUE(written.open(QIODevice::ReadOnly));
                EXPECT_EQ(written.readAll(), model.bytes());
            } else {
                src.setModified(false);
            }
            clean = long(at);
            break;
        case 8: { // indent or unindent
            const int first = below(int(model.lines.size()));
            const int last = first + below(3);
            const int columns = 1 + below(3);
            const bool indent = below(2) == 0;
            bool changes = false;
            Lines lines = model.lines;
            for (int line = first; line <= last && line < int(lines.size()); ++line) {
                QString &t = lines[std::size_t(line)].text;
                if (indent) {
                    if (!t.isEmpty())
                        t.prepend(QString(columns, u' '));
                } else {
                    int remove = 0;
                    while (remove < columns && remove < t.size() && t.at(remove) == u' ')
                        ++remove;
                    if (remove == 0 && t.startsWith(u'\t'))
                        remove = 1;
                    t.remove(0, remove);
                }
                changes = changes || lines[std::size_t(line)] != model.lines[std::size_t(line)];
            }
            if (!changes)
                break;
            const TextSelection before = TextSelection::caretAt(caret);
            if (indent)
                src.indentLines(first, last, columns, before);
            else
                src.unindentLines(first, last, columns, before);
            model.lines = lines;
            const int lastLine = qMin(last, int(lines.size()) - 1);
            const int start = *src.positionOf(first, 0);
            made = {before, TextSelection{start, *src.positionOf(lastLine, src.lineLength(lastLine))}};
            break;
        }
        case 9: { // a group of two edits
            const int a = someBoundary(text, 0, length);
            const QString put = someText(4, true);
            src.beginUpdate();
            src.replaceRange(a, 0, put, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
            model.replace(a, 0, normalizeLineBreaks(put));
            const QString now = model.text();
            const int b = someBoundary(now, 0, int(now.size()));
            const int count = someBoundary(now, b, qMin(int(now.size()), b + 5)) - b;
            src.replaceRange(b, count, "<b>");
            model.replace(b, count, "<b>");
            src.endUpdate();
            // With nothing put in first, the second edit alone made the step.
            made = {put.isEmpty() ? TextSelection{b, b + count} : TextSelection::caretAt(caret),
                    TextSelection::caretAt(b + 3)};
            caret = b + 3;
            break;
        }
        default: { // a paste or a replacement over a selection, maybe across lines
            const int from = someBoundary(text, 0, length);
            const int to = someBoundary(text, from, qMin(length, from + below(2) * below(60)));
            const QString put = someText(12, true);
            if (to == from && put.isEmpty())
                break;
            const bool selectsInserted = below(2) == 0;
            const TextSelection before = below(2) ? TextSelection{to, from} : TextSelection{from, to};
            const int inserted = src.replaceRange(from, to - from, put, {UndoGrouping::OwnStep, before, selectsInserted});
            model.replace(from, to - from, normalizeLineBreaks(put));
            made = {before, selectsInserted ? TextSelection{from, from + inserted}
                                            : TextSelection::caretAt(from + inserted)};
            caret = from + inserted;
            break;
        }
        }
        if (made) {
            if (clean > long(at))
                clean = -1;
            states.resize(at + 1);
            selections.resize(at);
            states.push_back(model);
            selections.push_back(*made);
            ++at;
        }

        const FileModel &expected = states[at];
        ASSERT_EQ(src.text(), expected.text());
        for (int line = 0; line + 1 < src.lineCount(); ++line)
            ASSERT_EQ(src.lineEnd(line), lineEndOfText(expected.lines[std::size_t(line)].end)) << "line " << line;
        const QByteArray bytes = expected.bytes();
        ASSERT_EQ(src.encodedText(), bytes);
        ASSERT_EQ(src.fileSize(), bytes.size());
        ASSERT_EQ(src.modified(), long(at) != clean);
        ASSERT_TRUE(src.invariantsHold());
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SourceAgainstModel, ::testing::Values(
    // The seed modulo 3 picks the end most lines have: 0 CRLF, 1 LF, 2 CR.
    ModelSeed{"Utf8MostlyLfWithByteOrderMark", 1, TextEncoding::Utf8, true, 3000},
    ModelSeed{"Utf8MostlyCr", 2, TextEncoding::Utf8, false, 3000},
    ModelSeed{"Utf8MostlyCrlfWithByteOrderMark", 3, TextEncoding::Utf8, true, 3000},
    ModelSeed{"Windows1252MostlyCr", 5, TextEncoding::Windows1252, false, 3000},
    ModelSeed{"Windows1252MostlyCrlf", 6, TextEncoding::Windows1252, false, 3000},
    ModelSeed{"Utf8LongRunMostlyLf", 4, TextEncoding::Utf8, false, 8000}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
