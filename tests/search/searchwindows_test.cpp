// The Find and Replace windows and Search Again, driven through their
// controls and buttons over a real editor: what they take into the shared
// settings, what they select or replace, when they stay open, their prompts
// and reports, their histories, and what they do without a document. The
// search rules themselves are the search core's tables.
#include "search/engine/searchcore.h"
#include "fakesearchhost.h"
#include "hangbound.h"
#include "platform/dialogservice.h"
#include "search/frmfind.h"
#include "search/frmreplace.h"
#include "search/historycombo.h"
#include "search/longsearchwait.h"
#include "search/searchwindows.h"
#include "slowsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

using namespace qv;
using namespace qv::search;

namespace {

// "ab|c" (the caret) or "a[bc]d" (a selection): the text and the selection.
struct Marked
{
    QString text;
    int start = 0;
    int length = 0;
};

Marked parseMarked(const char *marked)
{
    Marked m;
    m.text = QString::fromUtf8(marked);
    const qsizetype caret = m.text.indexOf(u'|');
    if (caret >= 0) {
        m.text.remove(caret, 1);
        m.start = static_cast<int>(caret);
        return m;
    }
    const qsizetype open = m.text.indexOf(u'[');
    const qsizetype close = m.text.indexOf(u']');
    if (open < 0 || close < 0)
        return m;
    m.text.remove(close, 1);
    m.text.remove(open, 1);
    m.start = static_cast<int>(open);
    m.length = static_cast<int>(close - open - 1);
    return m;
}

class SearchWindows : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SearchSettings() = TSearchSettings{};
        windows = std::make_unique<TSearchWindows>(host);
        DialogService::beginScript();
    }
    void TearDown() override
    {
        windows.reset();
        DialogService::endScript();
    }

    void setDocument(const char *marked)
    {
        const Marked m = parseMarked(marked);
        host.setText(m.text);
        host.editor->setSelection(m.start, m.length);
    }
    // The document with its selection marked as setDocument reads it.
    std::string document() const
    {
        QString text = host.text();
        const int start = host.editor->selectionStart();
        const int length = host.editor->selectionLength();
        if (length == 0)
            return text.insert(start, u'|').toStdString();
        text.insert(start + length, u']');
        return text.insert(start, u'[').toStdString();
    }

    // Shows the window and sets its controls. Flags: c case sensitive, w
    // whole words, r regular expression, b backward, s selected text, e
    // entire scope, p prompt on replace.
    void fill(TSearchDialog &window, const char *find, const char *flags)
    {
        window.ShowWindow();
        window.EditFindText()->setEditText(QString::fromUtf8(find));
        const std::string f = flags;
        auto on = [&](char flag) { return f.find(flag) != std::string::npos; };
        check(window, "CheckCaseSensitive", on('c'));
        check(window, "CheckWholeWords", on('w'));
        check(window, "CheckRegularExp", on('r'));
        radio(window, on('b') ? "RadioBackward" : "RadioForward")->setChecked(true);
        radio(window, on('s') ? "RadioSelText" : "RadioGlobal")->setChecked(true);
        radio(window, on('e') ? "RadioEntireScope" : "RadioFromCursor")->setChecked(true);
        if (auto *prompt = window.findChild<QCheckBox *>(QStringLiteral("CheckPrompt")))
            prompt->setChecked(on('p'));
    }
    void fillReplace(const char *find, const char *replaceWith, const char *flags)
    {
        fill(replace(), find, flags);
        replace().EditReplaceText()->setEditText(QString::fromUtf8(replaceWith));
    }
    static void check(QWidget &window, const char *name, bool on)
    {
        auto *box = window.findChild<QCheckBox *>(QLatin1String(name));
        ASSERT_NE(box, nullptr) << name;
        box->setChecked(on);
    }
    static QRadioButton *radio(QWidget &window, const char *name)
    {
        return window.findChild<QRadioButton *>(QLatin1String(name));
    }
    static void click(QWidget &window, const char *button)
    {
        auto *b = window.findChild<QPushButton *>(QLatin1String(button));
        ASSERT_NE(b, nullptr) << button;
        b->click();
    }

    TfrmFind &find() { return *windows->frmFind(); }
    TfrmReplace &replace() { return *windows->frmReplace(); }

    qv::testing::FakeSearchHost host;
    std::unique_ptr<TSearchWindows> windows;
};

