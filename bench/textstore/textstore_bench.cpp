// The text store on its own: memory per MB of text and the time to take a
// decoded file in, next to a plain QString and a QTextDocument holding the
// same text (undo off, no layout) measured in the same way; then typing at
// the start, middle and end of the text, each key recorded for undo as the
// editor does, next to the same keys inserted into a QString and through a
// QTextCursor.
// One mode per process, so that the memory a mode reports is its own:
//   textstore_bench load buffer|qstring|document <file>
//   textstore_bench type buffer|qstring|document <file> [keys]
//   textstore_bench file <file>    a document read from the file and saved
//                                  to another (read, decode, keep; encode,
//                                  write), next to reading the bytes and
//                                  decoding them into a QString, then
//                                  encoding that and writing it
//   textstore_bench backspace [keys...]
//                                  a run of that many Backspace keys through
//                                  the text source (one undo step), next to
//                                  a run of as many Delete keys measured the
//                                  same way; each key should cost the same
//                                  however long the run
#include "text/documentfile.h"
#include "text/easyeditsource.h"
#include "text/lineends.h"
#include "text/textbuffer.h"
#include "text/undohistory.h"
#include "platform/userquestions.h"
#include "procstatus.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <ctime>
#include <malloc.h>
#include <memory>
#include <vector>

using namespace qv;

namespace {

double rssMiB() { return qvbench::rssKiB() / 1024.0; }
double peakMiB() { return qvbench::peakKiB() / 1024.0; }

double ms(const QElapsedTimer &clock) { return double(clock.nsecsElapsed()) / 1e6; }

// One holder of text per mode, behind the few operations the bench needs.
struct Store
{
    virtual ~Store() = default;
    virtual void load(const QString &text) = 0;
    virtual int length() const = 0;
    virtual void type(int position, QChar c) = 0;
};

struct BufferStore : Store
{
    TextBuffer buffer;
    UndoHistory history;
    void load(const QString &text) override { buffer.setText(text); }
    int length() const override { return buffer.length(); }
    void type(int position, QChar c) override
    {
        buffer.insert(position, QStringView(&c, 1));
        history.record({position, {}, QString(c)}, UndoGrouping::ContinuesTyping, TextSelection::caretAt(position),
                       TextSelection::caretAt(position + 1));
    }
};

struct StringStore : Store
{
    QString text;
    void load(const QString &decoded) override { text = decoded; text.detach(); }
    int length() const override { return int(text.size()); }
    void type(int position, QChar c) override { text.insert(position, c); }
};

struct DocumentStore : Store
{
    QTextDocument document;
    void load(const QString &text) override
    {
        document.setUndoRedoEnabled(false);
        QTextCursor(&document).insertText(text);
        document.setUndoRedoEnabled(true);
    }
    int length() const override { return document.characterCount() - 1; }
    void type(int position, QChar c) override
    {
        QTextCursor cursor(&document);
        cursor.setPosition(position);
        cursor.insertText(QString(c));
    }
};

std::unique_ptr<Store> makeStore(const QByteArray &kind)
{
    if (kind == "buffer")
        return std::make_unique<BufferStore>();
    if (kind == "qstring")
        return std::make_unique<StringStore>();
    if (kind == "document")
        return std::make_unique<DocumentStore>();
    return nullptr;
}

// Reads and decodes the file as the editor does, then times only the store
// taking the text in; the memory is what remains once the file's bytes and
// the decoded text are gone.
double loadInto(Store &store, const QString &path, double *megabytes)
{
    QElapsedTimer clock;
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return -1;
        QByteArray bytes = f.readAll();
        *megabytes = double(bytes.size()) / (1024.0 * 1024.0);
        DocumentText decoded = decodeDocument(bytes);
        bytes = QByteArray();
        clock.start();
        store.load(decoded.text);
    }
    const double took = ms(clock);
    malloc_trim(0);
    return took;
}

int load(const QByteArray &kind, const QString &path)
{
    auto store = makeStore(kind);
    const double before = rssMiB();
    double mb = 0;
    const double took = loadInto(*store, path, &mb);
    const double held = rssMiB() - before;
    std::printf("%-8s %7.1f MB: load %8.1f ms, holds %7.1f MiB = %5.2f MiB per MB\n", kind.constData(), mb, took,
                held, held / mb);
    return 0;
}

int type(const QByteArray &kind, const QString &path, int keys)
{
    auto store = makeStore(kind);
    double mb = 0;
    loadInto(*store, path, &mb);
    std::printf("%-8s %7.1f MB, %d keys each:", kind.constData(), mb, keys);
    const struct
    {
        const char *name;
        double fraction;
    } places[] = {{"start", 0.0}, {"middle", 0.5}, {"end", 1.0}};
    for (const auto &place : places) {
        const int at = int(store->length() * place.fraction);
        std::vector<double> times;
        QElapsedTimer clock;
        for (int k = 0; k < keys; ++k) {
            clock.start();
            store->type(at + k, QChar(u'a' + k % 26));
            times.push_back(double(clock.nsecsElapsed()) / 1e3);
        }
        std::sort(times.begin(), times.end());
        std::printf("  %s median %.2f us, worst %.1f us;", place.name, times[times.size() / 2], times.back());
    }
    std::printf("\n");
    return 0;
}

