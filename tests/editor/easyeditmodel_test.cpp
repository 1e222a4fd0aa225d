// The editor control as the user drives it, next to a plain model of the
// file: keys (arrows, Home, End, typing, Enter, Tab, Backspace, Delete, the
// clipboard and undo keys, Insert), clicks and double clicks, input-method
// commits, and the commands that insert or indent, on pages holding astral
// characters, combining marks, emoji sequences, flags, tabs, CRLF, LF and
// lone CR and a byte order mark. After every step the text, the caret and
// the selection must be the model's, the size and the modified flag must
// agree with the bytes, and every save must write the model's bytes. Moves
// whose target depends on the font (up, down, words, clicks) are checked to
// land between whole characters and then followed.
#include "editor/easyedit.h"
#include "text/documentfile.h"
#include "text/easyeditsource.h"

#include "editorwindow.h"
#include "filemodel.h"
#include "graphemes.h"

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QInputMethodEvent>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <sstream>
#include <vector>

using namespace qv;
using qv::testing::EditorWindow;
using qv::testing::FileModel;
using qv::testing::NoQuestions;
using qv::testing::readModel;

namespace {

struct Selection
{
    int anchor = 0;
    int caret = 0;
    friend bool operator==(const Selection &, const Selection &) = default;
};

// One undo step as the user made it: the file and the selection on either
// side, and for typing where the run stands, so the next key can join it.
struct ModelStep
{
    FileModel before, after;
    Selection selectedBefore, selectedAfter;
    bool typing = false;
    int position = 0;     // where the run's text starts
    int insertedEnd = -1; // the end of what it typed; -1 when it erased
};

// The user's view of the page: the file, the caret and the undo history.
struct PageModel
{
    FileModel file;
    Selection selection;
    std::vector<ModelStep> steps;
    std::size_t at = 0;
    long clean = 0; // the step a save wrote; -1 once none is
    bool typingOpen = false;

    int start() const { return std::min(selection.anchor, selection.caret); }
    int end() const { return std::max(selection.anchor, selection.caret); }
    // The caret or the anchor moved by the user ends a typing run.
    void place(Selection to)
    {
        if (!(to == selection))
            typingOpen = false;
        selection = to;
    }

    void edit(int from, int to, const QString &text, bool typing, std::optional<Selection> after = std::nullopt)
    {
        const Selection before = selection;
        const FileModel was = file;
        file.replace(from, to - from, text);
        selection = after.value_or(Selection{from + int(text.size()), from + int(text.size())});
        const bool breaks = text.contains(u'\n');
        if (typing && typingOpen && at == steps.size() && long(at) != clean && !breaks) {
            ModelStep &last = steps.back();
            const bool appends = from == to && last.insertedEnd >= 0 && from == last.insertedEnd;
            const bool erases = text.isEmpty() && last.insertedEnd < 0
                                && (to == last.position || from == last.position);
            if (last.typing && (appends || erases)) {
                if (appends)
                    last.insertedEnd += int(text.size());
                else
                    last.position = from;
                last.after = file;
                last.selectedAfter = selection;
                return;
            }
        }
        steps.resize(at);
        if (clean > long(at))
            clean = -1;
        steps.push_back({was, file, before, selection, typing, from, text.isEmpty() ? -1 : from + int(text.size())});
        ++at;
        typingOpen = typing && !breaks;
    }
    // The changes of one command as one step.
    void command(const FileModel &was, Selection before, Selection after)
    {
        steps.resize(at);
        if (clean > long(at))
            clean = -1;
        steps.push_back({was, file, before, after, false, 0, -1});
        ++at;
        typingOpen = false;
        place(after);
    }
    void undo()
    {
        if (at == 0)
            return;
        --at;
        file = steps[at].before;
        place(steps[at].selectedBefore);
        typingOpen = false; // typing after an undo or a redo starts a step of its own
    }
    void redo()
    {
        if (at == steps.size())
            return;
        file = steps[at].after;
        place(steps[at].selectedAfter);
        ++at;
        typingOpen = false;
    }
    bool modified() const { return clean != long(at); }

