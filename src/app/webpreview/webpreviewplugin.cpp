#include "app/webpreview/webpreviewplugin.h"

#include <QWebEngineLoadingInfo>
#include <QWebEnginePage>
#include <QWebEngineView>

// The web engine shares its OpenGL textures with the window's through a
// global share context, which it makes itself when it is linked into the
// program; loaded later, it is asked to make it now, before the first view.
namespace QtWebEngineCore {
Q_DECL_IMPORT void initialize();
}

namespace qv {

namespace {

const QUrl BlankPage(QStringLiteral("about:blank"));

class WebPreviewView : public QWebEngineView, public PreviewBrowser
{
public:
    WebPreviewView(QWidget *parent, std::function<void(const QString &)> statusText)
        : QWebEngineView(parent), m_statusText(std::move(statusText))
    {
        connect(page(), &QWebEnginePage::linkHovered, this,
                [this](const QString &link) { m_statusText(link.isEmpty() ? m_loadText : link); });
        connect(page(), &QWebEnginePage::loadingChanged, this, &WebPreviewView::showLoading);
        setUrl(BlankPage);
    }

    QWidget *view() override { return this; }
    void navigate(const QUrl &url) override { load(url.isEmpty() ? BlankPage : url); }
    QUrl url() const override { return QWebEngineView::url(); }
    QString title() const override { return QWebEngineView::title(); }

private:
    void showLoading(const QWebEngineLoadingInfo &info)
    {
        const QString page = info.url().toDisplayString(QUrl::PreferLocalFile);
        switch (info.status()) {
        case QWebEngineLoadingInfo::LoadStartedStatus:
            m_loadText = QStringLiteral("Opening page ") + page + QStringLiteral("...");
            break;
        case QWebEngineLoadingInfo::LoadSucceededStatus:
            m_loadText = QStringLiteral("Done");
            break;
        case QWebEngineLoadingInfo::LoadFailedStatus:
            m_loadText = QStringLiteral("Cannot show ") + page + QStringLiteral(": ") + info.errorString();
            break;
        case QWebEngineLoadingInfo::LoadStoppedStatus:
            m_loadText.clear();
            break;
        }
        m_statusText(m_loadText);
    }

    std::function<void(const QString &)> m_statusText;
    // The load state, shown again when the mouse leaves a link.
    QString m_loadText;
};

} // namespace

PreviewBrowser *WebPreviewPlugin::createBrowser(QWidget *parent, std::function<void(const QString &)> statusText)
{
    QtWebEngineCore::initialize();
    return new WebPreviewView(parent, std::move(statusText));
}

} // namespace qv
