// The commands bound to a window: keys reach them from the editor, binding
// refuses loudly what it cannot bind, the document guard, the busy gate,
// recent files, the insert key, the enabling as applied and the status panels.
#include "app/busygate.h"
#include "app/commanddispatch.h"
#include "fakeeditorwindow.h"
#include "app/recentfiles.h"
#include "app/statusbarpanels.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "settings/treg.h"
#include "softassertcapture.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace qv {
namespace {

// Fixture that binds the command registry of a window with editors to a binder that shares the
// busy gate and looks up the current editor on demand; no document is open until a test adds an
// editor.
class CommandDispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The editor lookup runs each time it is called, so editors added later are seen by the
        // binder.
        registry = buildCommands(&host.window);
        commands = std::make_unique<CommandBinder>(registry, gate, [this] { return host.CurrentEditor(); });
    }

    // Real key clicks reach the editor only when the window is active and the editor has focus;
    // processEvents delivers the pending focus events. A failed ASSERT here only returns from the
    // helper.
    void showFocused(TEasyEdit *editor)
    {
        host.window.show();
        QApplication::setActiveWindow(&host.window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));
        editor->setFocus();
        QApplication::processEvents();
    }

    FakeEditorWindow host;
    CommandRegistry registry;
    BusyGate gate;
    std::unique_ptr<CommandBinder> commands;
};

