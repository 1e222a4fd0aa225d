// Opening a large HTML file: time to the first painted page, time until every
// line's end state is known (the shown lines being coloured before they are
// painted), the longest wait of the event loop from the start of the load, the
// slowest single event, and memory.
// One mode per process so that peak memory belongs to that mode alone:
//   editor_bench generate <file> <megabytes>
//   editor_bench plain <file>      QPlainTextEdit::setPlainText, the reference
//   editor_bench editor <file>     our editor with the HTML parser
#include "editor/documentfile.h"
#include "editor/easyedit.h"
#include "editor/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "highlight/builtinscripts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPlainTextEdit>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace {

long statusKb(const char *key)
{
    QFile f("/proc/self/status");
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : f.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(int(qstrlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// A page with the constructs the HTML rules care about: tags with attributes,
// comments, entities, an embedded style sheet and script, long and short lines.
QByteArray generatePage(int megabytes)
{
    const QByteArray head =
        "<!DOCTYPE html>\n<html>\n<head>\n<title>Generated</title>\n<style type=\"text/css\">\n"
        "body { color: #333; margin: 0 auto; }\n.note { font-weight: bold; } /* note */\n</style>\n"
        "<script type=\"text/javascript\">\nfunction f(a, b) { var s = \"str\"; return a + b; } // c\n</script>\n"
        "</head>\n<body>\n";
    QByteArray out = head;
    const qsizetype target = qsizetype(megabytes) * 1024 * 1024;
    int n = 0;
    while (out.size() < target) {
        ++n;
        out += "<div class=\"row r" + QByteArray::number(n % 7) + "\" id=\"d" + QByteArray::number(n) + "\">\n";
        out += "  <p>Paragraph " + QByteArray::number(n) + " with <a href=\"page" + QByteArray::number(n)
               + ".html\">a link</a>, &amp; an entity and <b>bold</b> text.</p>\n";
        out += "  <!-- comment " + QByteArray::number(n) + " -->\n";
        out += "  <img src=\"images/p" + QByteArray::number(n % 100) + ".gif\" width=\"10\" height=\"20\" alt=\"\">\n";
        if (n % 50 == 0)
            out += "<script>\nfor (var i = 0; i < 10; i++) { x[i] = 'v' + i; }\n</script>\n";
        if (n % 80 == 0)
            out += "<style>\n.c" + QByteArray::number(n) + " { border: 1px solid red; }\n</style>\n";
        out += "</div>\n";
    }
    out += "</body>\n</html>\n";
    return out;
}

// Reports the first paint of a widget's viewport.
class PaintWatch : public QObject
{
public:
    std::function<void()> onPaint;
    int paints = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool result = QObject::eventFilter(o, e);
        if (e->type() == QEvent::Paint)
            ++paints;
        if (e->type() == QEvent::Paint && onPaint) {
            // Leave the paint itself first: the time counts once it is done.
            auto f = std::move(onPaint);
            onPaint = nullptr;
            QTimer::singleShot(0, f);
        }
        return result;
    }
};

// Longest gap between ticks of a 2 ms timer: how long an event had to wait.
class LatencyProbe : public QObject
{
public:
    LatencyProbe()
    {
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_worst = qMax(m_worst, m_clock.restart());
        });
    }
    void start() { m_worst = 0; m_clock.start(); m_timer.start(); }
    qint64 worst() const { return m_worst; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_worst = 0;
};

// Times every event delivered after start(): the slowest one is where a
// long wait of the event loop comes from.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *e) override
    {
        if (!m_on || m_depth > 0)
            return QApplication::notify(receiver, e);
        ++m_depth;
        QElapsedTimer t;
        t.start();
        const int type = e->type();
        const QByteArray name = receiver->metaObject()->className();
        const bool result = QApplication::notify(receiver, e);
        const qint64 ns = t.nsecsElapsed();
        --m_depth;
        if (m_verbose && ns > 15000000)
            std::printf("       %lld ms at %lld ms: %s event %d\n", ns / 1000000, m_clock.elapsed(), name.constData(), type);
        if (ns > m_slowestNs) {
            m_slowestNs = ns;
            m_slowest = name + " event " + QByteArray::number(type);
        }
        return result;
    }
    void start()
    {
        m_on = true;
        m_verbose = qEnvironmentVariableIsSet("QV_BENCH_VERBOSE");
        m_clock.start();
    }
    qint64 slowestMs() const { return m_slowestNs / 1000000; }
    QByteArray slowest() const { return m_slowest; }

private:
    bool m_on = false;
    bool m_verbose = false;
    QElapsedTimer m_clock;
    int m_depth = 0;
    qint64 m_slowestNs = 0;
    QByteArray m_slowest;
};

// One line per run, for run.sh to put side by side.
void report(const char *mode, qint64 firstPaint, qint64 coloured, qint64 worstWait, const TimedApplication &app)
{
    std::printf("%-6s first page %6lld ms | all states known %6s ms | longest event wait %5lld ms | "
                "peak RSS %4ld MiB | slowest event %lld ms (%s)\n",
                mode, static_cast<long long>(firstPaint),
                coloured < 0 ? "-" : QByteArray::number(coloured).constData(),
                static_cast<long long>(worstWait), statusKb("VmHWM:") / 1024,
                static_cast<long long>(app.slowestMs()), app.slowest().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 4 && qstrcmp(argv[1], "generate") == 0) {
        QFile f(QString::fromLocal8Bit(argv[2]));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(generatePage(atoi(argv[3])));
        return 0;
    }
    if (argc < 3)
        return 2;
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TimedApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    PaintWatch watch;
    LatencyProbe probe;
    QElapsedTimer clock;
    qint64 firstPaint = -1;

    if (mode == "plain") {
        QPlainTextEdit edit;
        edit.resize(1000, 800);
        edit.viewport()->installEventFilter(&watch);
        watch.onPaint = [&] { firstPaint = clock.elapsed(); app.quit(); };
        clock.start();
        // The probe's first tick waits for the whole load: that is the freeze.
        probe.start();
        app.start();
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        edit.setPlainText(QString::fromUtf8(f.readAll()));
        edit.show();
        app.exec();
        report("plain", firstPaint, -1, probe.worst(), app);
        return 0;
    }

    auto parser = qv::highlight::CreateHtmlParser();
    qv::TEasyEdit editor;
    editor.resize(1000, 800);
    editor.setParser(parser.get());
    editor.viewport()->installEventFilter(&watch);
    qint64 coloured = -1;
    watch.onPaint = [&] {
        firstPaint = clock.elapsed();
        if (editor.highlighter()->isComplete() && !editor.source()->isLoading()) {
            coloured = clock.elapsed();
            app.quit();
        }
    };
    QObject::connect(editor.highlighter(), &qv::EditorHighlighter::completed, &app, [&] {
        // The highlighter may catch up with a file still loading.
        if (editor.source()->isLoading())
            return;
        coloured = clock.elapsed();
        app.quit();
    });
    clock.start();
    probe.start();
    app.start();
    if (!qv::loadDocument(*editor.source(), path))
        return 1;
    const qint64 loaded = clock.elapsed();
    if (qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
        std::printf("       file read, decoded and its first slice in after %lld ms\n", static_cast<long long>(loaded));
    editor.show();
    app.exec();
    report("editor", firstPaint, coloured, probe.worst(), app);
    if (qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
        std::printf("       %d paints while loading and colouring\n", watch.paints);
    return 0;
}