    // Where the caret may stand in the whole text: between the characters of
    // each line, and at each line's ends.
    std::vector<int> stops() const
    {
        std::vector<int> all;
        int lineStart = 0;
        for (const auto &line : file.lines) {
            for (const int column : graphemeBoundaries(line.text))
                all.push_back(lineStart + column);
            lineStart += int(line.text.size()) + 1;
        }
        return all;
    }
    int nextStop(int position) const
    {
        const auto s = stops();
        const auto it = std::upper_bound(s.begin(), s.end(), position);
        return it == s.end() ? position : *it;
    }
    int previousStop(int position) const
    {
        const auto s = stops();
        auto it = std::lower_bound(s.begin(), s.end(), position);
        return it == s.begin() ? position : *--it;
    }
    bool isStop(int position) const
    {
        const auto s = stops();
        return std::binary_search(s.begin(), s.end(), position);
    }
    std::pair<int, int> lineAt(int position) const
    {
        const auto [line, column] = file.locate(position);
        return {position - column, position - column + int(file.lines[std::size_t(line)].text.size())};
    }
    int lineOf(int position) const { return file.locate(position).first; }
    int lineStartOf(int line) const
    {
        int start = 0;
        for (int i = 0; i < line; ++i)
            start += int(file.lines[std::size_t(i)].text.size()) + 1;
        return start;
    }
    int lineEndOf(int line) const { return lineStartOf(line) + int(file.lines[std::size_t(line)].text.size()); }
};

struct ModelSeed
{
    const char *name;
    unsigned seed;
    const char *page; // UTF-8 bytes
    int steps;
    bool wordWrap = false;
};

void PrintTo(const ModelSeed &c, std::ostream *os) { *os << c.name; }

// What the user types one key at a time: whole characters, as a keyboard or
// an input method hands them over.
const QStringList &typedCharacters()
{
    static const QStringList all{"a", "<", " ", "\u00e9", "\u20ac", "\u4e2d", "\u0301",
                                 QString::fromUtf16(u"\U0001F600"), QString::fromUtf16(u"\U0001D400"), ">"};
    return all;
}

// What a paste brings: clusters of every kind and breaks of every style.
const QStringList &pastedPieces()
{
    static const QStringList all{"ab", "\t", "\r\n", "\n", "\r", "e\u0301", QString::fromUtf16(u"\U0001F44D\U0001F3FD"),
                                 QString::fromUtf16(u"\U0001F468\u200D\U0001F469\u200D\U0001F467"),
                                 QString::fromUtf16(u"\U0001F1EB\U0001F1F7"), "  x", "<p>"};
    return all;
}

class ViewAgainstModel : public ::testing::TestWithParam<ModelSeed>
{
protected:
    std::mt19937 random{GetParam().seed};
    int below(int n) { return n <= 0 ? 0 : int(random() % unsigned(n)); }
    QString somePaste()
    {
        QString text;
        for (int n = 1 + below(4); n > 0; --n)
            text += pastedPieces()[below(int(pastedPieces().size()))];
        return text;
    }
};

void key(TEasyEdit *editor, Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(editor, k, modifiers);
}

// One key event carrying a whole character, as the platform sends it.
void typeCharacter(TEasyEdit *editor, const QString &text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &release);
}

Selection shown(const TEasyEdit *editor)
{
    const int caret = editor->caretPosition();
    const int other = editor->selectionStart() == caret ? caret + editor->selectionLength() : editor->selectionStart();
    return {other, caret};
}

