// The preferences dialog, driven through its boxes and buttons: what OK
// stores, what Cancel leaves alone, and the browser list's rules.
#include "settings/frmprefs.h"
#include "fakeprogramroles.h"

#include "platform/dialogservice.h"
#include "platform/helpwindow.h"
#include "settings/dataext.h"
#include "settings/treg.h"
#include "testenvironment.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>
#include <optional>

using namespace qv;

namespace {

using FakeOptions = qv::testing::FakeOutputOptions;
using FakeHost = qv::testing::FakeExternalProgramsHost;

// The one section that holds the browser list and the FTP and image program paths.
const QString kExternals = QStringLiteral("Externals");

// Each test gets a fresh temporary directory holding the ini store and a bin folder of fake
// programs, and reg, host and ext all work on that one store.
class PrefsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Every path below rests on the temporary directory, so the test stops here if it could
        // not be made.
        ASSERT_TRUE(dir.isValid());
        // Points the data location into the temporary directory, under data, so the dialog's setup
        // never reads or writes the user's own.
        env.set("XDG_DATA_HOME", QFile::encodeName(dir.filePath(QStringLiteral("data"))).toStdString());
        // program() writes its files into bin, and QFile::open fails when the folder does not
        // exist, so it is made before any test runs.
        QDir().mkpath(dir.filePath(QStringLiteral("bin")));
    }
    void TearDown() override
    {
        // Runs after every test, including those that never began a script, so answers one test
        // leaves queued do not reach the next.
        DialogService::endScript();
    }

    // The path of a program named by one letter; made when exists is true.
    QString program(QChar letter, bool exists = true)
    {
        // The name holds a space but no comma, for example bin/browser A, so it passes the browser
        // list's comma rule.
        const QString path = dir.filePath(QStringLiteral("bin/browser ") + letter);
        // Only an empty file is made, because the tests need the path to exist and nothing more;
        // the QFile closes when it leaves scope.
        if (exists && !QFile::exists(path)) {
            QFile file(path);
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
        return path;
    }
    // "ABC" -> "<A>,<B>,<C>," as the store writes lists.
    QString storedList(const QString &letters)
    {
        // Calls program() with exists true, so it also creates every file it lists; "AB" gives
        // "<dir>/bin/browser A,<dir>/bin/browser B," with the trailing comma.
        QString value;
        for (QChar c : letters)
            value += program(c) + QLatin1Char(',');
        return value;
    }
    QString browsers() const { return reg.ReadString(kExternals, QStringLiteral("Browsers"), QStringLiteral("<none>")); }

    static QLineEdit *box(QDialog &dlg, const QString &name) { return dlg.findChild<QLineEdit *>(name); }
    static QCheckBox *check(QDialog &dlg, const char *name) { return dlg.findChild<QCheckBox *>(QLatin1String(name)); }
    // click() runs the button's slot at once, so the dialog's result and the store can be checked
    // as soon as this returns.
    static void press(QDialog &dlg, const char *name) { dlg.findChild<QPushButton *>(QLatin1String(name))->click(); }

    QTemporaryDir dir;
    qv::testing::ScopedEnv env;
    // Uses dir in its initializer, which works only because dir is declared before reg.
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};
    FakeOptions options;
    FakeHost host;
    // Built from reg and host, so it must stay declared after both.
    TDataExt ext{reg, host};
};

// One case of the browser boxes: the stored list (nullopt: no value yet), the
// six boxes ('-' empty, a lower-case letter a path that names no file) and
// the list that OK stores.
struct BrowserCase
{
    const char *name;
    std::optional<const char *> stored;
    const char *boxes;
    const char *expected;
    // False only where OK stores a single path without the trailing comma, as on a first write of
    // one browser.
    bool expectedHasCommas = true;
};

// Makes gtest print the case's name in failure messages instead of the raw bytes of the struct.
void PrintTo(const BrowserCase &c, std::ostream *os) { *os << c.name; }

class BrowserListTest : public PrefsTest, public ::testing::WithParamInterface<BrowserCase>
{
};

} // namespace

