// The embedded browser is a plugin that the first Quick Preview loads: the
// window starts without the web engine in the process, the first preview loads
// it and shows the page, and a plugin that is missing or broken is reported
// while the text stays in view and no copy is left behind.
#include "app/previewbrowser.h"
#include "app/previewbrowserloader.h"
#include "app/previewpane.h"
#include "openwindow.h"
#include "waituntil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStackedWidget>

namespace qv {
namespace {

using testing::OpenWindowTest;

bool webEngineLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libQt6WebEngineCore");
}

QStringList g_warnings;

void keepWarning(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg)
        g_warnings << message;
}

class PreviewWindow : public OpenWindowTest
{
protected:
    QWidget *front() const { return window->findChild<QStackedWidget *>("PEdit")->currentWidget(); }
};

using PreviewBrowserLoading = PreviewWindow;

TEST_F(PreviewBrowserLoading, WindowStartsWithoutTheWebEngineAndTheFirstPreviewLoadsIt)
{
    TEasyEdit *editor = open("page.html", "<html><head><title>Shown</title></head><body>x</body></html>\n");
    EXPECT_FALSE(webEngineLoaded());
    EXPECT_FALSE(window->HasBrowser());

    // The engine's notices that it was loaded after the application object
    // are expected and kept off the user's terminal.
    g_warnings.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepWarning);
    run("ActionPreview");
    qInstallMessageHandler(before);
    for (const QString &warning : g_warnings)
        EXPECT_FALSE(warning.contains("AA_ShareOpenGLContexts")) << warning.toStdString();
    ASSERT_TRUE(window->HasBrowser());
    EXPECT_TRUE(webEngineLoaded());
    PreviewBrowser *browser = window->Browser();
    ASSERT_TRUE(waitUntil([browser] { return browser->title() == "Shown"; }, 30000)) << browser->title().toStdString();
    EXPECT_EQ(front(), window->findChild<QWidget *>("PBrowser"));
    EXPECT_TRUE(DialogService::log().isEmpty());

    run("ActionTextView");
    EXPECT_EQ(front(), editor);
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("brz1.html")));
}

// What lies where the plugin should be.
struct BrokenPlugin
{
    const char *name;
    QByteArray bytes; // nothing at all when null
    const char *reason;
};

QByteArray libraryBytes(const char *path)
{
    QFile file(QString::fromUtf8(path));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("");
}

// One of Qt's own plugins, of another kind than ours.
QByteArray qtPluginBytes(const char *name)
{
    return libraryBytes(qPrintable(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QLatin1Char('/') + name));
}

void PrintTo(const BrokenPlugin &plugin, std::ostream *os)
{
    *os << plugin.name;
}

class BrokenPreviewBrowser : public PreviewWindow, public ::testing::WithParamInterface<BrokenPlugin>
{
};

TEST_P(BrokenPreviewBrowser, IsReportedAndTheTextStaysInViewWithNoCopyLeft)
{
    const BrokenPlugin &plugin = GetParam();
    // Another test of this program may have loaded it before.
    const bool loadedBefore = webEngineLoaded();
    QDir(dir.path()).mkpath("plugins");
    const QString pluginPath = dir.filePath("plugins/" + PreviewBrowserLoader::pluginFileName());
    if (!plugin.bytes.isNull())
        writeFile("plugins/" + PreviewBrowserLoader::pluginFileName(), plugin.bytes);
    window->preview().browserLoader().setFolders({dir.filePath("plugins")});
    TEasyEdit *editor = open("page.html", "<p>x</p>\n");

    DialogService::beginScript({DialogAnswer::pressing(BtnOk)});
    run("ActionPreview");
    ASSERT_EQ(DialogService::log().size(), 1);
    const DialogRecord &message = DialogService::log().first();
    EXPECT_EQ(message.icon, MsgIcon::Error);
    EXPECT_TRUE(message.text.startsWith("The embedded browser cannot be loaded.\n")) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(pluginPath)) << message.text.toStdString();
    EXPECT_TRUE(message.text.contains(QLatin1String(plugin.reason))) << message.text.toStdString();

    EXPECT_EQ(front(), editor);
    EXPECT_FALSE(window->preview().previewShown());
    EXPECT_FALSE(window->HasBrowser());
    EXPECT_FALSE(QFileInfo::exists(dir.filePath("brz1.html")));
    EXPECT_EQ(editor->text(), "<p>x</p>\n");
    EXPECT_EQ(webEngineLoaded(), loadedBefore);
}

INSTANTIATE_TEST_SUITE_P(Plugins, BrokenPreviewBrowser,
                         ::testing::Values(BrokenPlugin{"Missing", QByteArray(), "Not found: "},
                                           BrokenPlugin{"NotALibrary", QByteArray("not a library\n"), "not a valid"},
                                           BrokenPlugin{"AnotherLibrary",
                                                        libraryBytes(QV_BINARY_DIR "/bin/libox_vover.so"), "meta data"},
                                           BrokenPlugin{"AnotherKindOfPlugin", qtPluginBytes("imageformats/libqgif.so"),
                                                        "is not the browser of this program."}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
} // namespace qv