TEST_P(ViewAgainstModel, AgreesAfterEveryStep)
{
    QTemporaryDir dir;
    const QString savePath = dir.filePath("page.html");
    EditorWindow w;
    w.window.resize(500, 400);
    TEasyEdit *editor = w.editor;
    editor->setWordWrap(GetParam().wordWrap);
    TEasyEditSource *source = editor->source();
    const QByteArray page(GetParam().page);
    source->loadEncoded(page);
    ASSERT_EQ(source->encoding(), TextEncoding::Utf8);
    PageModel model;
    model.file = readModel(page, TextEncoding::Utf8, source->lineBreak());
    QApplication::processEvents();

    // The last few steps, shown with a failure to retrace it.
    std::deque<std::string> recent;
    const auto trail = [&] {
        std::ostringstream out;
        for (const std::string &line : recent)
            out << "\n  " << line;
        return out.str();
    };
    for (int step = 0; step < GetParam().steps; ++step) {
        const int length = int(model.file.text().size());
        // Long pages shrink: the page stays a few screens.
        int action = below(length > 600 ? 30 : 28);
        if (action >= 28)
            action = 9;
        const QString before = model.file.text();
        const Selection was = model.selection;
        std::string what;
        const auto shift = [&] { return below(3) == 0 ? Qt::ShiftModifier : Qt::NoModifier; };
        const auto expectMove = [&](int to, Qt::KeyboardModifiers mods) {
            model.place({mods & Qt::ShiftModifier ? model.selection.anchor : to, to});
        };
        switch (action) {
        case 0:
        case 1: { // Right, Left
            const Qt::KeyboardModifiers mods = shift();
            const bool right = action == 0;
            what = right ? "Right" : "Left";
            key(editor, right ? Qt::Key_Right : Qt::Key_Left, mods);
            int to;
            if (model.selection.anchor != model.selection.caret && !(mods & Qt::ShiftModifier))
                to = right ? model.end() : model.start();
            else
                to = right ? model.nextStop(model.selection.caret) : model.previousStop(model.selection.caret);
            expectMove(to, mods);
            break;
        }
        case 2: { // Home, End, Ctrl+Home, Ctrl+End
            const Qt::KeyboardModifiers mods = shift();
            const int pick = below(4);
            const bool ctrl = pick >= 2, home = pick % 2 == 0;
            what = std::string(ctrl ? "Ctrl+" : "") + (home ? "Home" : "End");
            key(editor, home ? Qt::Key_Home : Qt::Key_End, mods | (ctrl ? Qt::ControlModifier : Qt::NoModifier));
            const auto [lineStart, lineEnd] = model.lineAt(model.selection.caret);
            if (!ctrl && GetParam().wordWrap) {
                // With word wrap they go to the edges of the caret's row,
                // wherever the font ends it: within the line, on its side.
                const int to = editor->caretPosition();
                ASSERT_TRUE(model.isStop(to)) << what << " stopped inside a character at " << to << " step " << step;
                EXPECT_TRUE(home ? lineStart <= to && to <= model.selection.caret
                                 : model.selection.caret <= to && to <= lineEnd)
                    << what << " left the line, step " << step;
                expectMove(to, mods);
                break;
            }
            expectMove(ctrl ? (home ? 0 : length) : (home ? lineStart : lineEnd), mods);
            break;
        }
        case 3: { // Up, Down, Ctrl+Left, Ctrl+Right: wherever the font puts them
            const Qt::KeyboardModifiers mods = shift();
            const int pick = below(4);
            const Qt::Key k[] = {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right};
            what = pick == 0 ? "Up" : pick == 1 ? "Down" : pick == 2 ? "Ctrl+Left" : "Ctrl+Right";
            key(editor, k[pick], mods | (pick >= 2 ? Qt::ControlModifier : Qt::NoModifier));
            const int to = editor->caretPosition();
            ASSERT_TRUE(model.isStop(to)) << what << " stopped inside a character at " << to << " step " << step;
            if (pick < 2 && GetParam().wordWrap) {
                // By rows: never backwards, never past the next line.
                const int line = model.lineOf(model.selection.caret), now = model.lineOf(to);
                EXPECT_TRUE(pick == 0 ? to <= model.selection.caret && now >= line - 1
                                      : to >= model.selection.caret && now <= line + 1)
                    << what << " step " << step;
            } else if (pick < 2 && model.file.lines.size() > 1) {
                const int line = model.lineOf(model.selection.caret), now = model.lineOf(to);
                const bool edge = pick == 0 ? line == 0 : line + 1 == int(model.file.lines.size());
                EXPECT_EQ(now, edge ? line : line + (pick == 0 ? -1 : 1)) << what << " step " << step;
            }
            expectMove(to, mods);
            break;
        }
        case 4: { // a click, a Shift+click or a double click somewhere in view
            const QPoint point(below(editor->viewport()->width()), below(editor->viewport()->height()));
            const int pick = below(4);
            what = pick == 0 ? "double click" : pick == 1 ? "Shift+click" : "click";
            if (pick == 0)
                QTest::mouseDClick(editor->viewport(), Qt::LeftButton, Qt::NoModifier, point);
            else
                QTest::mouseClick(editor->viewport(), Qt::LeftButton, pick == 1 ? Qt::ShiftModifier : Qt::NoModifier,
                                  point);
            const Selection now = shown(editor);
            // Shift+click keeps the anchor wherever it was.
            ASSERT_TRUE(model.isStop(now.caret) && (pick == 1 || model.isStop(now.anchor)))
                << trail() << "\n" << what << " selected inside a character: " << now.anchor << ".." << now.caret << " step " << step;
            if (pick == 1) {
                EXPECT_EQ(now.anchor, model.selection.anchor) << "Shift+click keeps the anchor, step " << step;
            }
            model.place(now);
            break;
        }
        case 5:
        case 6:
        case 7:
        case 8: { // typing
            const QString typed = typedCharacters()[below(int(typedCharacters().size()))];
            what = "type " + typed.toStdString();
            typeCharacter(editor, typed);
            int from = model.start(), to = model.end();
            if (editor->overwriteMode() && from == to) {
                const int lineEnd = model.lineAt(from).second;
                if (to < lineEnd)
                    to = model.nextStop(to);
            }
            model.edit(from, to, typed, true);
            break;
        }
        case 9:
        case 10: { // Backspace, Delete, by word too
            const bool back = below(2) == 0, word = below(4) == 0;
            what = std::string(word ? "Ctrl+" : "") + (back ? "Backspace" : "Delete");
            key(editor, back ? Qt::Key_Backspace : Qt::Key_Delete, word ? Qt::ControlModifier : Qt::NoModifier);
            if (model.start() != model.end()) {
                model.edit(model.start(), model.end(), {}, false);
            } else if (word) {
                // How far a word reaches is the word classes' business; the
                // edit must still end between whole characters. (The caret
                // itself may stand inside one that an edit joined, such as a
                // mark whose line break went.)
                const int caret = model.selection.caret;
                const int taken = length - editor->textLength();
                const int from = back ? caret - taken : caret, to = from + taken;
                ASSERT_TRUE(model.isStop(back ? from : to)) << trail() << "\n" << what << " split a character: took " << from << ".." << to << " at step " << step;
                if (taken > 0)
                    model.edit(from, to, {}, true);
            } else {
                const int caret = model.selection.caret;
                const int from = back ? model.previousStop(caret) : caret;
                const int to = back ? caret : model.nextStop(caret);
                if (from < to)
                    model.edit(from, to, {}, true);
            }
            break;
        }
        case 11: { // Enter, with the indent of the line
            what = "Enter";
            key(editor, Qt::Key_Return);
            const int from = model.start();
            const auto [lineStart, lineEnd] = model.lineAt(from);
            QString indent;
            for (int i = lineStart; i < from && (before.at(i) == u' ' || before.at(i) == u'\t'); ++i)
                indent += before.at(i);
            model.edit(from, model.end(), "\n" + indent, true);
            break;
        }
        case 12: { // Tab and Shift+Tab
            const bool back = below(3) == 0;
            what = back ? "Shift+Tab" : "Tab";
            key(editor, back ? Qt::Key_Backtab : Qt::Key_Tab, back ? Qt::ShiftModifier : Qt::NoModifier);
            const int first = model.lineOf(model.start());
            const int endLine = model.lineOf(model.end());
            const bool block = endLine != first;
            if (block) {
                // The lines the selection touches (not one it ends at the start of).
                const int last = model.end() == model.lineStartOf(endLine) ? endLine - 1 : endLine;
                const FileModel wasFile = model.file;
                for (int line = first; line <= last; ++line) {
                    QString &text = model.file.lines[std::size_t(line)].text;
                    if (!back && !text.isEmpty()) {
                        text.prepend(QString(editor->blockIndent(), u' '));
                    } else if (back) {
                        int remove = 0;
                        while (remove < editor->blockIndent() && remove < text.size() && text.at(remove) == u' ')
                            ++remove;
                        if (remove == 0 && text.startsWith(u'\t'))
                            remove = 1;
                        text.remove(0, remove);
                    }
                }
                const Selection lines{model.lineStartOf(first), model.lineEndOf(last)};
                if (model.file.text() != wasFile.text())
                    model.command(wasFile, model.selection, lines);
                else
                    model.place(lines);
            } else if (!back) {
                int from = model.start(), to = model.end();
                if (editor->overwriteMode() && from == to && to < model.lineAt(from).second)
                    to = model.nextStop(to);
                model.edit(from, to, "\t", true);
            }
            break;
        }
        case 13:
        case 14: { // paste
            const QString text = somePaste();
            what = "paste";
            QApplication::clipboard()->setText(text);
            key(editor, Qt::Key_V, Qt::ControlModifier);
            model.edit(model.start(), model.end(), normalizeLineBreaks(text), false);
            break;
        }
        case 15:
        case 16:
        case 17: { // undo, redo by their keys
            const bool undo = action != 17;
            what = undo ? "undo" : "redo";
            QTest::keySequence(editor, QKeySequence::keyBindings(undo ? QKeySequence::Undo : QKeySequence::Redo).first());
            if (undo)
                model.undo();
            else
                model.redo();
            break;
        }
        case 18: { // a command's insertion, left selected or not
            const QString text = somePaste();
            const bool selectInserted = below(2) == 0;
            what = "command insertion";
            editor->replaceSelection(text, selectInserted);
            const QString inserted = normalizeLineBreaks(text);
            const int from = model.start();
            model.edit(from, model.end(), inserted, false,
                       selectInserted ? std::optional(Selection{from, from + int(inserted.size())}) : std::nullopt);
            break;
        }
        case 19: // Insert
            what = "Insert";
            key(editor, Qt::Key_Insert);
            break;
        case 20: { // an input method commits, replacing the character before the caret
            const QString typed = typedCharacters()[below(int(typedCharacters().size()))];
            const bool replaces = below(2) == 0 && model.start() == model.end() && model.selection.caret > 0;
            what = replaces ? "input method replaces" : "input method commits";
            int from = model.start(), to = model.end();
            QInputMethodEvent commit;
            if (replaces) {
                from = model.previousStop(from);
                commit.setCommitString(typed, from - to, to - from);
            } else {
                commit.setCommitString(typed);
            }
            QApplication::sendEvent(editor, &commit);
            // The range is taken in whole characters (the caret may stand
            // inside one an edit joined).
            if (replaces && !model.isStop(to))
                to = model.nextStop(to);
            model.edit(from, to, typed, true);
            break;
        }
        case 21: { // a save
            what = "save";
            NoQuestions questions;
            ASSERT_EQ(saveDocument(*source, savePath, questions), SaveOutcome::Saved);
            EXPECT_EQ(questions.asked, 0) << "a UTF-8 page asks nothing";
            QFile written(savePath);
            ASSERT_TRUE(written.open(QIODevice::ReadOnly));
            EXPECT_EQ(written.readAll(), model.file.bytes()) << "step " << step;
            model.clean = long(model.at);
            break;
        }
        default: // a selection made by a command (a search hit, say)
            what = "select";
            {
                const auto s = model.stops();
                const int a = s[std::size_t(below(int(s.size())))], b = s[std::size_t(below(int(s.size())))];
                editor->setSelection(a, b - a);
                model.place({a, b});
            }
            break;
        }
        recent.push_back(std::to_string(step) + ": " + what + " at " + std::to_string(was.anchor) + ".."
                         + std::to_string(was.caret) + " -> " + std::to_string(model.selection.anchor) + ".."
                         + std::to_string(model.selection.caret) + " over " + QString(before).replace(u'\n', u'|').toStdString());
        if (recent.size() > 14)
            recent.pop_front();
        ASSERT_EQ(editor->text(), model.file.text())
            << trail() << "\nstep " << step << ": " << what << " from " << was.anchor << ".." << was.caret << " over\n"
            << before.toStdString();
        ASSERT_EQ(shown(editor), model.selection)
            << trail() << "\nstep " << step << ": " << what << " from " << was.anchor << ".." << was.caret << " over\n"
            << before.toStdString() << "\ngot " << shown(editor).anchor << ".." << shown(editor).caret << " expected "
            << model.selection.anchor << ".." << model.selection.caret;
        ASSERT_EQ(source->fileSize(), model.file.bytes().size()) << "step " << step << ": " << what;
        ASSERT_EQ(source->modified(), model.modified()) << "step " << step << ": " << what;
    }
    EXPECT_EQ(source->encodedText(), model.file.bytes());
    EXPECT_TRUE(source->invariantsHold());
}