TEST_P(BrowserListTest, OkStoresTheBoxes)
{
    const BrowserCase &c = GetParam();
    // With nullopt the Browsers value stays unwritten, which is what the first-write cases need.
    if (c.stored)
        reg.WriteString(kExternals, QStringLiteral("Browsers"), storedList(QString::fromLatin1(*c.stored)));
    TfrmPrefs dlg(reg, options, ext);
    const QString boxes = QString::fromLatin1(c.boxes);
    // A boxes string shorter than BrowserBoxes is padded with '-': "A" fills EditB1 and empties
    // EditB2 to EditB6.
    for (int i = 0; i < TfrmPrefs::BrowserBoxes; ++i) {
        const QChar b = i < boxes.size() ? boxes.at(i) : QLatin1Char('-');
        // An upper-case letter gives an existing file, and a lower-case one such as 'x' gives
        // program('X', false), whose path names no file.
        box(dlg, QStringLiteral("EditB%1").arg(i + 1))
            ->setText(b == QLatin1Char('-') ? QString() : program(b.toUpper(), b.isUpper()));
    }
    press(dlg, "ButOK");
    // The dialog is never run with exec here; the result is read right after the OK click.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);

    const QString expected = QString::fromLatin1(c.expected);
    // For FirstWriteHasNoComma the expected value is the bare path of A, compared without
    // storedList's trailing comma.
    EXPECT_EQ(browsers(), c.expectedHasCommas ? storedList(expected) : program(expected.at(0)));
    // The commands follow the stored list at once.
    for (int i = 0; i < TDataExt::BrowserCount; ++i) {
        // The first expected.size() actions are shown and the rest hidden; each shown one carries
        // its browser's path as tooltip.
        EXPECT_EQ(ext.ActionB(i)->isVisible(), i < expected.size()) << i;
        if (i < expected.size()) {
            EXPECT_EQ(ext.ActionB(i)->toolTip(), program(expected.at(i)));
        }
    }
    // The next opening shows the stored order.
    TfrmPrefs again(reg, options, ext);
    // A second dialog built on the same store must show the boxes in the stored order, not in the
    // order they were typed.
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(box(again, QStringLiteral("EditB%1").arg(i + 1))->text(), program(expected.at(i)));
}

// Worked cases: with ABC stored and boxes A-C, OK stores ACB, so the emptied B is kept and moved
// behind the filled boxes; with ABCDEF stored, G typed over D takes fourth place; six new browsers
// push out all six old ones; a box naming no file, such as x, is dropped; the same path typed
// twice is stored once.
INSTANTIATE_TEST_SUITE_P(
    Rules, BrowserListTest,
    ::testing::Values(BrowserCase{"FirstWriteHasNoComma", std::nullopt, "A", "A", false},
                      BrowserCase{"FirstWriteOfTwo", std::nullopt, "AB", "AB"},
                      BrowserCase{"UnchangedKeepsTheOrder", "ABC", "ABC", "ABC"},
                      BrowserCase{"EmptiedBoxStaysStoredBehind", "ABC", "A-C", "ACB"},
                      BrowserCase{"NewBrowserOverTheFourthTakesItsPlace", "ABCDEF", "ABCGEF", "ABCGEF"},
                      BrowserCase{"SixAtMost", "ABCDEF", "GHIJKL", "GHIJKL"},
                      BrowserCase{"PathOfNoFileIsDropped", "A", "xA", "A"},
                      BrowserCase{"SameBrowserTwiceIsStoredOnce", std::nullopt, "AA", "A"}),
    [](const ::testing::TestParamInfo<BrowserCase> &info) { return std::string(info.param.name); });