// Critical messages logged while it lives.
class LogCapture
{
public:
    // The Qt handler is a plain function with no object, so lines are kept in a static list. It is
    // cleared on construction, so only the newest capture's lines count, and the previous handler
    // is put back on destruction.
    LogCapture() { s_lines.clear(); m_previous = qInstallMessageHandler(&LogCapture::handle); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    const QStringList &lines() const { return s_lines; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        // Only critical messages are kept; other types are dropped rather than passed to the
        // previous handler.
        if (type == QtCriticalMsg)
            s_lines << text;
    }
    static inline QStringList s_lines;
    QtMessageHandler m_previous;
};

// Long-running work whose end the test decides.
class FakeWork : public BusyWork
{
public:
    // The test sets running itself. stop() only counts calls and does not end the work; finish()
    // does.
    bool running = false;
    int stops = 0;
    QList<std::function<void()>> waiting;
    QString name() const override { return QStringLiteral("Fake work"); }
    bool isRunning() const override { return running; }
    void stop() override { ++stops; }
    void whenDone(QObject *, std::function<void()> action) override { waiting << std::move(action); }
    // running is cleared before the queued actions run, so they see the work as done. The queue is
    // emptied with std::exchange first, so an action that queues another during this pass is kept
    // for a later finish().
    void finish()
    {
        running = false;
        const auto actions = std::exchange(waiting, {});
        for (const auto &action : actions)
            action();
    }
};

// One parameter set: the command name and the key with modifiers expected to trigger it.
struct KeyCase
{
    const char *command;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
};

// Makes gtest print the command name, not raw bytes, when a case fails; the generator at the end
// also names each case by its command.
void PrintTo(const KeyCase &c, std::ostream *os) { *os << c.command; }

class CommandKeys : public CommandDispatch, public ::testing::WithParamInterface<KeyCase>
{
};

// The editor would take many of these keys for itself (undo, copy, select
// all, overwrite); they belong to the window's commands.
TEST_P(CommandKeys, ReachTheCommandFromTheEditor)
{
    // The editor holds "one two" with "one" selected, so a cut, paste or delete handled by the
    // editor would change the text. The action is enabled by hand because no enabling is applied
    // here.
    const KeyCase &c = GetParam();
    TEasyEdit *editor = host.addEditor("/site/a.html", "one two");
    editor->setSelection(0, 3);
    showFocused(editor);
    QAction *action = registry.action(QLatin1String(c.command));
    ASSERT_NE(action, nullptr);
    action->setEnabled(true);
    int triggered = 0;
    QObject::connect(action, &QAction::triggered, [&triggered] { ++triggered; });

    QTest::keyClick(editor, c.key, c.modifiers);

    EXPECT_EQ(triggered, 1);
    EXPECT_EQ(editor->text(), QStringLiteral("one two"));
    // The Insert key may leave the editor in overwrite mode; no other key may.
    EXPECT_FALSE(editor->overwriteMode() && c.key != Qt::Key_Insert);
}

INSTANTIATE_TEST_SUITE_P(
    Keys, CommandKeys,
    ::testing::Values(KeyCase{"ActionUndo", Qt::Key_Z, Qt::ControlModifier},
                      KeyCase{"ActionRedo", Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier},
                      KeyCase{"ActionCut", Qt::Key_X, Qt::ControlModifier},
                      KeyCase{"ActionCopy", Qt::Key_C, Qt::ControlModifier},
                      KeyCase{"ActionPaste", Qt::Key_V, Qt::ControlModifier},
                      KeyCase{"ActionSelectAll", Qt::Key_A, Qt::ControlModifier},
                      KeyCase{"ActionDelete", Qt::Key_Delete, Qt::ControlModifier},
                      KeyCase{"ActionSave", Qt::Key_S, Qt::ControlModifier},
                      KeyCase{"ActionTagHelp", Qt::Key_T, Qt::ControlModifier},
                      KeyCase{"ActionInsert", Qt::Key_Insert, Qt::NoModifier},
                      KeyCase{"ActionCodeHtml", Qt::Key_H, Qt::ControlModifier | Qt::AltModifier},
                      KeyCase{"ActionCodeJS", Qt::Key_J, Qt::ControlModifier | Qt::AltModifier},
                      KeyCase{"ActionCodeCSS", Qt::Key_S, Qt::ControlModifier | Qt::AltModifier},
                      KeyCase{"ActionFind", Qt::Key_F, Qt::ControlModifier},
                      KeyCase{"ActionReplace", Qt::Key_R, Qt::ControlModifier},
                      KeyCase{"ActionFindNext", Qt::Key_F3, Qt::NoModifier},
                      KeyCase{"ActionGotoLine", Qt::Key_G, Qt::AltModifier},
                      KeyCase{"ActionTextView", Qt::Key_F11, Qt::ControlModifier},
                      KeyCase{"ActionPreview", Qt::Key_F12, Qt::ControlModifier}),
    [](const auto &info) { return std::string(info.param.command); });

// A misspelt name, or a row bound twice, is a programmer's error: refused,
// logged, and the window goes on with the first binding.
TEST_F(CommandDispatch, UnknownOrSecondBindingIsRefusedLoudly)
{
    // Only the first bind of ActionSave succeeds. The second bind and the misspelt name each
    // return false and log one critical line, in that order.
    int saves = 0, others = 0;
    LogCapture log;
    const qv::testing::SoftAssertCapture expected; // the two reports are this case's point, not its failure
    EXPECT_TRUE(commands->bind("ActionSave", [&saves] { ++saves; }));
    EXPECT_FALSE(commands->bind("ActionSave", [&others] { ++others; }));
    EXPECT_FALSE(commands->bind("ActionSaev", [&others] { ++others; }));
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines().at(0).contains("\"ActionSave\" bound twice")) << log.lines().at(0).toStdString();
    EXPECT_TRUE(log.lines().at(1).contains("no command named \"ActionSaev\"")) << log.lines().at(1).toStdString();
    EXPECT_EQ(expected.reports().size(), 2u);
    EXPECT_TRUE(commands->isBound("ActionSave"));
    EXPECT_FALSE(commands->isBound("ActionSaev"));
    // With an editor present, the trigger reaches the first handler only.
    host.addEditor("/site/a.html");
    registry.action("ActionSave")->trigger();
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(others, 0);
}

