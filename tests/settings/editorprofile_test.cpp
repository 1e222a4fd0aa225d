// The editor's profile: the masters by kind, settings put in force on the
// masters' styles, the templates of the Data folder.
#include "highlight/easyeditorparser.h"
#include "settings/editorprofile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(EditorProfile, OneMasterPerKindAndAnyOtherKindIsHtml)
{
    EditorProfile profile;
    EXPECT_NE(profile.masterParser(DocumentKind::Html), profile.masterParser(DocumentKind::Script));
    EXPECT_NE(profile.masterParser(DocumentKind::Css), profile.masterParser(DocumentKind::Script));
    EXPECT_EQ(profile.settings(), EditorSettings::defaults());
}

TEST(EditorProfile, SettingsPutTheirStylesOnTheMasters)
{
    EditorProfile profile;
    EditorSettings settings = EditorSettings::defaults();
    EditorStyleList &css = settings.styles(TEasyScriptKind::Css);
    ASSERT_FALSE(css.empty());
    css.front().FontColor = highlight::TColor(0x0000FF);
    profile.setSettings(settings);
    EXPECT_EQ(profile.settings(), settings);
    EXPECT_EQ(editorStylesOf(profile.masterParser(DocumentKind::Css)->Styles()).front().FontColor,
              highlight::TColor(0x0000FF));
    EXPECT_NE(editorStylesOf(profile.masterParser(DocumentKind::Html)->Styles()).front().FontColor,
              highlight::TColor(0x0000FF));
}

TEST(EditorProfile, TemplatesFromTheDataFolderAndNoneForAMissingFile)
{
    QTemporaryDir dir;
    CodeTemplates html{{QStringLiteral("div"), QStringLiteral("Division"), {QStringLiteral("<div>|</div>")}}};
    ASSERT_TRUE(saveCodeTemplateFile(dir.filePath(QStringLiteral("html.tpl")), html));
    QFile damaged(dir.filePath(QStringLiteral("css.tpl")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a template file");
    damaged.close();

    EditorProfile profile;
    profile.loadTemplates(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(profile.templates(DocumentKind::Html), html);
    EXPECT_TRUE(profile.templates(DocumentKind::Css).isEmpty());
    EXPECT_TRUE(profile.templates(DocumentKind::Script).isEmpty());
}

} // namespace
} // namespace qv