// Pages of every kind of line end and character; each seed that ever found
// a fault stays a row.
INSTANTIATE_TEST_SUITE_P(
    Seeds, ViewAgainstModel,
    ::testing::Values(
        ModelSeed{"EmojiPageWithByteOrderMark", 1, "\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b\r\n\tx\xCC\x81y\r\nz\n", 3000},
        ModelSeed{"LoneCrAmongCrlf", 2, "a\rb\r\nc\r\n\xC3\xA9\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD\r\n", 3000},
        ModelSeed{"FlagsAndZwjSequences", 3,
                  "\xF0\x9F\x87\xAB\xF0\x9F\x87\xB7 \xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9\n\t<p>\n\r", 3000},
        ModelSeed{"TabsAndMarks", 4, "\t\tx\xCC\x81\xCC\x82\n    y\r\n\t\xE4\xB8\xAD", 3000},
        ModelSeed{"LfPage", 5, "<html>\n  <body>\xE2\x82\xAC\n  </body>\n</html>\n", 3000},
        ModelSeed{"WrappedLinesOfEmoji", 6,
                  "\xEF\xBB\xBF<p>\xF0\x9F\x98\x80 \xF0\x9F\x98\x80 \xF0\x9F\x98\x80 text to wrap over several rows "
                  "of the view, with words and blanks and more words to fill them</p>\r\n\r\n",
                  3000, true},
        ModelSeed{"TypingAfterRedo", 1035, "\xEF\xBB\xBF" "a\xF0\x9F\x98\x80" "b\r\n\tx\xCC\x81y\r\nz\n", 2000},
        ModelSeed{"EndOnAWrappedRow", 1046,
                  "\xEF\xBB\xBF<p>\xF0\x9F\x98\x80 \xF0\x9F\x98\x80 text to wrap over several rows of the view, "
                  "with words and blanks</p>\r\n\r\n",
                  2000, true},
        ModelSeed{"WrappedLoneCrPage", 7, "a\rb\r\nc\r\n\xC3\xA9\tx\xCC\x81 long enough to wrap when pasted into a few "
                  "times over, long enough to wrap when pasted into\r", 3000, true}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
