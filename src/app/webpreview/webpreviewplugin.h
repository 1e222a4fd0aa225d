#pragma once
// The plugin that holds the embedded browser: a web view per preview pane.
#include "app/previewbrowser.h"

#include <QObject>

namespace qv {

class WebPreviewPlugin : public QObject, public PreviewBrowserFactory
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QV_PREVIEW_BROWSER_FACTORY_IID)
    Q_INTERFACES(qv::PreviewBrowserFactory)
public:
    PreviewBrowser *createBrowser(QWidget *parent, std::function<void(const QString &)> statusText) override;
};

} // namespace qv
