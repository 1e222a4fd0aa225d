// The keys of a window's commands as the editor sees them: kept from one key
// to the next, and up to date after the window's actions or their keys
// change.
#include "editor/easyedit.h"
#include "editor/windowkeymap.h"
#include "editorwindow.h"
#include "text/easyeditsource.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace qv;

namespace {

using Window = qv::testing::EditorWindow;

// The window's command, counting its runs; taken from the window, it is
// kept by owner.
struct Command
{
    QObject owner;
    QAction *action;
    int runs = 0;

    Command(QObject *parent, const QKeySequence &key, bool enabled)
        : action(new QAction("command", parent))
    {
        action->setShortcut(key);
        action->setEnabled(enabled);
        QObject::connect(action, &QAction::triggered, &owner, [this] { ++runs; });
    }
};

struct KeyChange
{
    const char *name;
    QKeySequence key; // the command's key to begin with, pressed once before the change
    bool enabled;     // whether the command is enabled to begin with
    std::function<void(Window &, Command &)> change;
    QKeySequence press; // pressed after the change
    bool runs;          // whether that runs the command
    bool edits;         // whether the editor acts on it (Ctrl+Del: deletes a word)
};

void PrintTo(const KeyChange &c, std::ostream *os) { *os << c.name; }

class WindowKeyMapChanges : public ::testing::TestWithParam<KeyChange> {};

// Each change leaves a map built before it wrong: the key after it would
// reach the editor instead of the command, or be swallowed as a disabled
// command's.
TEST_P(WindowKeyMapChanges, KeysFollowTheChange)
{
    const KeyChange &c = GetParam();
    Window w;
    w.editor->source()->setText("abc def");
    w.editor->setCaretPosition(0);
    Command command(&w.window, c.key, c.enabled);
    w.window.addAction(command.action);
    QTest::keyClick(w.editor, c.key[0].key(), c.key[0].keyboardModifiers());
    ASSERT_EQ(command.runs, c.enabled ? 1 : 0) << "the command's key before any change";
    ASSERT_EQ(w.editor->text(), "abc def") << "the editor acted on a command's key";

    const int before = command.runs;
    c.change(w, command);
    QTest::keyClick(w.editor, c.press[0].key(), c.press[0].keyboardModifiers());
    EXPECT_EQ(command.runs, before + (c.runs ? 1 : 0));
    EXPECT_EQ(w.editor->text() != "abc def", c.edits) << w.editor->text().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Table, WindowKeyMapChanges, ::testing::Values(
    KeyChange{"ShortcutChanged", QKeySequence("Ctrl+D"), true,
              [](Window &, Command &c) { c.action->setShortcut(QKeySequence("Ctrl+Del")); },
              QKeySequence("Ctrl+Del"), true, false},
    KeyChange{"ShortcutAddedBesideTheFirst", QKeySequence("Ctrl+D"), true,
              [](Window &, Command &c) { c.action->setShortcuts({QKeySequence("Ctrl+D"), QKeySequence("Del")}); },
              QKeySequence("Del"), true, false},
    KeyChange{"ShortcutTakenAway", QKeySequence("Ctrl+Del"), false,
              [](Window &, Command &c) { c.action->setShortcut(QKeySequence("Ctrl+D")); },
              QKeySequence("Ctrl+Del"), false, true},
    KeyChange{"AnotherActionAddedWithAKey", QKeySequence("Ctrl+D"), true,
              [](Window &w, Command &c) {
                  auto *other = new QAction("other", &w.window);
                  other->setShortcut(QKeySequence("Ctrl+Del"));
                  w.window.addAction(other);
                  QObject::connect(other, &QAction::triggered, &c.owner, [&c] { ++c.runs; });
              },
              QKeySequence("Ctrl+Del"), true, false},
    KeyChange{"ActionDestroyed", QKeySequence("Ctrl+Del"), false,
              [](Window &, Command &c) {
                  delete c.action;
                  c.action = nullptr;
              },
              QKeySequence("Ctrl+Del"), false, true},
    KeyChange{"ActionTakenFromTheWindow", QKeySequence("Ctrl+Del"), false,
              [](Window &w, Command &c) {
                  w.window.removeAction(c.action);
                  c.action->setParent(&c.owner);
              },
              QKeySequence("Ctrl+Del"), false, true},
    KeyChange{"CommandEnabled", QKeySequence("Ctrl+Del"), false,
              [](Window &, Command &c) { c.action->setEnabled(true); },
              QKeySequence("Ctrl+Del"), true, false}),
    [](const auto &info) { return std::string(info.param.name); });

// Keys, enabling and texts changing leave the map as it was built: a key
// looks it up rather than walking the window's actions.
TEST(WindowKeyMap, IsBuiltOnceAcrossKeysAndEnabling)
{
    Window w;
    w.editor->source()->setText("abc");
    auto *menu = new QMenu(&w.window);
    for (int i = 0; i < 50; ++i) {
        QAction *action = menu->addAction(QStringLiteral("item %1").arg(i));
        action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Shift+F%1").arg(i % 12 + 1)));
        w.window.addAction(action);
    }
    auto *command = new QAction("command", &w.window);
    command->setShortcut(QKeySequence("Ctrl+D"));
    w.window.addAction(command);
    QTest::keyClick(w.editor, Qt::Key_Home);
    const int builds = WindowKeyMap::of(&w.window).builds();
    for (int i = 0; i < 5; ++i) {
        command->setEnabled(i % 2 == 0);
        command->setText(QStringLiteral("command %1").arg(i));
        QTest::keyClick(w.editor, Qt::Key_End);
        QTest::keyClick(w.editor, Qt::Key_Left, Qt::ShiftModifier);
    }
    EXPECT_EQ(WindowKeyMap::of(&w.window).builds(), builds);
    EXPECT_EQ(WindowKeyMap::of(&w.window).actionsOf(QKeyCombination(Qt::CTRL, Qt::Key_D)),
              QList<QAction *>{command});
}

} // namespace