struct FindCase
{
    const char *name;
    const char *document;
    const char *find;
    const char *flags;
    const char *expected; // the selection after OK
    const char *report;   // the message, "" for none
};

void PrintTo(const FindCase &c, std::ostream *os)
{
    *os << c.name;
}

class FindWindow : public SearchWindows, public ::testing::WithParamInterface<FindCase>
{
};

// OK takes the controls, hides the window, selects the hit or reports the
// miss, and the window is closed.
TEST_P(FindWindow, SelectsTheHitOrReportsTheMiss)
{
    const FindCase &c = GetParam();
    setDocument(c.document);
    fill(find(), c.find, c.flags);
    click(find(), "Button1");
    EXPECT_EQ(document(), c.expected);
    EXPECT_FALSE(find().isVisible());
    const QList<DialogRecord> log = DialogService::log();
    if (*c.report) {
        ASSERT_EQ(log.size(), 1);
        EXPECT_EQ(log[0].text, QString::fromUtf8(c.report));
    } else {
        EXPECT_TRUE(log.isEmpty()) << log.value(0).text.toStdString();
    }
}

const FindCase kFindCases[] = {
    {"Forward", "one| two one", "one", "", "one two [one]", ""},
    {"ForwardAfterTheSelectedHit", "[one] two one", "one", "", "one two [one]", ""},
    {"Backward", "one two one|", "one", "b", "one two [one]", ""},
    {"BackwardBeforeTheSelectedHit", "one two [one]", "one", "b", "[one] two one", ""},
    {"WholeWordsOnly", "|concat cat", "cat", "w", "concat [cat]", ""},
    {"CaseSensitive", "|Abc abc", "abc", "c", "Abc [abc]", ""},
    {"CaseIgnored", "|Abc abc", "abc", "", "[Abc] abc", ""},
    {"RegularExpression", "|x aaa y", "a+", "r", "x [aaa] y", ""},
    {"FromTheTop", "one two one|", "one", "e", "[one] two one", ""},
    {"SelectedText", "one [two one] one", "one", "s", "one two [one] one", ""},
    {"AcrossLines", "ab|\ncd\nab", "ab", "", "ab\ncd\n[ab]", ""},
    {"NotFound", "ab|c", "zz", "", "ab|c", "Search string 'zz' not found"},
    {"NothingAfterTheCaret", "one two| three", "one", "", "one two| three", "Search string 'one' not found"},
};

INSTANTIATE_TEST_SUITE_P(Search, FindWindow, ::testing::ValuesIn(kFindCases),
                         [](const ::testing::TestParamInfo<FindCase> &info) { return std::string(info.param.name); });

TEST_F(SearchWindows, FirstShowHasTheStartingOptions)
{
    for (TSearchDialog *window : {static_cast<TSearchDialog *>(&find()), static_cast<TSearchDialog *>(&replace())}) {
        window->ShowWindow();
        EXPECT_TRUE(radio(*window, "RadioForward")->isChecked());
        EXPECT_TRUE(radio(*window, "RadioGlobal")->isChecked());
        EXPECT_TRUE(radio(*window, "RadioFromCursor")->isChecked());
        for (QCheckBox *box : window->findChildren<QCheckBox *>())
            EXPECT_FALSE(box->isChecked()) << box->objectName().toStdString();
        EXPECT_TRUE(window->isVisible());
        QWidget *focus = window->focusWidget();
        EXPECT_TRUE(focus == window->EditFindText() || focus == window->EditFindText()->lineEdit());
    }
}