// Close and Close All wait for long-running work; the Tidy commands are off
// while it runs.
TEST_F(CommandDispatch, BusyGateHoldsWhenIdleRowsAndDisablesNotWhileBusyRows)
{
    // Close is held while the work runs: the handler has not run, yet the action stays enabled.
    // Tidy is disabled instead while the gate is busy.
    FakeWork work;
    gate.addWork(&work);
    host.addEditor("/site/a.html");
    int closes = 0;
    commands->bind("ActionClose", [&closes] { ++closes; });
    commands->bind("ActionTidy", [] {});
    work.running = true;
    registry.action("ActionClose")->trigger();
    EXPECT_EQ(closes, 0);
    ActionStateInput facts = editorFacts(host.CurrentEditor());
    facts.busy = gate.busy();
    commands->applyEnabling(facts);
    EXPECT_FALSE(registry.action("ActionTidy")->isEnabled());
    EXPECT_TRUE(registry.action("ActionClose")->isEnabled());

    // stopAll calls stop once; the held close runs only when the work finishes. After that, with
    // the gate idle, Tidy is enabled again and Close runs at once, so the count goes 0, 1, 2.
    gate.stopAll();
    EXPECT_EQ(work.stops, 1);
    work.finish();
    EXPECT_EQ(closes, 1);
    facts.busy = gate.busy();
    commands->applyEnabling(facts);
    EXPECT_TRUE(registry.action("ActionTidy")->isEnabled());
    registry.action("ActionClose")->trigger();
    EXPECT_EQ(closes, 2);
    // The work lives on this test's stack while the gate outlives it, so it is removed first.
    gate.removeWork(&work);
}

// The tag assistant's and the code templates' keys were never disabled
// without a document; their handlers must not run then.
TEST_F(CommandDispatch, CommandNeedingADocumentDoesNothingWithoutOne)
{
    // Both rows are bound and triggered with no editor, and neither handler runs; once an editor
    // is added, the TagHelp trigger runs its handler.
    int runs = 0;
    commands->bind("ActionTagHelp", [&runs] { ++runs; });
    commands->bind("ActionCodeCSS", [&runs] { ++runs; });
    registry.action("ActionTagHelp")->trigger();
    registry.action("ActionCodeCSS")->trigger();
    EXPECT_EQ(runs, 0);
    host.addEditor("/site/a.html");
    registry.action("ActionTagHelp")->trigger();
    EXPECT_EQ(runs, 1);
}

TEST_F(CommandDispatch, ListHandlerRunsWhenAnEntryIsChosen)
{
    // The handler runs on activated, not on setCurrentIndex, and with no editor it does nothing.
    QComboBox *tags = registry.comboBox("HtmlCombo");
    tags->addItems({"a", "b"});
    QStringList chosen;
    commands->bind("HtmlCombo", [&chosen, tags] { chosen.append(tags->currentText()); });
    EXPECT_TRUE(commands->isBound("HtmlCombo"));
    tags->setCurrentIndex(1);
    emit tags->activated(1);
    EXPECT_TRUE(chosen.isEmpty()); // no document
    host.addEditor("/a.html");
    emit tags->activated(1);
    EXPECT_EQ(chosen, QStringList{"b"});
}

TEST_F(CommandDispatch, InsertKeySwitchesEveryEditor)
{
    // An empty list with no current editor changes nothing. After that, each call turns all three
    // editors to the same mode: on, then off again.
    switchInsertMode({}, nullptr); // no document: nothing
    TEasyEdit *a = host.addEditor("/a.html");
    TEasyEdit *b = host.addEditor("/b.html");
    TEasyEdit *c = host.addEditor("/c.css");
    switchInsertMode(host.editors, c);
    EXPECT_TRUE(a->overwriteMode() && b->overwriteMode() && c->overwriteMode());
    switchInsertMode(host.editors, c);
    EXPECT_FALSE(a->overwriteMode() || b->overwriteMode() || c->overwriteMode());
}

