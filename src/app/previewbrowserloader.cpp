#include "app/previewbrowserloader.h"

#include "app/previewbrowser.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPluginLoader>

namespace qv {

namespace {

// The web engine expects to be linked into the program and set up before the
// application object; loaded later on purpose, it sets itself up then and
// says so twice. Those two notices are dropped, nothing else.
QtMessageHandler g_forward = nullptr;

void dropLateStartNotices(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg
        && (message.startsWith(QLatin1String("Qt WebEngine seems to be initialized from a plugin"))
            || message.endsWith(QLatin1String("must be set before QCoreApplication is created."))))
        return;
    if (g_forward)
        g_forward(type, context, message);
}

class LateStartNotices
{
public:
    LateStartNotices() { g_forward = qInstallMessageHandler(dropLateStartNotices); }
    ~LateStartNotices() { qInstallMessageHandler(g_forward); }
};

} // namespace

QStringList PreviewBrowserLoader::defaultFolders()
{
    const QString program = QCoreApplication::applicationDirPath();
    return {program, QDir::cleanPath(program + QStringLiteral("/" QV_PLUGIN_RELATIVE_DIR))};
}

QString PreviewBrowserLoader::pluginFileName()
{
    return QStringLiteral(QV_PREVIEW_PLUGIN_FILE);
}

PreviewBrowserLoader::PreviewBrowserLoader(QStringList folders) : m_folders(std::move(folders)) {}

PreviewBrowser *PreviewBrowserLoader::createBrowser(QWidget *parent, std::function<void(const QString &)> statusText)
{
    LateStartNotices quiet;
    PreviewBrowserFactory *browsers = factory();
    return browsers ? browsers->createBrowser(parent, std::move(statusText)) : nullptr;
}

PreviewBrowserFactory *PreviewBrowserLoader::factory()
{
    if (m_factory)
        return m_factory;
    const QString fileName = pluginFileName();
    QStringList tried;
    for (const QString &folder : m_folders) {
        const QString path = QDir(folder).filePath(fileName);
        if (!QFileInfo::exists(path)) {
            tried << QDir::toNativeSeparators(path);
            continue;
        }
        QPluginLoader plugin(path);
        m_factory = qobject_cast<PreviewBrowserFactory *>(plugin.instance());
        if (m_factory) {
            m_error.clear();
            return m_factory;
        }
        // A plugin that was found but does not load says why; no other copy is tried.
        m_error = plugin.errorString();
        if (plugin.isLoaded()) {
            // A plugin of another kind: nothing of it stays.
            plugin.unload();
            m_error.clear();
        }
        if (m_error.isEmpty())
            m_error = QDir::toNativeSeparators(path) + QStringLiteral(" is not the browser of this program.");
        return nullptr;
    }
    m_error = QStringLiteral("Not found: ") + tried.join(QStringLiteral(", ")) + QLatin1Char('.');
    return nullptr;
}

} // namespace qv