// The options a search leaves are what both windows show next.
TEST_F(SearchWindows, NextShowTakesTheOptionsOfTheLastSearch)
{
    setDocument("one two one|");
    fill(find(), "one", "bcs");
    click(find(), "Button1");
    find().ShowWindow();
    EXPECT_TRUE(radio(find(), "RadioBackward")->isChecked());
    EXPECT_TRUE(radio(find(), "RadioSelText")->isChecked());
    EXPECT_TRUE(find().findChild<QCheckBox *>("CheckCaseSensitive")->isChecked());
    replace().ShowWindow();
    EXPECT_TRUE(radio(replace(), "RadioBackward")->isChecked());
    EXPECT_FALSE(replace().findChild<QCheckBox *>("CheckWholeWords")->isChecked());
    // "Prompt on replace" keeps what the user left in the window.
    replace().findChild<QCheckBox *>("CheckPrompt")->setChecked(true);
    click(replace(), "Button2");
    replace().ShowWindow();
    EXPECT_TRUE(replace().findChild<QCheckBox *>("CheckPrompt")->isChecked());
}

// Searched texts go on top of the list, once each; the list is stored when
// the window closes and loaded when it shows, also in the next run.
TEST_F(SearchWindows, HistoryKeepsSearchedTextsNewestFirstAcrossRuns)
{
    setDocument("|alpha beta alpha");
    for (const char *text : {"alpha", "beta", "alpha"}) {
        fill(find(), text, "");
        click(find(), "Button1");
    }
    EXPECT_EQ(host.histories.value(TfrmFind::FindHistory), (QStringList{"alpha", "beta"}));

    fillReplace("beta", "gamma", "");
    click(replace(), "Button3");
    EXPECT_EQ(host.histories.value(TfrmReplace::ReplaceHistory), QStringList{"beta"});
    EXPECT_EQ(host.histories.value(TfrmReplace::ReplaceWithHistory), QStringList{"gamma"});

    // The next run: the histories come back with the windows.
    windows = std::make_unique<TSearchWindows>(host);
    find().ShowWindow();
    EXPECT_EQ(find().EditFindText()->History(), (QStringList{"alpha", "beta"}));
    replace().ShowWindow();
    EXPECT_EQ(replace().EditReplaceText()->History(), QStringList{"gamma"});
}

// Pressing Enter in the text box or leaving it lists the text as well.
TEST_F(SearchWindows, EnterOrLeavingTheBoxListsItsText)
{
    replace().ShowWindow();
    THistoryComboBox *box = replace().EditFindText();
    box->setEditText(QStringLiteral("first"));
    emit box->lineEdit()->returnPressed();
    box->setEditText(QStringLiteral("second"));
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(box->lineEdit(), &leave);
    // Opening the drop-down list is no leaving.
    box->setEditText(QStringLiteral("third"));
    QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(box->lineEdit(), &popup);
    box->setEditText(QStringLiteral("first"));
    box->AddToHistory();
    EXPECT_EQ(box->History(), (QStringList{"first", "second"}));
    EXPECT_EQ(box->currentText(), QStringLiteral("first"));
}

// OK replaces the next occurrence and stays open while another follows;
// replacing the last one closes the window.
TEST_F(SearchWindows, ReplaceStaysOpenWhileOccurrencesRemain)
{
    setDocument("|a x a x a");
    fillReplace("a", "b", "");
    click(replace(), "Button1");
    EXPECT_EQ(document(), "b| x a x a");
    EXPECT_TRUE(replace().isVisible());
    click(replace(), "Button1");
    EXPECT_EQ(document(), "b x b| x a");
    EXPECT_TRUE(replace().isVisible());
    click(replace(), "Button1");
    EXPECT_EQ(document(), "b x b x b|");
    EXPECT_FALSE(replace().isVisible());
    EXPECT_TRUE(DialogService::log().isEmpty());

    // Nothing to replace: the editor says so and the window closes.
    fillReplace("a", "b", "");
    click(replace(), "Button1");
    EXPECT_FALSE(replace().isVisible());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].text, searchNotFoundMessage("a"));
}

