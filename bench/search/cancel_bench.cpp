// How soon Cancel stops Find in Files, through the window's own buttons:
// while files are being searched (each line given up on after its step
// limit, so a file takes tens of milliseconds) and while the rows already
// found are being listed (each row costing what a real list costs). Each
// figure is printed next to a reference measured in the same run: the same
// work left to run to its end.
//   search_cancel_bench [repetitions, default 5]
#include "search/engine/searchsettings.h"
#include "fakesearchhost.h"
#include "platform/dialogservice.h"
#include "search/findinfilesrun.h"
#include "search/frmfindinfiles.h"
#include "platform/frmprogress.h"
#include "search/historycombo.h"
#include "slowsearch.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

using namespace qv;
using namespace qv::search;

namespace {

// Milliseconds until condition holds, handling events; -1 past the limit.
double waitFor(const std::function<bool()> &condition, int limitMs = 120000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs)
            return -1;
        QApplication::processEvents();
        QThread::usleep(200);
    }
    return clock.nsecsElapsed() / 1e6;
}

struct Figures
{
    std::vector<double> values;
    void add(double v) { values.push_back(v); }
    double best() const { return values.empty() ? -1 : *std::min_element(values.begin(), values.end()); }
    double median() const
    {
        if (values.empty())
            return -1;
        std::vector<double> v = values;
        std::sort(v.begin(), v.end());
        return v[v.size() / 2];
    }
};

// One Find in Files window over a folder of its own, driven by its controls.
class Search
{
public:
    explicit Search(const QString &folder)
    {
        SearchSettings() = TSearchSettings{};
        host.defaultSearchFolder = folder;
        window = std::make_unique<TfrmFindInFiles>(host, host.window.get());
    }
    ~Search() { window.reset(); }

    void start(const char *text, bool regex, const char *mask)
    {
        window->ShowWindow();
        window->findChild<THistoryComboBox *>(QStringLiteral("EditFindText"))->setEditText(QString::fromUtf8(text));
        window->findChild<QCheckBox *>(QStringLiteral("CheckRegularExp"))->setChecked(regex);
        window->findChild<QRadioButton *>(QStringLiteral("RadioDir"))->click();
        window->findChild<THistoryComboBox *>(QStringLiteral("EditFileMask"))->setEditText(QString::fromUtf8(mask));
        window->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    }
    bool running() { return window->Run().IsRunning(); }
    void cancel() { window->Progress()->findChild<QPushButton *>(QStringLiteral("ButCancel"))->click(); }

    testing::FakeSearchHost host;
    std::unique_ptr<TfrmFindInFiles> window;
};

void printRow(const char *what, const Figures &f)
{
    std::printf("  %-44s best %8.1f ms  median %8.1f ms\n", what, f.best(), f.median());
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int reps = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    DialogService::beginScript();

    // Searching: Cancel once three files are done, next to searching the
    // same number of files to the end.
    constexpr int kSlowFiles = 400, kFewFiles = 20;
    QTemporaryDir many, few;
    if (!testing::writeSlowFiles(many.path(), kSlowFiles) || !testing::writeSlowFiles(few.path(), kFewFiles)) {
        std::fprintf(stderr, "cannot write the files to search\n");
        return 1;
    }
    Figures cancelScan, perFile;
    for (int rep = 0; rep < reps; ++rep) {
        {
            Search search(many.path());
            search.window->Run().SetEngineOptions(testing::slowEngineOptions());
            search.start(testing::SlowPattern, true, "*.txt");
            waitFor([&] { return search.window->Progress() && search.window->Progress()->ProgressBar()->value() >= 3; });
            QElapsedTimer clock;
            clock.start();
            search.cancel();
            if (waitFor([&] { return !search.running(); }) >= 0)
                cancelScan.add(clock.nsecsElapsed() / 1e6);
        }
        {
            Search search(few.path());
            search.window->Run().SetEngineOptions(testing::slowEngineOptions());
            QElapsedTimer clock;
            clock.start();
            search.start(testing::SlowPattern, true, "*.txt");
            if (waitFor([&] { return !search.running(); }) >= 0)
                perFile.add(clock.nsecsElapsed() / 1e6 / kFewFiles);
        }
        DialogService::clearLog();
    }
    std::printf("Cancel while searching %d files whose lines each run out of steps:\n", kSlowFiles);
    printRow("Cancel to stopped", cancelScan);
    printRow("reference: one such file searched to its end", perFile);
    std::printf("  goal: Cancel within 1000 ms -> %s\n", cancelScan.median() >= 0 && cancelScan.median() < 1000 ? "met" : "NOT met");

    // Listing: every hit is found before the list takes the first; Cancel
    // once the first rows are listed, next to listing every row.
    constexpr int kHits = 40000;
    QTemporaryDir hits;
    {
        QFile file(hits.filePath(QStringLiteral("many.txt")));
        if (!file.open(QIODevice::WriteOnly) || file.write(QByteArray("x\n").repeated(kHits)) != 2 * kHits) {
            std::fprintf(stderr, "cannot write the file of hits\n");
            return 1;
        }
    }
    Figures cancelList, listAll;
    for (int rep = 0; rep < reps; ++rep) {
        {
            Search search(hits.path());
            search.host.rowCost = std::chrono::microseconds(50);
            search.start("x", false, "*.txt");
            waitFor([&] { return !search.host.rows.empty(); });
            QElapsedTimer clock;
            clock.start();
            if (search.window->Progress())
                search.cancel();
            if (waitFor([&] { return !search.running(); }) >= 0)
                cancelList.add(clock.nsecsElapsed() / 1e6);
        }
        {
            Search search(hits.path());
            search.host.rowCost = std::chrono::microseconds(50);
            QElapsedTimer clock;
            clock.start();
            search.start("x", false, "*.txt");
            if (waitFor([&] { return !search.running(); }) >= 0)
                listAll.add(clock.nsecsElapsed() / 1e6);
        }
    }
    std::printf("Cancel while listing %d rows found (50 us a row):\n", kHits);
    printRow("Cancel to stopped", cancelList);
    printRow("reference: every row listed", listAll);
    std::printf("  goal: Cancel within 300 ms -> %s\n", cancelList.median() >= 0 && cancelList.median() < 300 ? "met" : "NOT met");
    DialogService::endScript();
    return 0;
}
