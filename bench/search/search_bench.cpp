// Find in Files over a large tree and Replace All over a large page.
// One mode per process so that peak memory belongs to that mode alone:
//   search_bench generate <folder> <megabytes> <files>
//       a tree of HTML-like pages: most ASCII with LF, some with CRLF, some
//       with letters beyond ASCII; prints how many hits it planted
//   search_bench files <folder> <text> [regex] [nocase]
//       Find in Files over the folder (mask "*.*", sub-folders), timed
//   search_bench replace <megabytes> <hits>
//       Replace All in a generated page, next to QString::replace: the
//       search core alone, then through the Replace window's button
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"
#include "editor/lineends.h"
#include "editor/searchcore.h"
#include "platform/dialogservice.h"
#include "search/findinfiles.h"
#include "search/frmfind.h"
#include "search/frmreplace.h"
#include "search/historycombo.h"
#include "search/searchhost.h"
#include "search/searchwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QElapsedTimer>
#include <QFile>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

namespace {

long peakRssMiB()
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong() / 1024;
    }
    return -1;
}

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

int searchFiles(const QString &folder, const QString &text, bool regex, bool caseSensitive)
{
    qv::search::TFindInFilesRequest request;
    request.TextToFind = text;
    request.RegularExpr = regex;
    request.CaseSensitive = caseSensitive;
    request.Where = qv::search::TFindInFilesWhere::Directory;
    request.SearchFolder = folder;
    request.FileMask = QStringLiteral("*.*");
    request.IncludeSubfolders = true;
    qint64 rows = 0;
    qint64 lines = 0; // rows come in text order: a new line is a new file or line
    qv::search::TSearchResultRow last{QString(), -1, 0, 0};
    qv::search::TFindInFilesCallbacks callbacks;
    callbacks.Row = [&](const qv::search::TSearchResultRow &row) {
        ++rows;
        if (row.Line != last.Line || row.File != last.File)
            ++lines;
        last = row;
    };
    QElapsedTimer clock;
    clock.start();
    const qv::search::TFindInFilesSummary summary = qv::search::findInFiles(request, callbacks);
    const qint64 ms = clock.elapsed();
    std::printf("ours %6.3f s | %7lld hits on %7lld lines | %d files, %lld unreadable | peak RSS %ld MiB\n",
                ms / 1000.0, static_cast<long long>(rows), static_cast<long long>(lines),
                summary.FilesSearched, static_cast<long long>(summary.UnreadableFiles.size()), peakRssMiB());
    return 0;
}

// The window as the search windows see it: one editor, nothing else.
class EditorHost : public qv::search::SearchHost
{
public:
    explicit EditorHost(qv::TEasyEdit &editor) : m_editor(editor) {}
    QWidget *dialogParent() override { return m_editor.window(); }
    qv::TEasyEditSource *CurrentSource() override { return m_editor.source(); }
    int SelectionStart() override { return m_editor.selectionStart(); }
    int SelectionLength() override { return m_editor.selectionLength(); }
    void Select(int start, int length) override
    {
        m_editor.setSelection(start, length);
        m_editor.ensureCursorVisible();
    }
    QStringList OpenDocumentNames() override { return {}; }
    bool ProjectOpen() override { return false; }
    QStringList ProjectSearchFiles() override { return {}; }
    QString BrowseForFolder(const QString &, const QString &) override { return {}; }
    QString DefaultSearchFolder() override { return {}; }
    QStringList LoadHistory(const QString &) override { return {}; }
    void SaveHistory(const QString &, const QStringList &) override {}
    void ClearSearchResults() override {}
    void AddSearchResult(const QString &, int, int, int) override {}
    void ShowSearchResults() override {}

private:
    qv::TEasyEdit &m_editor;
};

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
    // Hits spread evenly over the lines of the page.
    const qsizetype every = size / hits;
    qsizetype next = every;
    planted = 0;
    for (int n = 0; page.size() < size; ++n) {
        page += QStringLiteral("<p class=\"para\">Paragraph %1 of the page, with some words</p>").arg(n);
        if (page.size() >= next) {
            page += QStringLiteral(" <b>target</b>");
            ++planted;
            next += every;
        }
        page += u'\n';
    }
    return page;
}