TEST_F(CommandDispatch, RecentFilesOpenWhenPresentAndStayWhenMissing)
{
    QTemporaryDir dir;
    // The "&" in the name shows whether the action text doubles it, so it is shown as an ampersand
    // and not used as a shortcut mark, while recentFilePath still gives the raw path.
    const QString present = dir.filePath("R&D notes.html");
    QFile file(present);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const QString missing = dir.filePath("gone.html");
    QString stored;
    for (int i = 0; i < 7; ++i)
        stored += dir.filePath(QStringLiteral("f%1.html").arg(i)) + ",";
    // Nine paths are listed: present, missing, then f0 to f6. The eight slots ActionMru0 to
    // ActionMru7 take the first eight, so ActionMru7 holds f5 and f6 is dropped.
    RefreshRecentFiles(registry.recentFileActions(), present + "," + missing + "," + stored);

    QAction *first = registry.action("ActionMru0");
    EXPECT_TRUE(first->isVisible() && first->isEnabled());
    EXPECT_EQ(first->text(), QString(present).replace("&", "&&"));
    EXPECT_EQ(recentFilePath(first), present);
    EXPECT_EQ(recentFilePath(registry.action("ActionMru7")), dir.filePath("f5.html"));

    QStringList opened;
    const auto open = [&opened](const QString &path) { opened.append(path); };
    // The present file is opened and returns true. The missing one returns false without calling
    // open, and it stays in the list, visible, with its path.
    EXPECT_TRUE(openRecentFile(first, open));
    EXPECT_FALSE(openRecentFile(registry.action("ActionMru1"), open));
    EXPECT_EQ(opened, QStringList{present});
    EXPECT_EQ(recentFilePath(registry.action("ActionMru1")), missing);
    EXPECT_TRUE(registry.action("ActionMru1")->isVisible());
}

TEST_F(CommandDispatch, RecentFilesKeepFormerEntriesBeyondTheList)
{
    // A refresh overwrites only the slots its list covers: "/c.html" replaces "/a.html" in slot 0,
    // slot 1 keeps "/b.html", and slot 2 was never filled, so it stays hidden.
    RefreshRecentFiles(registry.recentFileActions(), "/a.html,/b.html,");
    RefreshRecentFiles(registry.recentFileActions(), "/c.html,");
    EXPECT_EQ(recentFilePath(registry.action("ActionMru0")), QStringLiteral("/c.html"));
    EXPECT_EQ(recentFilePath(registry.action("ActionMru1")), QStringLiteral("/b.html"));
    EXPECT_FALSE(registry.action("ActionMru2")->isVisible());
}

TEST_F(CommandDispatch, RecentFilesFromTheSettingsStoreNewestFirst)
{
    QTemporaryDir dir;
    // Adding p4 again moves it to the front without a second copy. Nine distinct files then fill
    // eight slots newest first, so p0 is dropped.
    TReg reg(QStringLiteral("Quorvane"), dir.filePath("registry.ini"));
    for (int i = 0; i < 9; ++i)
        reg.AddRecentFile(QStringLiteral("/site/p%1.html").arg(i));
    reg.AddRecentFile(QStringLiteral("/site/p4.html"));
    RefreshRecentFiles(registry.recentFileActions(), reg);
    QStringList shown;
    for (QAction *command : registry.recentFileActions())
        shown.append(recentFilePath(command));
    EXPECT_EQ(shown, (QStringList{"/site/p4.html", "/site/p8.html", "/site/p7.html", "/site/p6.html", "/site/p5.html",
                                  "/site/p3.html", "/site/p2.html", "/site/p1.html"}));
}

TEST_F(CommandDispatch, EnablingAppliedToTheWindow)
{
    for (const char *name : {"ActionSave", "ActionClose", "ActionCopy", "ActionSelectAll", "ActionNewFile",
                             "ActionOpenHtml"})
        commands->bind(QLatin1String(name), [] {});
    // With no editor, Save and Close are off while New File and Open HTML are on. OpenCSS and
    // About stay off in every case.
    commands->applyEnabling(editorFacts(host.CurrentEditor()));
    EXPECT_FALSE(registry.action("ActionSave")->isEnabled());
    EXPECT_FALSE(registry.action("ActionClose")->isEnabled());
    EXPECT_TRUE(registry.action("ActionNewFile")->isEnabled());
    EXPECT_TRUE(registry.action("ActionOpenHtml")->isEnabled());
    // Waiting for their modules, whatever the table says.
    EXPECT_FALSE(registry.action("ActionOpenCSS")->isEnabled());
    EXPECT_FALSE(registry.action("ActionAbout")->isEnabled());

    TEasyEdit *editor = host.addEditor("/site/a.html", "text");
    editor->setSelection(0, 2);
    // DocType stays off with a document open.
    commands->applyEnabling(editorFacts(host.CurrentEditor()));
    EXPECT_TRUE(registry.action("ActionSave")->isEnabled()); // setText left it modified
    EXPECT_TRUE(registry.action("ActionCopy")->isEnabled());
    EXPECT_TRUE(registry.action("ActionSelectAll")->isEnabled());
    EXPECT_TRUE(registry.action("ActionClose")->isEnabled());
    EXPECT_FALSE(registry.action("ActionDocType")->isEnabled());

    // Enabling is applied again so that the newly bound row is evaluated. The trigger replaces the
    // selected "te" with the generated text, steps past it and leaves no selection.
    commands->bindInsertion("ActionDocType", InsertionRule::StepPast, [](const QString &) {
        return QStringLiteral("<!DOCTYPE html>");
    });
    commands->applyEnabling(editorFacts(host.CurrentEditor()));
    ASSERT_TRUE(registry.action("ActionDocType")->isEnabled());
    registry.action("ActionDocType")->trigger();
    EXPECT_EQ(editor->text(), QStringLiteral("<!DOCTYPE html>xt"));
    EXPECT_FALSE(editor->hasSelection());
}

