#include "platform/composewarmup.h"

#include <QGuiApplication>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatforminputcontext.h>
#include <qpa/qplatformintegration.h>

#include <cstring>
#include <memory>

namespace qv {
namespace {

bool focusTakesText()
{
    QObject *focus = QGuiApplication::focusObject();
    if (!focus)
        return false;
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

// The context looks at the focus before it reads its table.
void warmUpNow()
{
    QPlatformIntegration *integration = QGuiApplicationPrivate::platformIntegration();
    QPlatformInputContext *context = integration ? integration->inputContext() : nullptr;
    // Only the compose context: another input method would pass the probe
    // on to its own server.
    if (!context || std::strcmp(context->metaObject()->className(), "QComposeInputContext") != 0)
        return;
    // A press of no key symbol: the context reads its table, feeds the
    // symbol to a composition at rest, finds nothing and lets it go.
    QKeyEvent probe(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, 0, 0, 0);
    context->filterEvent(&probe);
}

} // namespace

void warmUpKeyCompositionWhenIdle(std::function<bool()> settled)
{
    auto *timer = new QTimer(qApp);
    timer->setInterval(250);
    struct Progress {
        bool readyBefore = false;
        int triesLeft = 40;
    };
    auto progress = std::make_shared<Progress>();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, progress, settled = std::move(settled)] {
        if (!settled()) {
            progress->readyBefore = false;
            return;
        }
        const bool ready = focusTakesText();
        const bool warmed = ready && progress->readyBefore;
        if (warmed)
            warmUpNow();
        progress->readyBefore = ready;
        if (warmed || (!ready && --progress->triesLeft == 0)) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

} // namespace qv
