#include "app/startup.h"

#include "imagelib/oxvover.h"

#include <QApplication>
#include <QMainWindow>
#include <cstdlib>

namespace qv {

int runApplication(int argc, char **argv)
{
    // The embedded browser refuses to start as root unless its sandbox is off;
    // this must be set before the application object exists.
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 0);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvane"));
    _InitDll("Quorvane", QCoreApplication::applicationDirPath().toUtf8().constData());
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Quorvane"));
    window.setMinimumSize(780, 560);
    window.show();
    app.exec();
    return 0;
}

} // namespace qv