TEST_F(PrefsTest, OpensOnGeneralWithTheStoredValues)
{
    // Seven browsers are stored, but only the six boxes checked below exist, so G is never shown.
    reg.WriteString(kExternals, QStringLiteral("Browsers"), storedList(QStringLiteral("ABCDEFG")));
    reg.WriteString(kExternals, QStringLiteral("FTP"), QStringLiteral("/opt/ftp"));
    reg.WriteString(kExternals, QStringLiteral("Images"), QStringLiteral("/opt/paint"));
    // Only the CSS verb is set, so the checks below expect CSS alone to be ticked.
    reg.SetCssShellVerb(true);
    options.xhtml = false;
    TfrmPrefs dlg(reg, options, ext);
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Preferences"));
    // Index 0 of PageC is the general page the dialog opens on.
    EXPECT_EQ(dlg.findChild<QTabWidget *>(QStringLiteral("PageC"))->currentIndex(), 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(box(dlg, QStringLiteral("EditB%1").arg(i + 1))->text(), program(QChar('A' + i)));
    EXPECT_EQ(box(dlg, QStringLiteral("EditFTP"))->text(), QStringLiteral("/opt/ftp"));
    EXPECT_EQ(box(dlg, QStringLiteral("EditImg"))->text(), QStringLiteral("/opt/paint"));
    EXPECT_TRUE(check(dlg, "CheckWrapped")->isChecked());
    EXPECT_FALSE(check(dlg, "Checkxhtml")->isChecked());
    EXPECT_FALSE(check(dlg, "CheckShellHtml")->isChecked());
    EXPECT_TRUE(check(dlg, "CheckShellCss")->isChecked());
    EXPECT_FALSE(check(dlg, "CheckShellJs")->isChecked());
}

TEST_F(PrefsTest, OkStoresOptionsVerbsAndPrograms)
{
    const QString ftp = program('F');
    reg.WriteString(kExternals, QStringLiteral("FTP"), ftp);
    reg.WriteString(kExternals, QStringLiteral("Images"), program('I'));
    // Loading first makes the FTP command visible, so the later hidden check shows that OK
    // reloaded the commands.
    ext.LoadExternalPrograms();
    ASSERT_TRUE(ext.ActionFTP()->isVisible());

    TfrmPrefs dlg(reg, options, ext);
    check(dlg, "Checkxhtml")->setChecked(false);
    check(dlg, "CheckShellHtml")->setChecked(true);
    check(dlg, "CheckShellJs")->setChecked(true);
    box(dlg, QStringLiteral("EditFTP"))->clear();
    box(dlg, QStringLiteral("EditImg"))->setText(dir.filePath(QStringLiteral("no such program")));
    // Run modally, as the command does.
    QTimer::singleShot(0, &dlg, [&dlg] { press(dlg, "ButOK"); });
    EXPECT_EQ(dlg.exec(), QDialog::Accepted);

    // The default is true, so reading false shows that a false value really was stored.
    EXPECT_FALSE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("XhtmlEnds"), true));
    EXPECT_TRUE(reg.ReadBool(QStringLiteral("Settings"), QStringLiteral("GlobalWrapped"), false));
    // sets counts calls on the fake options, and OK must make exactly one.
    EXPECT_EQ(options.sets, 1);
    EXPECT_FALSE(options.xhtml);
    EXPECT_TRUE(options.wrapped);
    EXPECT_TRUE(reg.HasHtmlShellVerb());
    EXPECT_FALSE(reg.HasCssShellVerb());
    EXPECT_TRUE(reg.HasJsShellVerb());
    EXPECT_EQ(reg.ReadString(kExternals, QStringLiteral("FTP"), QStringLiteral("<none>")), QString());
    EXPECT_EQ(reg.ReadString(kExternals, QStringLiteral("Images"), QStringLiteral("<none>")), QString())
        << "a box that names no file clears its setting";
    EXPECT_FALSE(ext.ActionFTP()->isVisible()) << "the commands were loaded again";
    EXPECT_FALSE(ext.ActionImg()->isVisible());
}