// With "Entire scope" the first OK starts at the top and each next one goes
// on after the last replacement; in the selection it stays inside the range
// first selected.
TEST_F(SearchWindows, RepeatedReplaceGoesOnInsideItsScope)
{
    setDocument("a a a|");
    fillReplace("a", "bb", "e");
    click(replace(), "Button1");
    click(replace(), "Button1");
    EXPECT_EQ(document(), "bb bb| a");

    setDocument("a [a a a] a");
    fillReplace("a", "bb", "s");
    for (int i = 0; i < 3; ++i)
        click(replace(), "Button1");
    EXPECT_EQ(document(), "a bb bb bb| a");
    EXPECT_FALSE(replace().isVisible()) << "the last one in the range was replaced";
}

// A hit left selected by Find or Search Again is no replace to go on from:
// Replace from the top starts at the top; so does Replace All after a
// Replace.
TEST_F(SearchWindows, ReplaceFromTheTopAfterFindStartsAtTheTop)
{
    setDocument("|a x a x a");
    fill(find(), "a", "");
    click(find(), "Button1");
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "a x [a] x a");
    fillReplace("a", "b", "e");
    click(replace(), "Button1");
    EXPECT_EQ(document(), "b| x a x a");
    click(replace(), "Button3");
    EXPECT_EQ(document(), "b x b x b|");
}

// Tab goes from the text to find to the replacement.
TEST_F(SearchWindows, TabGoesFromTheTextToTheReplacement)
{
    QWidget *next = replace().EditFindText();
    do
        next = next->nextInFocusChain();
    while (replace().EditFindText()->isAncestorOf(next) || !(next->focusPolicy() & Qt::TabFocus));
    EXPECT_TRUE(next == replace().EditReplaceText() || replace().EditReplaceText()->isAncestorOf(next))
        << next->objectName().toStdString();
}

TEST_F(SearchWindows, ReplaceAllIsOneUndoStepAndCloses)
{
    setDocument("x a x a|\na");
    fillReplace("a", "long", "e");
    click(replace(), "Button3");
    EXPECT_EQ(document(), "x long x long\nlong|");
    EXPECT_FALSE(replace().isVisible());
    host.editor->source()->undo();
    EXPECT_EQ(host.text(), QStringLiteral("x a x a\na"));

    setDocument("a [a a a] a");
    fillReplace("a", "b", "s");
    click(replace(), "Button3");
    EXPECT_EQ(host.text(), QStringLiteral("a b b b a"));
}

struct PromptCase
{
    const char *name;
    const char *button; // Button1 (OK) or Button3 (Replace All)
    std::vector<int> answers;
    const char *expected;
    bool staysOpen;
};

void PrintTo(const PromptCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReplacePrompt : public SearchWindows, public ::testing::WithParamInterface<PromptCase>
{
};

// Each occurrence is selected and asked about: Yes replaces it, No leaves it,
// Cancel stops, Yes to All replaces the rest without asking.
TEST_P(ReplacePrompt, EachAnswerDoesItsPart)
{
    const PromptCase &c = GetParam();
    setDocument("|a a a");
    fillReplace("a", "b", "p");
    for (int answer : c.answers)
        DialogService::addAnswer(DialogAnswer::pressing(answer));
    click(replace(), c.button);
    EXPECT_EQ(document(), c.expected);
    EXPECT_EQ(replace().isVisible(), c.staysOpen);
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), static_cast<qsizetype>(c.answers.size()));
    for (const DialogRecord &record : log) {
        EXPECT_EQ(record.text, TEditorSearch::ReplacePromptText("a"));
        EXPECT_EQ(record.buttons, BtnYes | BtnNo | BtnCancel | BtnYesToAll);
        EXPECT_EQ(record.icon, MsgIcon::Question);
        EXPECT_FALSE(record.unexpected);
    }
}

