// The editor's face is of fixed pitch whenever one is installed, even where
// the generic "monospace" name resolves to a face that is not (as on a
// machine whose usual fixed face is missing). This program makes such a
// machine: its own font setup, read before the application object exists,
// turns "monospace" into "serif" and leaves every installed face in place.
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "installedfaces.h"
#include "testenvironment.h"

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QListWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>
#include <ostream>

using namespace qv;

namespace {

const char *const MonospaceIsSerif = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="pattern">
    <test name="family"><string>monospace</string></test>
    <edit name="family" mode="assign" binding="same"><string>serif</string></edit>
  </match>
  <include ignore_missing="yes">/etc/fonts/fonts.conf</include>
</fontconfig>
)";

// The font setup and the application object, for the whole program: the
// setup is read once, when the first font is looked up.
class MonospaceIsSerifSetup : public ::testing::Environment
{
public:
    void SetUp() override
    {
        QFile conf(m_folder.filePath(QStringLiteral("fonts.conf")));
        ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
        conf.write(MonospaceIsSerif);
        conf.close();
        m_env.set("FONTCONFIG_FILE", conf.fileName().toStdString());
        m_env.set("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fixedpitchfont_test";
        static char *argv[] = {name, nullptr};
        m_app = std::make_unique<QApplication>(argc, argv);
    }

    void TearDown() override { m_app.reset(); }

private:
    QTemporaryDir m_folder;
    qv::testing::ScopedEnv m_env;
    std::unique_ptr<QApplication> m_app;
};

[[maybe_unused]] ::testing::Environment *const fontSetup =
    ::testing::AddGlobalTestEnvironment(new MonospaceIsSerifSetup);

class MonospaceNotFixed : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_NE(qApp, nullptr) << "no application object";
        ASSERT_FALSE(QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).fixedPitch())
            << "the system's fixed font is of fixed pitch here: this setup shows nothing";
        ASSERT_TRUE(qv::testing::fixedPitchFaceInstalled()) << "no fixed-pitch face is installed";
    }
};

struct FontCase
{
    const char *name;
    std::function<QFont()> font;
};

void PrintTo(const FontCase &c, std::ostream *os) { *os << c.name; }

class EditorFace : public MonospaceNotFixed, public ::testing::WithParamInterface<FontCase> {};

QFont settingsFontNamed(const QString &family)
{
    TEasyEditSettings settings;
    settings.setFontName(family);
    return settings.font();
}

} // namespace

TEST_P(EditorFace, IsOfFixedPitch)
{
    const QFont font = GetParam().font();
    EXPECT_TRUE(QFontInfo(font).fixedPitch()) << QFontInfo(font).family().toStdString();
    const QFontMetricsF metrics(font);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iii")), metrics.horizontalAdvance(QStringLiteral("WWW")));
}

INSTANTIATE_TEST_SUITE_P(Table, EditorFace, ::testing::Values(
    FontCase{"NewEditor", [] { return TEasyEdit().font(); }},
    FontCase{"DefaultSettings", [] { return TEasyEditSettings().font(); }},
    FontCase{"SettingsNameAFaceNotInstalled", [] { return settingsFontNamed(QStringLiteral("No Such Face Here")); }},
    FontCase{"SettingsNameAProportionalFace", [] { return settingsFontNamed(QStringLiteral("serif")); }}),
    [](const auto &info) { return std::string(info.param.name); });

// What the face is for: names padded with blanks into a column line up in
// the pop-up list, which shows the editor's face.
TEST_F(MonospaceNotFixed, PopupListLinesUpColumnsOfBlanks)
{
    TEasyEdit editor;
    editor.showPopupList({QStringLiteral("b      Bold"), QStringLiteral("iii    Italic"), QStringLiteral("WWW    Wide")});
    QListWidget *list = editor.popupList();
    ASSERT_NE(list, nullptr);
    const QFontMetrics metrics(list->font());
    const int name = metrics.horizontalAdvance(QStringLiteral("b      "));
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iii    ")), name);
    EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("WWW    ")), name);
}