TEST_F(CommandDispatch, StatusPanelsForSmallAndEmptyDocumentAndAfterClose)
{
    // The window is sized and shown so the panels are laid out. "ab\ncd" is 5 bytes: a, b, the
    // line break, c, d.
    StatusPanels panels(host.window.statusBar());
    host.window.resize(900, 600);
    host.window.show();
    QApplication::processEvents();
    TEasyEdit *editor = host.addEditor("/site/a.html", "ab\ncd");
    editor->setCaretLineColumn(1, 1);
    panels.ShowCaretAndSize(*editor);
    panels.ShowInsertMode(*editor);
    panels.ShowModifiedState(*editor);
    panels.ShowDocumentPath(editor->source()->fileName());
    EXPECT_EQ(panels.text(0), QStringLiteral("1 : 1"));
    EXPECT_EQ(panels.text(1), QStringLiteral("Insert"));
    EXPECT_EQ(panels.text(2), QStringLiteral("Modified"));
    EXPECT_EQ(panels.text(3), QStringLiteral("Size: 5 bytes"));
    EXPECT_EQ(panels.text(4), QStringLiteral("/site/a.html"));

    // An unmodified empty document leaves the modified panel empty and reports 0 bytes, even with
    // CRLF line breaks.
    TEasyEdit *empty = host.addEditor("Untitled");
    empty->source()->setLineBreak(LineBreak::CRLF);
    empty->source()->setModified(false);
    empty->setOverwriteMode(true);
    panels.ShowCaretAndSize(*empty);
    panels.ShowInsertMode(*empty);
    panels.ShowModifiedState(*empty);
    EXPECT_EQ(panels.text(0), QStringLiteral("0 : 0"));
    EXPECT_EQ(panels.text(1), QStringLiteral("Overwrite"));
    EXPECT_EQ(panels.text(2), QString());
    EXPECT_EQ(panels.text(3), QStringLiteral("Size: 0 bytes"));

    // The path gives up whole folders when the bar is narrow.
    QStatusBar narrowBar;
    // The narrow bar holds 40 folders named folder00 to folder39, then index.html. The shown path
    // starts with "/..." (4 characters), and everything after that must be a tail of the real
    // path, so whole trailing folders are kept.
    StatusPanels narrow(&narrowBar);
    narrowBar.resize(400, 20);
    QString longPath;
    for (int i = 0; i < 40; ++i)
        longPath += QStringLiteral("/folder%1").arg(i, 2, 10, QLatin1Char('0'));
    longPath += QStringLiteral("/index.html");
    narrow.ShowDocumentPath(longPath);
    const QString shown = narrow.text(4);
    EXPECT_NE(shown, longPath);
    EXPECT_TRUE(shown.startsWith(QStringLiteral("/.../folder")) || shown == QStringLiteral("/.../index.html"))
        << shown.toStdString();
    EXPECT_TRUE(longPath.endsWith(shown.mid(4))) << shown.toStdString();

    // Clearing empties every one of the PanelCount panels, not only those filled here.
    panels.ClearStatusPanels();
    for (int i = 0; i < StatusPanels::PanelCount; ++i)
        EXPECT_EQ(panels.text(i), QString()) << i;
}

} // namespace
} // namespace qv
