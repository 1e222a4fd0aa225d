#include "platform/composewarmup.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

namespace {

// The compose input context, as on a desktop session, before the test's
// application object is made.
const bool composeContext = (qputenv("QT_IM_MODULE", "compose"), true);

struct KeyCounter : QObject {
    int keys = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
            || event->type() == QEvent::ShortcutOverride || event->type() == QEvent::InputMethod)
            ++keys;
        return false;
    }
};

bool warmUpPending()
{
    return !qApp->findChildren<QTimer *>(Qt::FindDirectChildrenOnly).isEmpty();
}

// The warm-up hands Qt's compose context a press of no key symbol: it must
// never reach the focused field as a key, text or shortcut, and the warm-up
// ends once the focus takes text.
TEST(ComposeWarmUp, ReachesTheFocusedFieldAsNothing)
{
    ASSERT_TRUE(composeContext);
    QLineEdit field;
    field.setText(QStringLiteral("page"));
    field.show();
    field.activateWindow();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));
    KeyCounter counter;
    field.installEventFilter(&counter);

    ASSERT_FALSE(warmUpPending());
    qv::warmUpKeyCompositionWhenIdle();
    EXPECT_TRUE(warmUpPending());
    QTRY_VERIFY_WITH_TIMEOUT(!warmUpPending(), 5000);

    EXPECT_EQ(counter.keys, 0);
    EXPECT_EQ(field.text(), QStringLiteral("page"));
    EXPECT_EQ(field.cursorPosition(), 4);
}

// While a page is still coming in the warm-up waits, however long that
// takes, and once it is in the warm-up still runs and ends.
TEST(ComposeWarmUp, WaitsWhileThePageIsComingIn)
{
    QLineEdit field;
    field.show();
    field.activateWindow();
    field.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&field));

    bool loading = true;
    int checks = 0;
    qv::warmUpKeyCompositionWhenIdle([&] {
        ++checks;
        return !loading;
    });
    QTRY_VERIFY_WITH_TIMEOUT(checks >= 6, 5000);
    EXPECT_TRUE(warmUpPending());
    loading = false;
    QTRY_VERIFY_WITH_TIMEOUT(!warmUpPending(), 5000);
    // Two checks with the page in: the paint that follows it goes first.
    EXPECT_GE(checks, 8);
}

} // namespace
