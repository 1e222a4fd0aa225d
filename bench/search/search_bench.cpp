// Find in Files over a large tree and Replace All over a large page, each
// through the path the windows take, with the parts measured apart.
// One mode per process so that peak memory belongs to that mode alone:
//   search_bench generate <folder> <megabytes> <files>
//       a tree of HTML-like pages: most ASCII with LF, some with CRLF, some
//       with letters beyond ASCII; prints how many hits it planted
//   search_bench files <folder> <text> [regex] [nocase] [words]
//       the search alone (no list), over the folder (mask "*.*",
//       sub-folders), timed
//   search_bench window <folder> <text> [regex] [nocase] [words] [only]
//       the same through the Find In Files window into the results list,
//       timed from OK until the last hit is listed and the list is laid
//       out; then the search alone in the same process (not with "only",
//       which leaves the peak memory to the window's path)
//   search_bench replace <megabytes> <hits>
//       Replace All in a generated page through the Replace window, next to
//       QString::replace, with the search, the one-pass rebuild and the text
//       source's replaceRange measured apart
#include "app/commandtable.h"
#include "app/resultspanes.h"
#include "app/searchresultsmodel.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "text/lineends.h"
#include "search/engine/searchcore.h"
#include "platform/dialogservice.h"
#include "search/findinfiles.h"
#include "search/findinfilesrun.h"
#include "search/frmfindinfiles.h"
#include "search/frmreplace.h"
#include "search/historycombo.h"
#include "search/searchhost.h"
#include "search/searchwindows.h"
#include "procstatus.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

long peakRssMiB() { return qvbench::peakKiB() / 1024; }

// The texts the tree is searched for; the regular expression reads the same
// in the matcher's syntax and in grep -E.
constexpr const char *kLiteral = "needle42";
constexpr const char *kRegexMark = "data-k=\"";

int generate(const QString &folder, int megabytes, int files)
{
    std::mt19937 random(7);
    const char *words[] = {"lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit",
                           "sed", "do", "eiusmod", "tempor", "incididunt", "labore", "magna", "aliqua"};
    const qint64 perFile = qint64(megabytes) * 1024 * 1024 / files;
    qint64 literalHits = 0, regexHits = 0, total = 0;
    for (int i = 0; i < files; ++i) {
        // Two halves, forty folders each, some with a folder inside.
        const QString dir = QStringLiteral("%1/%2/f%3%4")
                                .arg(folder, i % 2 ? "b" : "a")
                                .arg(i % 80, 2, 10, QLatin1Char('0'))
                                .arg(i % 3 == 0 ? QStringLiteral("/inner") : QString());
        QDir().mkpath(dir);
        const bool crlf = i % 10 == 3;
        const bool beyondAscii = i % 20 == 7;
        const char *eol = crlf ? "\r\n" : "\n";
        QByteArray page = "<!DOCTYPE html>";
        page += eol;
        int n = 0;
        while (page.size() < perFile) {
            ++n;
            QByteArray line = "<div class=\"item" + QByteArray::number(n % 97) + "\" style=\"width: "
                              + QByteArray::number(random() % 900) + "px\">";
            const int count = 3 + static_cast<int>(random() % 6);
            for (int w = 0; w < count; ++w) {
                line += words[random() % std::size(words)];
                line += ' ';
            }
            if (random() % 50 == 0) {
                line += kLiteral;
                ++literalHits;
            }
            if (random() % 40 == 0) {
                line += " <span " + QByteArray(kRegexMark) + QByteArray::number(random() % 100000) + "\">x</span>";
                ++regexHits;
            }
            if (beyondAscii && n % 25 == 0)
                line += " caf\xC3\xA9 \xC2\xA9 2024";
            line += "</div>";
            line += eol;
            page += line;
        }
        QFile f(QStringLiteral("%1/page%2.html").arg(dir).arg(i, 5, 10, QLatin1Char('0')));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(page);
        total += page.size();
    }
    std::printf("generated %d files, %lld MB; planted %lld \"%s\" and %lld of the regular expression\n", files,
                static_cast<long long>(total / (1024 * 1024)), static_cast<long long>(literalHits), kLiteral,
                static_cast<long long>(regexHits));
    return 0;
}