const PromptCase kPromptCases[] = {
    {"OkYes", "Button1", {BtnYes}, "b| a a", true},
    {"OkNoSelectsTheOccurrence", "Button1", {BtnNo}, "[a] a a", true},
    {"OkCancel", "Button1", {BtnCancel}, "[a] a a", true},
    {"OkYesToAll", "Button1", {BtnYesToAll}, "b b b|", false},
    {"AllYesNoYes", "Button3", {BtnYes, BtnNo, BtnYes}, "b a b|", false},
    {"AllNoThenYesToAll", "Button3", {BtnNo, BtnYesToAll}, "a b b|", false},
    {"AllYesThenCancel", "Button3", {BtnYes, BtnCancel}, "b| a a", true},
};

INSTANTIATE_TEST_SUITE_P(Search, ReplacePrompt, ::testing::ValuesIn(kPromptCases),
                         [](const ::testing::TestParamInfo<PromptCase> &info) { return std::string(info.param.name); });

// After "No" the next OK asks about the following occurrence.
TEST_F(SearchWindows, ReplaceAfterNoGoesOn)
{
    setDocument("|a a a");
    fillReplace("a", "b", "p");
    DialogService::beginScript({DialogAnswer::pressing(BtnNo), DialogAnswer::pressing(BtnYes)});
    click(replace(), "Button1");
    click(replace(), "Button1");
    EXPECT_EQ(document(), "a b| a");
}

// Search Again after a replace finds the next occurrence and replaces nothing.
TEST_F(SearchWindows, SearchAgainAfterReplaceOnlyFinds)
{
    setDocument("|a a a");
    fillReplace("a", "b", "");
    click(replace(), "Button1");
    EXPECT_TRUE(SearchSettings().InReplace);
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "b [a] a");
    EXPECT_FALSE(SearchSettings().InReplace);
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "b a [a]");
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "b a [a]");
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].text, searchNotFoundMessage("a"));
}

// Search Again in "Selected text" stays in the range the user selected.
TEST_F(SearchWindows, SearchAgainKeepsTheSelectedRange)
{
    setDocument("a [a a] a");
    fill(find(), "a", "s");
    click(find(), "Button1");
    EXPECT_EQ(document(), "a [a] a a");
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "a a [a] a");
    windows->ActionFindNextExecute();
    EXPECT_EQ(document(), "a a [a] a");
}

// With no document open the buttons do nothing: no search, no settings
// taken, no message, the window stays.
TEST_F(SearchWindows, WithoutADocumentTheButtonsDoNothing)
{
    host.hasDocument = false;
    fill(find(), "text", "c");
    click(find(), "Button1");
    EXPECT_TRUE(find().isVisible());
    fillReplace("text", "other", "");
    click(replace(), "Button1");
    click(replace(), "Button3");
    EXPECT_TRUE(replace().isVisible());
    EXPECT_EQ(SearchSettings(), TSearchSettings{});
    EXPECT_TRUE(DialogService::log().isEmpty());
    EXPECT_EQ(host.selects, 0);
}

// A pattern the matcher refuses gets its message at once, as an error, and
// nothing is selected: a slip in the syntax, or groups nested too deeply,
// which the matcher turns down before it starts. (A pattern with too many
// elements cannot be typed: the text box holds 32,767 characters, at most
// two elements each.)
struct RefusedCase
{
    const char *name;
    std::string pattern;
    const char *message;
};

void PrintTo(const RefusedCase &c, std::ostream *os)
{
    *os << c.name;
}

class RefusedPattern : public SearchWindows, public ::testing::WithParamInterface<RefusedCase>
{
};

