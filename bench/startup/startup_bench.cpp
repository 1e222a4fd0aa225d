// Start-up time against the size of the settings hive. The real start-up
// (runApplication) runs from main() until the main window has been painted;
// the window is then closed and the time until the program has ended (the
// settings written back) is taken too. One run per process:
//   startup_bench generate <hive> <megabytes>   a hive of other programs' keys (0: an empty file)
//   startup_bench run                           one start and close with the hive of $XDG_CONFIG_HOME
#include "app/startup.h"
#include "platform/registry.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>
#include <cstring>

namespace {

QElapsedTimer g_clock;
qint64 g_shownNs = -1;
qint64 g_closeNs = -1;

// The first paint of the main window ends the start; its close follows.
class FirstPaint : public QObject
{
public:
    bool eventFilter(QObject *o, QEvent *e) override
    {
        if (g_shownNs < 0 && e->type() == QEvent::Paint && o->isWidgetType()) {
            QWidget *window = static_cast<QWidget *>(o)->window();
            if (window->objectName() == QLatin1String("frmMain")) {
                g_shownNs = 0;
                // Once the paint itself is done.
                QTimer::singleShot(0, window, [window] {
                    g_shownNs = g_clock.nsecsElapsed();
                    g_closeNs = g_clock.nsecsElapsed();
                    window->close();
                });
            }
        }
        return false;
    }
};

void watchForTheMainWindow()
{
    qApp->installEventFilter(new FirstPaint);
}

QByteArray otherProgramsKeys(int megabytes)
{
    QByteArray out;
    const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
    for (int s = 0; out.size() < target; ++s) {
        out += "[Software/Vendor" + QByteArray::number(s % 97) + "/Application " + QByteArray::number(s)
               + "/Settings]\n";
        for (int k = 0; k < 20; ++k) {
            out += "Option" + QByteArray::number(k) + "=value " + QByteArray::number(s) + "." + QByteArray::number(k)
                   + " with ordinary words, a path C:\\Data\\File" + QByteArray::number(k) + ".txt and a list a,b,c,\n";
        }
        out += "\n";
    }
    return out;
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(watchForTheMainWindow)

int main(int argc, char **argv)
{
    g_clock.start();
    if (argc == 4 && std::strcmp(argv[1], "generate") == 0) {
        QFile file(QString::fromLocal8Bit(argv[2]));
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(otherProgramsKeys(std::atoi(argv[3])));
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "run") == 0) {
        char *args[] = {argv[0], nullptr};
        const int rc = qv::runApplication(1, args);
        const qint64 endNs = g_clock.nsecsElapsed();
        if (g_shownNs <= 0)
            return 1;
        std::printf("shown_ms=%.1f close_ms=%.1f hive_parses=%llu\n", g_shownNs / 1e6, (endNs - g_closeNs) / 1e6,
                    static_cast<unsigned long long>(qv::Registry::loadCount()));
        return rc;
    }
    std::fprintf(stderr, "usage: startup_bench generate <hive> <megabytes> | run\n");
    return 2;
}