struct FindOptions
{
    bool Regex = false;
    bool CaseSensitive = true;
    bool WholeWords = false;
    bool Only = false;
    int Threads = 0;
};

qv::search::TFindInFilesRequest folderRequest(const QString &folder, const QString &text, const FindOptions &o)
{
    qv::search::TFindInFilesRequest request;
    request.TextToFind = text;
    request.RegularExpr = o.Regex;
    request.CaseSensitive = o.CaseSensitive;
    request.WholeWordsOnly = o.WholeWords;
    request.Where = qv::search::TFindInFilesWhere::Directory;
    request.SearchFolder = folder;
    request.FileMask = QStringLiteral("*.*");
    request.IncludeSubfolders = true;
    return request;
}

// The search alone: hits counted, nothing listed.
struct Alone
{
    qint64 Ms = 0;
    qint64 Hits = 0;
    qint64 Lines = 0; // rows come in text order: a new line is a new file or line
    qv::search::TFindInFilesSummary Summary;
};

Alone searchAlone(const QString &folder, const QString &text, const FindOptions &o)
{
    Alone alone;
    QString lastFile;
    int lastLine = -1;
    qv::search::TFindInFilesCallbacks callbacks;
    callbacks.Rows = [&](qv::search::TSearchResultRows &&rows) {
        alone.Hits += static_cast<qint64>(rows.size());
        const QString &file = rows.Files.constFirst();
        for (const qv::search::TSearchResultHit &hit : std::as_const(rows.Hits)) {
            if (hit.Line != lastLine || file != lastFile)
                ++alone.Lines;
            lastLine = hit.Line;
            lastFile = file;
        }
    };
    callbacks.Threads = o.Threads;
    QElapsedTimer clock;
    clock.start();
    alone.Summary = qv::search::findInFiles(folderRequest(folder, text, o), callbacks);
    alone.Ms = clock.elapsed();
    return alone;
}

int searchFiles(const QString &folder, const QString &text, const FindOptions &o)
{
    const Alone alone = searchAlone(folder, text, o);
    std::printf("ours %6.3f s | %7lld hits on %7lld lines | %d files, %lld unreadable | peak RSS %ld MiB\n",
                alone.Ms / 1000.0, static_cast<long long>(alone.Hits), static_cast<long long>(alone.Lines),
                alone.Summary.FilesSearched, static_cast<long long>(alone.Summary.UnreadableFiles.size()),
                peakRssMiB());
    return 0;
}

// The window as the search windows see it: one editor and the results pane.
class BenchHost : public qv::search::SearchHost
{
public:
    BenchHost(QWidget &window, qv::TEasyEdit *editor, qv::TResultsPanes *panes)
        : m_window(window), m_editor(editor), m_panes(panes)
    {
    }
    QWidget *dialogParent() override { return &m_window; }
    qv::TEasyEditSource *CurrentSource() override { return m_editor ? m_editor->source() : nullptr; }
    int SelectionStart() override { return m_editor->selectionStart(); }
    int SelectionLength() override { return m_editor->selectionLength(); }
    void Select(int start, int length) override
    {
        m_editor->setSelection(start, length);
        m_editor->ensureCursorVisible();
    }
    QStringList OpenDocumentNames() override { return {}; }
    bool ProjectOpen() override { return false; }
    QStringList ProjectSearchFiles() override { return {}; }
    QString BrowseForFolder(const QString &, const QString &) override { return Folder; }
    QString DefaultSearchFolder() override { return Folder; }
    QStringList LoadHistory(const QString &) override { return {}; }
    void SaveHistory(const QString &, const QStringList &) override {}
    void ClearSearchResults() override
    {
        if (m_panes)
            m_panes->ActionClearResultsExecute();
    }
    void AddSearchResults(const qv::search::TSearchResultRows &rows) override
    {
        if (m_panes)
            m_panes->AddSearchResults(rows);
    }
    void ShowSearchResults() override
    {
        if (m_panes)
            m_panes->ShowPane(0);
    }