int replaceAll(int argc, char **argv, int megabytes, int hits)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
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
    std::printf("QString::replace                              %6lld ms\n", static_cast<long long>(referenceMs));

    qv::TSearchSettings settings;
    settings.TextToFind = QStringLiteral("target");
    settings.ReplaceWith = QStringLiteral("replacement");
    settings.Origin = qv::TSearchOrigin::EntireScope;
    settings.ReplaceAll = true;

    // Ours in an editor: the lines of its text source, the edits found, the
    // edits applied to the source as one undo step.
    qv::TEasyEdit editor;
    editor.resize(1000, 800);
    qv::TEasyEditSource &source = *editor.source();
    // As a file opened: no undo step before the replace.
    source.loadDecoded(qv::decodeDocument(page.toUtf8()));
    source.finishLoading();
    editor.show();
    app.processEvents();

    clock.restart();
    const qv::TStringLines lines(source.text());
    const qint64 textMs = clock.elapsed();
    const qv::TReplaceResult result = qv::ReplaceText(lines, settings, qv::TSearchContext::AtCaret({0, 0}));
    const qint64 findMs = clock.elapsed();
    source.beginUpdate();
    qv::applyTextEdits(*source.document(), result.Edits);
    source.endUpdate();
    const qint64 applyMs = clock.elapsed() - findMs;
    app.processEvents();
    const qint64 settledMs = clock.elapsed() - findMs - applyMs;
    const bool same = source.text() == plain;
    std::printf("ours: find %6lld ms (%lld of them taking the text) + edits into the editor %6lld ms = %6lld ms "
                "(%d replaced, %s); then the editor's events %lld ms\n",
                static_cast<long long>(findMs), static_cast<long long>(textMs), static_cast<long long>(applyMs),
                static_cast<long long>(findMs + applyMs), result.Replaced,
                same ? "text as QString::replace gives" : "TEXT DIFFERS", static_cast<long long>(settledMs));

    clock.restart();
    source.undo();
    const qint64 undoMs = clock.elapsed();
    std::printf("one undo gives the page back: %s (%lld ms); further undo: %s\n",
                source.text() == page ? "yes" : "NO", static_cast<long long>(undoMs),
                source.canUndo() ? "available" : "none");

    // The lines read from the document's blocks instead of one text.
    clock.restart();
    const qv::TTextDocumentLines blocks(*source.document());
    const qv::TReplaceResult again = qv::ReplaceText(blocks, settings, qv::TSearchContext::AtCaret({0, 0}));
    std::printf("find over the document's blocks instead: %lld ms (%s)\n", static_cast<long long>(clock.elapsed()),
                again.Edits == result.Edits ? "the same edits" : "OTHER EDITS");

    // The same as a rebuilt text given to the source in one step.
    clock.restart();
    const QString rebuilt = qv::applyTextEdits(source.text(), result.Edits);
    const qint64 rebuildMs = clock.elapsed();
    source.setText(rebuilt);
    const qint64 setMs = clock.elapsed() - rebuildMs;
    std::printf("ours, rebuilt text: find %lld ms + rebuild %lld ms + set as one step %lld ms = %lld ms\n",
                static_cast<long long>(findMs), static_cast<long long>(rebuildMs), static_cast<long long>(setMs),
                static_cast<long long>(findMs + rebuildMs + setMs));

    // Through the Replace window's Replace All, on a page opened afresh.
    qv::TEasyEdit windowEditor;
    windowEditor.resize(1000, 800);
    windowEditor.source()->loadDecoded(qv::decodeDocument(page.toUtf8()));
    windowEditor.source()->finishLoading();
    windowEditor.show();
    app.processEvents();
    EditorHost host(windowEditor);
    // The editor's reports are answered without showing them.
    qv::DialogService::beginScript();
    qv::search::TSearchWindows windows(host);
    qv::search::TfrmReplace &replace = *windows.frmReplace();
    replace.ShowWindow();
    replace.EditReplaceText()->setEditText(QStringLiteral("replacement"));
    clock.restart();
    press(replace, QStringLiteral("target"), false, "Button3");
    const qint64 windowMs = clock.elapsed();
    app.processEvents();
    const qint64 windowSettledMs = clock.elapsed() - windowMs;
    const bool windowSame = windowEditor.source()->text() == plain;
    std::printf("through the Replace window: Replace All %lld ms (%s, window %s); then the editor's events %lld ms\n",
                static_cast<long long>(windowMs), windowSame ? "text as QString::replace gives" : "TEXT DIFFERS",
                replace.isVisible() ? "STILL OPEN" : "closed", static_cast<long long>(windowSettledMs));
    windowEditor.source()->undo();
    std::printf("one undo gives the page back: %s\n", windowEditor.source()->text() == page ? "yes" : "NO");

    // Find through the Find window with costly patterns over the whole page,
    // none of which is there: how long such a search runs before it reports
    // (after a moment the window offers Cancel).
    for (const char *pattern : {"target", ".*.*.*.*zq", "{[a-z]*}*zq", "a*a*a*a*a*a*zq"}) {
        windowEditor.setCaretPosition(0);
        clock.restart();
        press(*windows.frmFind(), QString::fromLatin1(pattern), std::string(pattern) != "target", "Button1");
        std::printf("through the Find window, \"%s\" from the top: %lld ms\n", pattern,
                    static_cast<long long>(clock.elapsed()));
    }
    std::printf("peak RSS %ld MiB\n", peakRssMiB());
    return same && windowSame ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    const QByteArray mode = argc > 1 ? QByteArray(argv[1]) : QByteArray();
    if (mode == "generate" && argc >= 5)
        return generate(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]));
    if (mode == "files" && argc >= 4) {
        bool regex = false, caseSensitive = true;
        for (int i = 4; i < argc; ++i) {
            regex = regex || qstrcmp(argv[i], "regex") == 0;
            caseSensitive = caseSensitive && qstrcmp(argv[i], "nocase") != 0;
        }
        return searchFiles(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), regex, caseSensitive);
    }
    if (mode == "replace" && argc >= 4)
        return replaceAll(argc, argv, std::atoi(argv[2]), std::atoi(argv[3]));
    std::fprintf(stderr, "usage: search_bench generate <folder> <MB> <files> | files <folder> <text> [regex] [nocase]"
                         " | replace <MB> <hits>\n");
    return 2;
}