std::string nested(int depth)
{
    std::string pattern(static_cast<std::size_t>(depth), '{');
    pattern += 'a';
    for (int i = 0; i < depth; ++i)
        pattern += "}*";
    return pattern;
}

// The program's "it did not hang" checks: each refused pattern, and Find and
// Replace All over each long search.
constexpr int BoundedChecks = 2 + 2 * 2;

TEST_P(RefusedPattern, IsReportedAtOnce)
{
    const RefusedCase &c = GetParam();
    setDocument("|aaa");
    fill(find(), c.pattern.c_str(), "r");
    const qv::testing::HangBound clock(BoundedChecks);
    click(find(), "Button1");
    EXPECT_TRUE(clock.didNotHang());
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].text, QString::fromUtf8(c.message));
    EXPECT_EQ(DialogService::log()[0].icon, MsgIcon::Error);
    EXPECT_EQ(document(), "|aaa");
    EXPECT_FALSE(find().isVisible());
}

const RefusedCase kRefusedCases[] = {
    {"UnclosedGroup", "{a", "{a is invalid mask at (3)"},
    {"NestedTooDeeply", nested(100000),
     "The regular expression nests groups too deeply: more than 1000 levels at (1001)."},
};

INSTANTIATE_TEST_SUITE_P(Search, RefusedPattern, ::testing::ValuesIn(kRefusedCases),
                         [](const ::testing::TestParamInfo<RefusedCase> &info) { return std::string(info.param.name); });

// Lines the matcher gave up on are said to have been passed over, never
// taken for "not found".
TEST_F(SearchWindows, PassedOverLinesAreReported)
{
    const QString costly = QString(50, u'a') + u'b';
    host.setText(QStringLiteral("xy\n") + costly + u'\n' + costly);
    TSearchControl control;
    control.StepLimit = 10000;
    control.MemoMode = highlight::TEasyMemoMode::Never;
    windows->editorSearch().SetControl(control);
    const char *pattern = "a*a*a*a*a*a*aaaaaaaaaaaaaaaaaaaaaaaaaaaaaab";
    fill(find(), pattern, "r");
    click(find(), "Button1");
    ASSERT_EQ(DialogService::log().size(), 1);
    EXPECT_EQ(DialogService::log()[0].text, searchGaveUpMessage(QString::fromUtf8(pattern), 2, 1));
    EXPECT_EQ(DialogService::log()[0].icon, MsgIcon::Warning);
    EXPECT_EQ(host.editor->selectionLength(), 0);
}

// A search the matcher makes slow shows, after a moment, a window that
// blocks the others and whose Cancel stops the search: nothing is selected,
// replaced or reported, by Find or by Replace All (uncancelled, the search
// over many lines would find the "x" at their end, the one over one long line
// would run for ever). How soon Cancel takes effect is measured in
// bench/search.
struct SlowCase
{
    const char *name;
    QString (*document)();
    const char *pattern;
    long long stepLimit; // 0: only Cancel ends the search
};

void PrintTo(const SlowCase &c, std::ostream *os)
{
    *os << c.name;
}

class LongSearch : public SearchWindows, public ::testing::WithParamInterface<SlowCase>
{
};

TEST_P(LongSearch, CanBeCancelled)
{
    const SlowCase &c = GetParam();
    const QString text = c.document();
    host.setText(text);
    TSearchControl limits;
    limits.StepLimit = c.stepLimit;
    limits.MemoMode = highlight::TEasyMemoMode::Never;
    windows->editorSearch().SetControl(limits);

    bool modal = false;
    QTimer cancel;
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String("frmSearching") && w->isVisible()) {
                modal = QApplication::activeModalWidget() == w;
                w->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
            }
        }
    });
    for (const char *button : {"Find", "ReplaceAll"}) {
        SCOPED_TRACE(button);
        modal = false;
        cancel.start();
        const qv::testing::HangBound clock(BoundedChecks);
        if (std::string(button) == "Find") {
            fill(find(), c.pattern, "re");
            click(find(), "Button1");
        } else {
            fillReplace(c.pattern, "y", "re");
            click(replace(), "Button3");
        }
        cancel.stop();
        EXPECT_TRUE(clock.didNotHang());
        EXPECT_TRUE(modal);
        EXPECT_EQ(host.editor->selectionLength(), 0);
        EXPECT_EQ(host.text(), text);
        EXPECT_TRUE(DialogService::log().isEmpty());
    }
    EXPECT_TRUE(replace().isVisible()) << "a cancelled Replace All leaves the window open";
}