    QString Folder;

private:
    QWidget &m_window;
    qv::TEasyEdit *m_editor;
    qv::TResultsPanes *m_panes;
};

// The results pane goes to nothing but the list: no document is opened.
class NoDocuments : public qv::ResultsPaneHost
{
public:
    bool OpenDocument(const QString &) override { return false; }
    QString CurrentDocumentName() override { return {}; }
    bool SelectInCurrentEditor(int, int, int) override { return false; }
};

void runEvents(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QApplication::processEvents(QEventLoop::AllEvents, 5);
}

QApplication *makeApplication(int &argc, char **argv)
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
}

int searchWindow(int argc, char **argv, const QString &folder, const QString &text, const FindOptions &o)
{
    std::unique_ptr<QApplication> app(makeApplication(argc, argv));
    QMainWindow main;
    qv::CommandRegistry commands = qv::buildCommands(&main);
    NoDocuments documents;
    auto *panes = new qv::TResultsPanes(documents, commands);
    main.setCentralWidget(panes);
    main.resize(1000, 700);
    main.show();
    BenchHost host(main, nullptr, panes);
    host.Folder = folder;
    qv::DialogService::beginScript();
    qv::search::TfrmFindInFiles window(host, &main);
    window.ShowWindow();
    window.findChild<qv::search::THistoryComboBox *>(QStringLiteral("EditFindText"))->setEditText(text);
    window.findChild<QCheckBox *>(QStringLiteral("CheckCaseSensitive"))->setChecked(o.CaseSensitive);
    window.findChild<QCheckBox *>(QStringLiteral("CheckWholeWords"))->setChecked(o.WholeWords);
    window.findChild<QCheckBox *>(QStringLiteral("CheckRegularExp"))->setChecked(o.Regex);
    window.findChild<QRadioButton *>(QStringLiteral("RadioDir"))->click();
    window.findChild<qv::search::THistoryComboBox *>(QStringLiteral("EditFileMask"))->setEditText(QStringLiteral("*.*"));
    window.findChild<QCheckBox *>(QStringLiteral("CheckIncludeSub"))->setChecked(true);
    runEvents(50);

    // From OK until the search has ended, every row is in the list and the
    // list has laid them out.
    QElapsedTimer clock;
    clock.start();
    window.findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    QEventLoop loop;
    QObject::connect(&window.Run(), &qv::search::TFindInFilesRun::runningChanged, &loop, [&](bool running) {
        if (!running)
            loop.quit();
    });
    if (window.Run().IsRunning())
        loop.exec();
    QApplication::processEvents();
    panes->ListResults()->doItemsLayout();
    const qint64 windowMs = clock.elapsed();
    const int listed = panes->SearchResults()->rowCount();
    const long windowRss = peakRssMiB();

    // The list still scrolls to its end and shows its last row.
    clock.restart();
    panes->ListResults()->scrollToBottom();
    QApplication::processEvents();
    const qint64 scrollMs = clock.elapsed();

    std::printf("window %6.3f s | %7d hits listed | scroll to the end %lld ms | peak RSS %ld MiB\n",
                windowMs / 1000.0, listed, static_cast<long long>(scrollMs), windowRss);
    if (!o.Only) {
        panes->ActionClearResultsExecute();
        const Alone alone = searchAlone(folder, text, o);
        std::printf("alone  %6.3f s | %7lld hits on %7lld lines | listing costs %.2fx the search alone%s\n",
                    alone.Ms / 1000.0, static_cast<long long>(alone.Hits), static_cast<long long>(alone.Lines),
                    alone.Ms > 0 ? double(windowMs) / double(alone.Ms) : 0.0,
                    alone.Hits == listed ? "" : " | HIT COUNTS DIFFER");
        return alone.Hits == listed ? 0 : 1;
    }
    return 0;
}

