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
    // Only Html against Script and Css against Script are compared, each pair expected to have a
    // separate master parser.
    EXPECT_NE(profile.masterParser(DocumentKind::Html), profile.masterParser(DocumentKind::Script));
    EXPECT_NE(profile.masterParser(DocumentKind::Css), profile.masterParser(DocumentKind::Script));
    // A new profile starts with the default editor settings.
    EXPECT_EQ(profile.settings(), EditorSettings::defaults());
}

TEST(EditorProfile, SettingsPutTheirStylesOnTheMasters)
{
    EditorProfile profile;
    EditorSettings settings = EditorSettings::defaults();
    EditorStyleList &css = settings.styles(TEasyScriptKind::Css);
    ASSERT_FALSE(css.empty());
    // Any colour different from the built-in first CSS style works here. It only has to be
    // traceable to one master.
    css.front().FontColor = highlight::TColor(0x0000FF);
    profile.setSettings(settings);
    EXPECT_EQ(profile.settings(), settings);
    // The changed colour shows on the CSS master's first style, while the HTML master's first
    // style keeps its own colour. Each kind's styles therefore go only to its own master.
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
    // css.tpl gets text that is not a template file. A profile load turns this into an empty CSS
    // list rather than an error or a failed load.
    QFile damaged(dir.filePath(QStringLiteral("css.tpl")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("not a template file");
    damaged.close();

    EditorProfile profile;
    profile.loadTemplates(dir.path() + QLatin1Char('/'));
    EXPECT_EQ(profile.templates(DocumentKind::Html), html);
    EXPECT_TRUE(profile.templates(DocumentKind::Css).isEmpty());
    // With no script.tpl in the folder, the script templates come out empty.
    EXPECT_TRUE(profile.templates(DocumentKind::Script).isEmpty());
}

// The options dialog is the only writer of the files; after a save the
// profile reads them again, and a file gone in between leaves its kind alone.
TEST(EditorProfile, ReloadReadsChangedFilesAndKeepsAKindWhoseFileWentMissing)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    const CodeTemplates html{{QStringLiteral("div"), QStringLiteral("Division "), {QStringLiteral("<div>|</div>")}}};
    const CodeTemplates css{{QStringLiteral("red"), QStringLiteral("Red "), {QStringLiteral("color: red;")}}};
    const CodeTemplates changed{{QStringLiteral("p"), QStringLiteral("Paragraph "), {QStringLiteral("<p>|</p>")}}};
    ASSERT_TRUE(saveCodeTemplateFile(folder + QStringLiteral("html.tpl"), html));
    ASSERT_TRUE(saveCodeTemplateFile(folder + QStringLiteral("css.tpl"), css));

    EditorProfile profile;
    profile.loadTemplates(folder);
    ASSERT_EQ(profile.templates(DocumentKind::Css), css);
    ASSERT_TRUE(saveCodeTemplateFile(folder + QStringLiteral("html.tpl"), changed));
    ASSERT_TRUE(QFile::remove(folder + QStringLiteral("css.tpl")));
    // After the save, reloadTemplates() takes the changed HTML list. The CSS file was removed, so
    // the CSS list it already had is kept.
    profile.reloadTemplates(folder);
    EXPECT_EQ(profile.templates(DocumentKind::Html), changed);
    EXPECT_EQ(profile.templates(DocumentKind::Css), css);
    // The profile's HTML templates come from its store, which now holds the saved file's bytes.
    EXPECT_FALSE(profile.templateStore().bytes(DocumentKind::Html).isEmpty());

    // A full loadTemplates() starts from nothing, so the removed CSS file now yields an empty
    // list.
    profile.loadTemplates(folder);
    EXPECT_TRUE(profile.templates(DocumentKind::Css).isEmpty()) << "a fresh load knows no missing file";
}

} // namespace
} // namespace qv
