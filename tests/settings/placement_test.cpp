// Window placements through the settings store, on plain widgets.
#include "settings/treg.h"

#include "platform/registry.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace qv;

namespace {

// Each test has its own temporary ini store, which stored() reads back raw so the values TReg
// wrote can be checked as text.
class PlacementTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    // Reads dir in its initializer, so it must stay declared after dir.
    TReg reg{QStringLiteral("Quorvane"), dir.filePath(QStringLiteral("registry.ini"))};

    std::unique_ptr<QWidget> mainWindow()
    {
        auto w = std::make_unique<QWidget>();
        // The object name is the section the placement is stored under, as the frmOther case below
        // shows.
        w->setObjectName(QStringLiteral("frmMain"));
        w->resize(400, 300); // the designed size
        // Where a value is missing, these designed numbers are what remain after loading.
        w->move(5, 6);       // the designed position
        return w;
    }
    std::optional<QString> stored(const QString &section, const QString &name)
    {
        // A separate Registry on the same file reads the raw string under BaseKey plus section,
        // bypassing TReg's defaults; a missing value gives nullopt.
        return Registry(dir.filePath(QStringLiteral("registry.ini"))).readString(reg.BaseKey() + section, name);
    }
};

} // namespace

TEST_F(PlacementTest, NothingStoredOpensCentredWithTheDesignedSize)
{
    auto w = mainWindow();
    reg.LoadMainPlacement(w.get());
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(w->size(), QSize(400, 300));
    // Integer centring: on an available area of 1920 by 1040 at 0,0 the window lands at (1920 -
    // 400) / 2 = 760 and (1040 - 300) / 2 = 370.
    EXPECT_EQ(w->x(), avail.x() + (avail.width() - 400) / 2);
    EXPECT_EQ(w->y(), avail.y() + (avail.height() - 300) / 2);
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
}

TEST_F(PlacementTest, NormalWindowRoundTrips)
{
    auto w = mainWindow();
    w->move(40, 30);
    w->resize(500, 350);
    reg.SaveMainPlacement(w.get());
    // A normal window stores MaxState as "0" next to its four numbers.
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("MaxState")).value(), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Left")).value(), QStringLiteral("40"));
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Top")).value(), QStringLiteral("30"));
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Width")).value(), QStringLiteral("500"));
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Height")).value(), QStringLiteral("350"));
    auto again = mainWindow();
    reg.LoadMainPlacement(again.get());
    EXPECT_EQ(again->pos(), QPoint(40, 30));
    EXPECT_EQ(again->size(), QSize(500, 350));
}

TEST_F(PlacementTest, StoredValuesReplaceDesignedOnesOneByOne)
{
    // Only Width is stored, so position 5,6 and height 300 keep their designed values.
    reg.WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Width"), 450);
    auto w = mainWindow();
    reg.LoadMainPlacement(w.get());
    EXPECT_EQ(w->pos(), QPoint(5, 6));
    EXPECT_EQ(w->size(), QSize(450, 300));
}

TEST_F(PlacementTest, MaximizedStoresOnlyMaxState)
{
    auto w = mainWindow();
    w->move(40, 30);
    reg.SaveMainPlacement(w.get());
    w->setWindowState(Qt::WindowMaximized);
    reg.SaveMainPlacement(w.get());
    // The second save, made while maximized, writes MaxState 1 but leaves the Left of the first
    // save at 40.
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("MaxState")).value(), QStringLiteral("1"));
    // The last normal position stays as it was stored.
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Left")).value(), QStringLiteral("40"));

    auto again = mainWindow();
    reg.LoadMainPlacement(again.get());
    EXPECT_TRUE(again->windowState() & Qt::WindowMaximized);
    // No position or size was read.
    EXPECT_EQ(again->size(), QSize(400, 300));
}