// Fills a search window's text and options and presses one of its buttons.
void press(qv::search::TSearchDialog &window, const QString &find, bool regex, const char *button)
{
    window.ShowWindow();
    window.EditFindText()->setEditText(find);
    window.findChild<QCheckBox *>(QStringLiteral("CheckRegularExp"))->setChecked(regex);
    window.findChild<QRadioButton *>(QStringLiteral("RadioEntireScope"))->setChecked(true);
    window.findChild<QPushButton *>(QLatin1String(button))->click();
}

QString generatePage(int megabytes, int hits, int &planted)
{
    QString page;
    const qsizetype size = qsizetype(megabytes) * 1024 * 1024;
    page.reserve(size + 1024);
    // Hits spread evenly over the page: between the paragraphs' words when
    // there are more hits than lines.
    const qsizetype every = size / hits;
    qsizetype next = every;
    planted = 0;
    for (int n = 0; page.size() < size; ++n) {
        page += QStringLiteral("<p class=\"para\">Paragraph %1").arg(n);
        for (const char *word : {" of", " the", " page,", " with", " some", " words"}) {
            page += QLatin1String(word);
            for (; page.size() >= next; next += every) {
                page += QStringLiteral(" target");
                ++planted;
            }
        }
        page += QStringLiteral("</p>\n");
    }
    return page;
}

// A page opened in an editor as a file is: no undo step before the replace.
void openPage(qv::TEasyEdit &editor, const QString &page)
{
    editor.resize(1000, 800);
    editor.source()->loadDecoded(qv::decodeDocument(page.toUtf8()));
    editor.show();
    QApplication::processEvents();
}

