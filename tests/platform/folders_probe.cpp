// Prints the folders AppFolders works out for wherever this program lies, so a
// test can copy it into an installed layout or beside a Data folder.
#include "platform/appfolders.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    qv::AppFolders::init();
    std::printf("inplace=%d\n", qv::AppFolders::runsInPlace() ? 1 : 0);
    std::printf("program=%s\n", qPrintable(qv::AppFolders::programDir()));
    std::printf("data=%s\n", qPrintable(qv::AppFolders::dataDir()));
    std::printf("help=%s\n", qPrintable(qv::AppFolders::helpDir()));
    std::printf("projects=%s\n", qPrintable(qv::AppFolders::projectsDir()));
    std::printf("tidy=%s\n", qPrintable(qv::AppFolders::tidyDir()));
    return 0;
}
