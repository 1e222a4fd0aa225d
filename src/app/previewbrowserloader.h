#pragma once
// Finds and loads the browser plugin the first time a preview needs it: beside
// the program (the build tree) first, then in the installed program's library
// folder. Once loaded it stays for the program's life.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace qv {

class PreviewBrowser;
class PreviewBrowserFactory;

class PreviewBrowserLoader
{
public:
    // The folders the program looks in, in order, and the plugin's file name.
    static QStringList defaultFolders();
    static QString pluginFileName();

    explicit PreviewBrowserLoader(QStringList folders = defaultFolders());

    // A browser on a blank page, its view a child of parent (see
    // PreviewBrowserFactory); null when the plugin cannot be loaded, and
    // error() says why.
    PreviewBrowser *createBrowser(QWidget *parent, std::function<void(const QString &)> statusText);
    QString error() const { return m_error; }
    bool loaded() const { return m_factory != nullptr; }

    // Where to look from now on (tests).
    void setFolders(const QStringList &folders) { m_folders = folders; }

private:
    PreviewBrowserFactory *factory();

    QStringList m_folders;
    PreviewBrowserFactory *m_factory = nullptr;
    QString m_error;
};

} // namespace qv