TEST_F(PrefsTest, CancelStoresNothing)
{
    reg.WriteString(kExternals, QStringLiteral("Browsers"), storedList(QStringLiteral("AB")));
    // The ini file's bytes right after the setup write; the lambda yields an empty array when the
    // file cannot be opened.
    const QByteArray before = [&] {
        QFile f(dir.filePath(QStringLiteral("registry.ini")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    TfrmPrefs dlg(reg, options, ext);
    box(dlg, QStringLiteral("EditB1"))->setText(program('C'));
    box(dlg, QStringLiteral("EditFTP"))->setText(program('F'));
    check(dlg, "CheckWrapped")->setChecked(false);
    check(dlg, "CheckShellHtml")->setChecked(true);
    press(dlg, "ButCancel");
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
    QFile after(dir.filePath(QStringLiteral("registry.ini")));
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    // Byte-for-byte equality shows that Cancel wrote nothing at all, not even unchanged values.
    EXPECT_EQ(after.readAll(), before);
    EXPECT_EQ(options.sets, 0);
    // The HTML verb was ticked in the dialog, but Cancel leaves it unset.
    EXPECT_FALSE(reg.HasHtmlShellVerb());
}

TEST_F(PrefsTest, BrowserPathWithACommaIsRefused)
{
    reg.WriteString(kExternals, QStringLiteral("Browsers"), storedList(QStringLiteral("A")));
    const QString stored = browsers();
    const QString comma = dir.filePath(QStringLiteral("bin/web,browser"));
    // The file is created so the path exists and the comma is the only reason it could be refused.
    QFile(comma).open(QIODevice::WriteOnly);

    TfrmPrefs dlg(reg, options, ext);
    box(dlg, QStringLiteral("EditB3"))->setText(comma);
    box(dlg, QStringLiteral("EditFTP"))->setText(program('F'));
    check(dlg, "Checkxhtml")->setChecked(false);
    // Queues one answer, pressing OK, for the warning the refusal raises.
    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    press(dlg, "ButOK");
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log.first().caption, QStringLiteral("Preferences"));
    EXPECT_EQ(log.first().icon, MsgIcon::Warning);
    EXPECT_TRUE(log.first().text.contains(comma));
    EXPECT_NE(dlg.result(), QDialog::Accepted) << "the dialog stays open";
    // The dialog switches to page 1, where the browser boxes are, after the warning.
    EXPECT_EQ(dlg.findChild<QTabWidget *>(QStringLiteral("PageC"))->currentIndex(), 1);
    // Nothing at all was stored.
    EXPECT_EQ(browsers(), stored);
    // The valid FTP path was not stored either, so the refusal comes before any value is written.
    EXPECT_EQ(reg.ReadString(kExternals, QStringLiteral("FTP"), QStringLiteral("<none>")), QStringLiteral("<none>"));
    EXPECT_EQ(options.sets, 0);
}

TEST_F(PrefsTest, BrowseButtonFillsItsBoxButRefusesAComma)
{
    TfrmPrefs dlg(reg, options, ext);
    const QString comma = dir.filePath(QStringLiteral("bin/a,b"));
    // Four answers are used in order: the first open returns the comma path, the warning gets OK,
    // the second open returns B, and the FTP open returns the comma path.
    DialogService::beginScript({DialogAnswer::accept(comma), DialogAnswer::pressing(BtnOk),
                                DialogAnswer::accept(program('B')), DialogAnswer::accept(comma)});
    press(dlg, "ButB2");
    EXPECT_EQ(box(dlg, QStringLiteral("EditB2"))->text(), QString()) << "a path with a comma is not taken";
    press(dlg, "ButB2");
    EXPECT_EQ(box(dlg, QStringLiteral("EditB2"))->text(), program('B'));
    // The FTP program is a value of its own: a comma is no trouble there.
    press(dlg, "ButFTP");
    EXPECT_EQ(box(dlg, QStringLiteral("EditFTP"))->text(), comma);
    const QList<DialogRecord> log = DialogService::log();
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.at(0).kind, QStringLiteral("open"));
    EXPECT_EQ(log.at(1).kind, QStringLiteral("message"));
    // No answers are left over, so exactly the four scripted dialogs were raised.
    EXPECT_EQ(DialogService::pendingAnswers(), 0);
}

TEST_F(PrefsTest, HelpShowsThePreferencesPage)
{
    TfrmPrefs dlg(reg, options, ext);
    press(dlg, "ButHelp");
    // The unique_ptr takes the current help window and deletes it when the test ends.
    const std::unique_ptr<QWidget> help(HelpWindow::current());
    auto *browser = qobject_cast<QTextBrowser *>(help.get());
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->isVisible());
    EXPECT_EQ(browser->source().toLocalFile(), HelpWindow::pageFile(QStringLiteral("root/apppref.html")));
    // Guards against a help window that opened but shows the not-found text instead of the
    // preferences page.
    EXPECT_FALSE(browser->toPlainText().contains(QStringLiteral("Help page not found")));
}
