// Shared main() of the widget tests: an application object on the offscreen
// platform, created before any test runs (not for a mere list of the cases).
#include "testprogram.h"

#include <QApplication>
#include <cstdlib>

int main(int argc, char **argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("QTWEBENGINE_DISABLE_SANDBOX", "1", 1);
    qv::testing::TestProgram program(argc, argv);
    if (program.listingOnly())
        return program.run();
    int result = 0;
    {
        QApplication app(argc, argv);
        result = program.run();
    }
    return result;
}
