#pragma once
// The embedded browser as the preview pane uses it. The browser itself lives
// in a plugin of ours (webpreview/), loaded the first time a page is shown,
// so that the program neither loads the web engine nor pays for it while it
// starts and as long as nobody previews.
#include <QtPlugin>

#include <QString>
#include <QUrl>

#include <functional>

class QWidget;

namespace qv {

class PreviewBrowser
{
public:
    virtual ~PreviewBrowser() = default;
    // The browser's widget; it owns this object and goes with its parent.
    virtual QWidget *view() = 0;
    // Shows the page at url; an empty url shows a blank page.
    virtual void navigate(const QUrl &url) = 0;
    virtual QUrl url() const = 0;
    virtual QString title() const = 0;
};

// What the plugin offers: browsers.
class PreviewBrowserFactory
{
public:
    virtual ~PreviewBrowserFactory() = default;
    // A browser showing a blank page, its view a child of parent. statusText
    // receives the status line: the link under the mouse, else how far the
    // page has loaded.
    virtual PreviewBrowser *createBrowser(QWidget *parent, std::function<void(const QString &)> statusText) = 0;
};

} // namespace qv

#define QV_PREVIEW_BROWSER_FACTORY_IID "org.oxbrin.Quorvane.PreviewBrowserFactory/1"
Q_DECLARE_INTERFACE(qv::PreviewBrowserFactory, QV_PREVIEW_BROWSER_FACTORY_IID)