double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Wall and processor time (the machine is shared: the second is steadier)
// and the peak of memory above what was held before, for one phase.
template <typename F>
void phase(const char *name, F &&work)
{
    malloc_trim(0);
    const double before = rssMiB();
    qvbench::resetPeak();
    QElapsedTimer clock;
    clock.start();
    const double cpu = cpuMs();
    work();
    std::printf("  %-40s %8.1f ms (cpu %7.1f), peak +%6.1f MiB\n", name, ms(clock), cpuMs() - cpu,
                peakMiB() - before);
}

int file(const QString &path)
{
    const QString copy = path + QStringLiteral(".saved");
    std::printf("file %.1f MB\n", double(QFileInfo(path).size()) / (1024.0 * 1024.0));
    {
        QByteArray bytes;
        QString text;
        phase("reference: QFile::readAll", [&] {
            QFile f(path);
            f.open(QIODevice::ReadOnly);
            bytes = f.readAll();
        });
        phase("reference: QString::fromUtf8", [&] { text = QString::fromUtf8(bytes); });
        phase("decodeDocument", [&] { DocumentText decoded = decodeDocument(bytes); });
        bytes = QByteArray();
        phase("reference: QString::toUtf8", [&] { bytes = text.toUtf8(); });
        phase("reference: QFile::write", [&] {
            QFile f(copy);
            f.open(QIODevice::WriteOnly);
            f.write(bytes);
        });
    }
    TEasyEditSource source;
    phase("loadDocument (read, decode, keep)", [&] { loadDocument(source, path); });
    phase("encodedText", [&] { QByteArray bytes = source.encodedText(); });
    // The page is UTF-8: saving asks nothing.
    struct NoQuestions : UserQuestions
    {
        bool askYesNo(const QString &, const QString &) override { return false; }
        void tellError(const QString &text, const QString &) override { std::fprintf(stderr, "%s\n", qPrintable(text)); }
    } questions;
    phase("saveDocument (encode, write, rename)", [&] { saveDocument(source, copy, questions); });
    QFile::remove(copy);
    return 0;
}

// A page of keys + 1 characters in lines of 60; the caret at its end, or
// at its start for Delete.
double deletionRun(int keys, bool backward)
{
    QString page;
    page.reserve(keys + 1);
    for (int i = 0; i <= keys; ++i)
        page += i % 61 == 60 ? QChar(u'\n') : QChar(u'a' + i % 26);
    TEasyEditSource source;
    source.loadDecoded(DocumentText{page});
    QElapsedTimer clock;
    clock.start();
    for (int k = 0; k < keys; ++k) {
        const int caret = backward ? keys + 1 - k : 0;
        const int at = backward ? caret - 1 : caret;
        source.replaceRange(at, 1, {}, {UndoGrouping::ContinuesTyping, TextSelection::caretAt(caret)});
    }
    const double took = ms(clock);
    source.undo();
    if (source.text() != page || source.canUndo())
        std::fprintf(stderr, "the run did not undo as one step\n");
    return took;
}

int backspace(const std::vector<int> &runs)
{
    std::printf("%10s %16s %16s %8s\n", "keys", "Backspace us/key", "Delete us/key", "ratio");
    for (const int keys : runs) {
        const double back = deletionRun(keys, true);
        const double forward = deletionRun(keys, false);
        std::printf("%10d %16.3f %16.3f %8.2f\n", keys, back * 1e3 / keys, forward * 1e3 / keys, back / forward);
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc >= 3 && qstrcmp(argv[1], "file") == 0)
        return file(QString::fromLocal8Bit(argv[2]));
    if (argc >= 2 && qstrcmp(argv[1], "backspace") == 0) {
        std::vector<int> runs;
        for (int i = 2; i < argc; ++i)
            runs.push_back(atoi(argv[i]));
        if (runs.empty())
            runs = {10000, 100000, 1000000};
        return backspace(runs);
    }
    if (argc >= 4 && makeStore(argv[2])) {
        const QString path = QString::fromLocal8Bit(argv[3]);
        if (qstrcmp(argv[1], "load") == 0)
            return load(argv[2], path);
        if (qstrcmp(argv[1], "type") == 0)
            return type(argv[2], path, argc >= 5 ? atoi(argv[4]) : 2000);
    }
    std::fprintf(stderr, "usage: textstore_bench load|type buffer|qstring|document <file> [keys]\n"
                         "       textstore_bench file <file>\n"
                         "       textstore_bench backspace [keys...]\n");
    return 2;
}