int replaceAll(int argc, char **argv, int megabytes, int hits)
{
    std::unique_ptr<QApplication> app(makeApplication(argc, argv));
    int planted = 0;
    const QString page = generatePage(megabytes, hits, planted);
    std::printf("page of %lld MB, %lld lines, %d occurrences of \"target\"\n",
                static_cast<long long>(page.size() / (1024 * 1024)), static_cast<long long>(page.count(u'\n')) + 1,
                planted);
    QElapsedTimer clock;

    // The reference: a plain replace over the whole text.
    QString plain = page;
    clock.start();
    plain.replace(QStringLiteral("target"), QStringLiteral("replacement"));
    const qint64 referenceMs = clock.elapsed();
    std::printf("QString::replace                                   %6lld ms\n", static_cast<long long>(referenceMs));

    // The parts of the window's path, one after the other.
    qv::TSearchSettings settings;
    settings.TextToFind = QStringLiteral("target");
    settings.ReplaceWith = QStringLiteral("replacement");
    settings.Origin = qv::TSearchOrigin::EntireScope;
    settings.ReplaceAll = true;
    qv::TEasyEdit editor;
    openPage(editor, page);
    qv::TEasyEditSource &source = *editor.source();
    clock.restart();
    const QString text = source.text();
    const qint64 textMs = clock.elapsed();
    const qv::TStringLines lines(text);
    const qint64 linesMs = clock.elapsed() - textMs;
    const qv::TReplaceResult result = qv::ReplaceText(lines, settings, qv::TSearchContext::AtCaret({0, 0}));
    const qint64 findMs = clock.elapsed() - textMs - linesMs;
    const qv::TSpanEdit span = qv::mergeTextEdits(lines, result.Edits);
    const qint64 mergeMs = clock.elapsed() - textMs - linesMs - findMs;
    const int from = *source.positionOf(span.Start.Line, span.Start.Column);
    const int to = *source.positionOf(span.End.Line, span.End.Column);
    const qint64 ownMs = clock.elapsed();
    source.replaceRange(from, to - from, span.Text);
    const qint64 replaceRangeMs = clock.elapsed() - ownMs;
    std::printf("ours, in parts: the source's text %lld ms + its lines %lld ms + finding %d occurrences %lld ms + "
                "one-pass rebuild %lld ms = %lld ms; then the source's replaceRange %lld ms\n",
                static_cast<long long>(textMs), static_cast<long long>(linesMs), result.Replaced,
                static_cast<long long>(findMs), static_cast<long long>(mergeMs), static_cast<long long>(ownMs),
                static_cast<long long>(replaceRangeMs));
    std::printf("   ours without the source's storage: %.2fx QString::replace\n",
                referenceMs > 0 ? double(ownMs) / double(referenceMs) : 0.0);

    // Through the Replace window's Replace All, on a page opened afresh,
    // until the window is idle again.
    QMainWindow main;
    auto *windowEditor = new qv::TEasyEdit;
    main.setCentralWidget(windowEditor);
    main.resize(1000, 800);
    openPage(*windowEditor, page);
    main.show();
    QApplication::processEvents();
    BenchHost host(main, windowEditor, nullptr);
    // The editor's reports are answered without showing them.
    qv::DialogService::beginScript();
    qv::search::TSearchWindows windows(host);
    qv::search::TfrmReplace &replace = *windows.frmReplace();
    replace.ShowWindow();
    replace.EditReplaceText()->setEditText(QStringLiteral("replacement"));
    clock.restart();
    press(replace, QStringLiteral("target"), false, "Button3");
    const qint64 windowMs = clock.elapsed();
    QApplication::processEvents();
    const qint64 settledMs = clock.elapsed();
    const bool windowSame = windowEditor->source()->text() == plain;
    std::printf("through the Replace window: Replace All %lld ms, idle after %lld ms (%s, window %s), of which the "
                "source's replaceRange about %lld ms\n",
                static_cast<long long>(windowMs), static_cast<long long>(settledMs),
                windowSame ? "text as QString::replace gives" : "TEXT DIFFERS",
                replace.isVisible() ? "STILL OPEN" : "closed", static_cast<long long>(replaceRangeMs));
    std::printf("   through the window without the source's storage: about %lld ms, %.2fx QString::replace\n",
                static_cast<long long>(settledMs - replaceRangeMs),
                referenceMs > 0 ? double(settledMs - replaceRangeMs) / double(referenceMs) : 0.0);
    clock.restart();
    windowEditor->source()->undo();
    std::printf("one undo gives the page back: %s (%lld ms); further undo: %s\n",
                windowEditor->source()->text() == page ? "yes" : "NO", static_cast<long long>(clock.elapsed()),
                windowEditor->source()->canUndo() ? "available" : "none");
    std::printf("peak RSS %ld MiB\n", peakRssMiB());
    return windowSame ? 0 : 1;
}

FindOptions findOptions(int argc, char **argv, int first)
{
    FindOptions o;
    for (int i = first; i < argc; ++i) {
        o.Regex = o.Regex || qstrcmp(argv[i], "regex") == 0;
        o.CaseSensitive = o.CaseSensitive && qstrcmp(argv[i], "nocase") != 0;
        o.WholeWords = o.WholeWords || qstrcmp(argv[i], "words") == 0;
        o.Only = o.Only || qstrcmp(argv[i], "only") == 0;
        if (qstrncmp(argv[i], "threads=", 8) == 0)
            o.Threads = std::atoi(argv[i] + 8);
    }
    return o;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "generate" && argc >= 5)
        return generate(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "files" && argc >= 4)
        return searchFiles(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), findOptions(argc, argv, 4));
    if (mode == "window" && argc >= 4)
        return searchWindow(argc, argv, QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]),
                            findOptions(argc, argv, 4));
    if (mode == "replace" && argc >= 4)
        return replaceAll(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: search_bench generate <folder> <MB> <files>"
                         " | files <folder> <text> [regex] [nocase] [words]"
                         " | window <folder> <text> [regex] [nocase] [words] [only]"
                         " | replace <MB> <hits>\n");
    return 2;
}