QString manyCostlyLines()
{
    QString text;
    for (int i = 0; i < 6000; ++i)
        text += QString(50, u'a') + QStringLiteral("b\n");
    return text + QStringLiteral("x");
}

// A minified page: one line that the pattern would take for ever over.
QString oneLongLine()
{
    return QString(300000, u'a');
}

const SlowCase kSlowCases[] = {
    {"ManyLines", manyCostlyLines, qv::testing::SlowPattern, 200000},
    {"InsideOneLongLine", oneLongLine, "a*a*a*a*a*a*a*a*b", 0},
};

INSTANTIATE_TEST_SUITE_P(Search, LongSearch, ::testing::ValuesIn(kSlowCases),
                         [](const ::testing::TestParamInfo<SlowCase> &info) { return std::string(info.param.name); });

// A Replace All that runs long shows how far it has come under its own
// caption, and its Cancel leaves the text as it was with no undo step: the
// occurrences met before the Cancel are not replaced either.
TEST_F(SearchWindows, ReplaceAllShowsProgressAndCancelChangesNothing)
{
    QString text;
    for (int i = 0; i < 2000; ++i)
        text += QStringLiteral("x\n");
    for (int i = 0; i < 6000; ++i)
        text += QString(50, u'a') + QStringLiteral("b\n");
    host.setText(text);
    TSearchControl limits;
    limits.StepLimit = 200000;
    limits.MemoMode = highlight::TEasyMemoMode::Never;
    windows->editorSearch().SetControl(limits);

    QString caption;
    int value = -1;
    int maximum = -1;
    QTimer cancel;
    cancel.setInterval(20);
    QObject::connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->objectName() != QLatin1String("frmSearching") || !w->isVisible())
                continue;
            caption = w->findChild<QLabel *>(QStringLiteral("LabelProgress"))->text();
            value = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->value();
            maximum = w->findChild<QProgressBar *>(QStringLiteral("ProgressBar"))->maximum();
            if (value > 2000)
                w->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click();
        }
    });
    cancel.start();
    fillReplace(qv::testing::SlowPattern, "y", "re");
    click(replace(), "Button3");
    cancel.stop();
    EXPECT_EQ(caption, QStringLiteral("Replacing '%1'").arg(QString::fromLatin1(qv::testing::SlowPattern)));
    EXPECT_GT(value, 2000) << "the lines of hits were read";
    EXPECT_LT(value, maximum);
    EXPECT_EQ(maximum, 8001);
    EXPECT_EQ(host.text(), text);
    EXPECT_FALSE(host.editor->source()->canUndo());
    EXPECT_TRUE(replace().isVisible());
}

// Very many occurrences are replaced as the plain replace of the whole text
// would, and one undo gives the text back.
TEST_F(SearchWindows, ReplaceAllOfManyOccurrencesIsOneUndoStep)
{
    QString text;
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("<p>target and target, %1</p>\n").arg(i);
    host.setText(text);
    fillReplace("target", "goal", "e");
    click(replace(), "Button3");
    QString expected = text;
    expected.replace(QStringLiteral("target"), QStringLiteral("goal"));
    EXPECT_EQ(host.text(), expected);
    EXPECT_FALSE(replace().isVisible());
    host.editor->source()->undo();
    EXPECT_EQ(host.text(), text);
    EXPECT_FALSE(host.editor->source()->canUndo());
}

} // namespace
