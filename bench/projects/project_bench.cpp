// Adding files to large projects: generates a project listing N images (for
// each N given), opens it with its tree, and adds files one at a time as the
// "Add Image File" command does (copy into the images folder, list, write
// the project file whole, show the new node), the Images node collapsed and
// then expanded. Next to the time per add it prints the page faults per add
// (every add builds the whole file anew in fresh memory), the time to write
// the file whole once, which every add does, and what a refill of the tree
// costs, which an add no longer does. Prints per project:
//   files=<n> bytes=<project file> add_ms=<per add, collapsed>
//   add_expanded_ms=<per add, expanded> faults=<page faults per add>
//   write_ms=<file written once> refill_ms=<tree refilled once>
// Usage: project_bench <adds> <files>...
#include "platform/appfolders.h"
#include "platform/dialogservice.h"
#include "platform/safefile.h"
#include "projects/imagepicker.h"
#include "projects/projecttree.h"
#include "projects/tfilemgr.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {

// The image library's dialog is never run here.
class NoPicker : public qv::projects::ImagePicker
{
public:
    void init(const QString &, const QString &) override {}
    bool execute() override { return false; }
    QString fileName() override { return {}; }
    int fileSize() override { return 0; }
    int pixWidth() override { return 0; }
    int pixHeight() override { return 0; }
};

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

double msSince(const QElapsedTimer &timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

long minorFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

struct AddCost
{
    double ms;
    long faults;
};

// Adds count new images (copied from sources), each followed by the events
// it leaves (the view lays out a node it shows); the cost per add.
AddCost addImages(qv::TFileMgr &mgr, const QString &sources, int first, int count)
{
    const long faults = minorFaults();
    QElapsedTimer timer;
    timer.start();
    for (int i = first; i < first + count; ++i) {
        mgr.AddImageFile(sources + QStringLiteral("new-%1.png").arg(i));
        QCoreApplication::processEvents();
    }
    return {msSince(timer) / count, (minorFaults() - faults) / count};
}

bool measure(const QString &folder, int files, int adds)
{
    const QString site = folder + QStringLiteral("/site-%1/").arg(files);
    const QString prj = site + QStringLiteral("site.prj");
    const QString sources = folder + QStringLiteral("/in-%1/").arg(files);
    QDir().mkpath(site);
    QDir().mkpath(sources);
    for (int i = 0; i < 2 * adds; ++i) {
        if (!writeAll(sources + QStringLiteral("new-%1.png").arg(i), QByteArray(600, 'p')))
            return false;
    }

    qv::TFileMgr mgr(std::make_unique<NoPicker>());
    mgr.CreateProject(prj);
    mgr.CloseProject();
    QByteArray list;
    list.reserve(qsizetype(files) * 48);
    for (int i = 0; i < files; ++i) {
        if (i)
            list += ',';
        list += "images/gallery-" + QByteArray::number(i / 1000) + "/photo-" + QByteArray::number(i) + "-large.jpg";
    }
    if (!writeAll(prj, readAll(prj) + "[Images]\r\nFiles=" + list + "\r\n\r\n"))
        return false;

    qv::projects::ProjectTree tree;
    tree.resize(300, 600);
    tree.show();
    mgr.setProjectTree(&tree);
    mgr.LoadProject(prj);
    QCoreApplication::processEvents();
    if (!mgr.ProjectOpen() || tree.topLevelItem(1)->childCount() != files)
        return false;

    const AddCost collapsed = addImages(mgr, sources, 0, adds);
    tree.topLevelItem(1)->setExpanded(true);
    QCoreApplication::processEvents();
    const AddCost expanded = addImages(mgr, sources, adds, adds);
    if (mgr.CategoryFiles(QStringLiteral("Images")).size() != files + 2 * adds)
        return false;

    // What every add does that grows with the project: the file written whole.
    const int repeats = 5;
    const QByteArray bytes = readAll(prj);
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < repeats; ++i) {
        if (!qv::writeFileAtomic(prj, bytes))
            return false;
    }
    const double write = msSince(timer) / repeats;

    tree.topLevelItem(1)->setExpanded(false);
    timer.restart();
    mgr.FillProjectTree(&tree);
    QCoreApplication::processEvents();
    const double refill = msSince(timer);

    std::printf("files=%d bytes=%lld add_ms=%.3f add_expanded_ms=%.3f faults=%ld write_ms=%.3f refill_ms=%.3f\n",
                files, static_cast<long long>(bytes.size()), collapsed.ms, expanded.ms, collapsed.faults, write,
                refill);
    std::fflush(stdout);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: project_bench <adds> <files>...\n");
        return 2;
    }
    QApplication app(argc, argv);
    QTemporaryDir folder;
    qv::AppFolders::overrideRoot(folder.path() + QStringLiteral("/app"));
    // Any question would be a fault here: answered Cancel, and counted.
    qv::DialogService::beginScript();
    const int adds = std::atoi(argv[1]);
    for (int i = 2; i < argc; ++i) {
        if (!measure(folder.path(), std::atoi(argv[i]), adds)) {
            std::fprintf(stderr, "project_bench: the run with %s files failed\n", argv[i]);
            return 1;
        }
    }
    const qsizetype asked = qv::DialogService::log().size();
    if (asked > 0) {
        std::fprintf(stderr, "project_bench: %lld unexpected dialogs, the first: %s\n", static_cast<long long>(asked),
                     qPrintable(qv::DialogService::log().first().text));
        return 1;
    }
    return 0;
}
