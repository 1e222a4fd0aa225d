// Opening a large HTML file: time to the first painted page, time until every
// line is coloured, the longest wait of the event loop meanwhile, and memory.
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

void report(const char *mode, qint64 firstPaint, qint64 coloured, qint64 worstWait)
{
    std::printf("%-8s first page %6lld ms   fully coloured %6s ms   longest event wait %5s ms   peak RSS %6ld MB\n",
                mode, static_cast<long long>(firstPaint),
                coloured < 0 ? "-" : QByteArray::number(coloured).constData(),
                worstWait < 0 ? "-" : QByteArray::number(worstWait).constData(),
                statusKb("VmHWM:") / 1024);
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
    QApplication app(argc, argv);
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
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return 1;
        edit.setPlainText(QString::fromUtf8(f.readAll()));
        edit.show();
        app.exec();
        report("plain", firstPaint, -1, -1);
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
        probe.start();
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
    if (!qv::loadDocument(*editor.source(), path))
        return 1;
    editor.show();
    app.exec();
    report("editor", firstPaint, coloured, probe.worst());
    std::printf("         %d paints while loading and colouring\n", watch.paints);
    return 0;
}