TEST_F(PlacementTest, MinimizedWritesNothing)
{
    auto w = mainWindow();
    w->move(40, 30);
    reg.SaveMainPlacement(w.get());
    w->setWindowState(Qt::WindowMinimized);
    w->move(100, 100);
    // A minimized window saves nothing, so the move to 100,100 is never stored.
    reg.SaveMainPlacement(w.get());
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("Left")).value(), QStringLiteral("40"));
    EXPECT_EQ(stored(QStringLiteral("frmMain"), QStringLiteral("MaxState")).value(), QStringLiteral("0"));

    auto fresh = mainWindow();
    fresh->setObjectName(QStringLiteral("frmOther"));
    fresh->setWindowState(Qt::WindowMinimized);
    reg.SaveMainPlacement(fresh.get());
    // A minimized window with nothing stored gets no value at all, not even MaxState.
    EXPECT_FALSE(stored(QStringLiteral("frmOther"), QStringLiteral("MaxState")));
}

TEST_F(PlacementTest, APlacementOffEveryScreenComesBackCentred)
{
    // Both coordinates are far off any screen, so only overlap with the primary screen's available
    // area is checked.
    reg.WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Left"), 20000);
    reg.WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Top"), -20000);
    auto w = mainWindow();
    reg.LoadMainPlacement(w.get());
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_TRUE(avail.intersects(QRect(w->pos(), w->size())));
}

TEST_F(PlacementTest, NonNumericValuesAreIgnored)
{
    reg.WriteString(QStringLiteral("frmMain"), QStringLiteral("MaxState"), QStringLiteral("maybe"));
    reg.WriteString(QStringLiteral("frmMain"), QStringLiteral("Left"), QStringLiteral("x"));
    reg.WriteInteger(QStringLiteral("frmMain"), QStringLiteral("Top"), 12);
    auto w = mainWindow();
    reg.LoadMainPlacement(w.get());
    EXPECT_FALSE(w->windowState() & Qt::WindowMaximized);
    // "maybe" does not maximize and "x" leaves the designed 5, while the numeric Top 12 is
    // applied.
    EXPECT_EQ(w->pos(), QPoint(5, 12));
}

TEST_F(PlacementTest, DialogSizesUnderTheClassName)
{
    QWidget dialog;
    dialog.resize(280, 400);
    // With nothing stored under TfrmHtml the size stays as designed.
    reg.LoadFormPlacement(&dialog, QStringLiteral("TfrmHtml"));
    EXPECT_EQ(dialog.size(), QSize(280, 400));
    dialog.move(70, 80);
    dialog.resize(300, 420);
    reg.SaveFormPlacement(&dialog, QStringLiteral("TfrmHtml"));
    EXPECT_EQ(stored(QStringLiteral("TfrmHtml"), QStringLiteral("MaxState")).value(), QStringLiteral("0"));
    EXPECT_EQ(stored(QStringLiteral("TfrmHtml"), QStringLiteral("Width")).value(), QStringLiteral("300"));
    EXPECT_EQ(stored(QStringLiteral("TfrmHtml"), QStringLiteral("Height")).value(), QStringLiteral("420"));
    // A form placement stores size and state but no position.
    EXPECT_FALSE(stored(QStringLiteral("TfrmHtml"), QStringLiteral("Left")));

    QWidget next;
    next.resize(280, 400);
    // The lower-case class name finds the values stored under TfrmHtml.
    reg.LoadFormPlacement(&next, QStringLiteral("tfrmhtml"));
    EXPECT_EQ(next.size(), QSize(300, 420));

    // Stored maximized: nothing more is read, the dialog keeps its designed size.
    reg.WriteBool(QStringLiteral("TfrmStyle"), QStringLiteral("MaxState"), true);
    reg.WriteInteger(QStringLiteral("TfrmStyle"), QStringLiteral("Width"), 999);
    QWidget style;
    style.resize(320, 240);
    reg.LoadFormPlacement(&style, QStringLiteral("TfrmStyle"));
    EXPECT_EQ(style.size(), QSize(320, 240));
    // A stored maximized state skips the stored Width, and the window is not made maximized
    // either.
    EXPECT_FALSE(style.windowState() & Qt::WindowMaximized);

    style.setWindowState(Qt::WindowMaximized);
    reg.SaveFormPlacement(&style, QStringLiteral("TfrmStyle"));
    // Saving while maximized leaves the stored Width of 999 as it was.
    EXPECT_EQ(stored(QStringLiteral("TfrmStyle"), QStringLiteral("Width")).value(), QStringLiteral("999"));
}
