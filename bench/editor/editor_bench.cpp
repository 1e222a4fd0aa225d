// Opening a large HTML file: time to the first painted page, time until every
// line's end state is known (the shown lines being coloured before they are
// painted), the longest wait of the event loop from the start of the load, the
// slowest single event, and memory. Then, with the whole file in: Ctrl+End
// until the last line is painted, and the time per keystroke typing at the
// end (each key until its change is painted).
// One mode per process so that peak memory belongs to that mode alone:
//   editor_bench generate <file> <megabytes>
//   editor_bench plain <file>      QPlainTextEdit::setPlainText, the reference
//   editor_bench editor <file>     our editor alone with the HTML parser
//   editor_bench window <file>     the main window, opening the file as the
//                                  user does (status bar and enabling included)
//   editor_bench peer <file>       another editor (geany) under the X server
//                                  in DISPLAY, driven by xdotool, each step
//                                  timed until its window's pixels change
#include "app/documenttabs.h"
#include "app/filemod.h"
#include "app/frmmain.h"
#include "text/documentfile.h"
#include "editor/easyedit.h"
#include "text/easyeditsource.h"
#include "editor/editorhighlighter.h"
#include "highlight/builtinscripts.h"
#include "platform/appfolders.h"
#include "projects/imagepicker.h"
#include "projects/tfilemgr.h"
#include "settings/editorprofile.h"
#include "settings/treg.h"
#include "procstatus.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>
#include <functional>

namespace {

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
    std::function<void()> afterEveryPaint;
    int paints = 0;
    bool eventFilter(QObject *o, QEvent *e) override
    {
        const bool result = QObject::eventFilter(o, e);
        if (e->type() == QEvent::Paint) {
            ++paints;
            if (afterEveryPaint)
                QTimer::singleShot(0, afterEveryPaint);
        }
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

// Delivers what an event left behind, the repaint it asked for among it.
// A window asks the platform for its repaint on a timer of a few
// milliseconds; the request is made at once here, so that a figure holds the
// work of the paint and not that wait (without it a key was timed before its
// paint came).
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        if (!window->isVisible())
            continue;
        QEvent request(QEvent::UpdateRequest);
        QApplication::sendEvent(window, &request);
    }
    QApplication::processEvents();
}

struct AfterLoad
{
    double ctrlEndMs = -1; // right after the load, the colouring still running
    double ctrlEndColouredMs = -1; // once the colouring is done
    int pageDownPaints = 0;
    double pageDownMs = -1;
    double keyUs = -1;
};

// A key as the window system delivers it to the focused editor.
void sendKey(QWidget *target, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text = QString())
{
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
    QApplication::sendEvent(target, &release);
}

// Ctrl+End until the last line is painted, in milliseconds.
double ctrlEnd(QWidget *editor)
{
    QElapsedTimer t;
    t.start();
    sendKey(editor, Qt::Key_End, Qt::ControlModifier);
    settle();
    return t.nsecsElapsed() / 1e6;
}

// Page Down from the top, each until painted: the median in milliseconds;
// paints counts the paints of the view the presses brought.
double pageDown(QWidget *editor, const PaintWatch &watch, int &paints)
{
    sendKey(editor, Qt::Key_Home, Qt::ControlModifier);
    settle();
    const int before = watch.paints;
    std::vector<qint64> times;
    for (int i = 0; i < 21; ++i) {
        QElapsedTimer t;
        t.start();
        sendKey(editor, Qt::Key_PageDown, Qt::NoModifier);
        settle();
        times.push_back(t.nsecsElapsed());
    }
    paints = watch.paints - before;
    std::nth_element(times.begin(), times.begin() + 10, times.end());
    return times[10] / 1e6;
}

// Keys typed one by one, each until its change is painted: a line of markup
// and Enter, over and over, as a page grows at its end when one writes it.
// The median key in microseconds, so that a busy machine's stray pauses do
// not count.
double typing(QWidget *editor)
{
    const QString line = QStringLiteral("<p>typed text</p>");
    const int keys = qEnvironmentVariableIsSet("QV_BENCH_KEYS") ? qEnvironmentVariableIntValue("QV_BENCH_KEYS") : 400;
    const bool oneLine = qEnvironmentVariableIsSet("QV_BENCH_ONE_LINE");
    std::vector<qint64> times;
    for (int i = 0; i < keys; ++i) {
        QElapsedTimer t;
        t.start();
        // In a page that is one line the keys stay in that line.
        const int at = i % (line.size() + (oneLine ? 0 : 1));
        if (at == line.size())
            sendKey(editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        else
            sendKey(editor, Qt::Key(line.at(at).toUpper().unicode()), Qt::NoModifier, line.mid(at, 1));
        settle();
        times.push_back(t.nsecsElapsed());
    }
    std::nth_element(times.begin(), times.begin() + keys / 2, times.end());
    return times[keys / 2] / 1e3;
}

// One line per run, for run.sh to put side by side.
void report(const char *mode, qint64 firstPaint, qint64 coloured, qint64 worstWait, const AfterLoad &after,
            const TimedApplication &app, qint64 firstColoured = -1)
{
    std::printf("%-6s first page %6lld ms (coloured %6s ms) | all states known %6s ms | longest event wait %5lld ms | "
                "Ctrl+End painted %7.1f ms, once coloured %7.1f ms | Page Down %6.1f ms (%d paints) | "
                "median key %8.1f us | peak RSS %4ld MiB | slowest event %lld ms (%s) | accessibility %s\n",
                mode, static_cast<long long>(firstPaint),
                firstColoured < 0 ? "-" : QByteArray::number(firstColoured).constData(),
                coloured < 0 ? "-" : QByteArray::number(coloured).constData(),
                static_cast<long long>(worstWait), after.ctrlEndMs, after.ctrlEndColouredMs, after.pageDownMs,
                after.pageDownPaints, after.keyUs, qvbench::peakKiB() / 1024,
                static_cast<long long>(app.slowestMs()), app.slowest().constData(),
                QAccessible::isActive() ? "on" : "off");
    std::fflush(stdout);
}

// Our editor, alone or in the main window: the first paint, then the load
// and the colouring to their end, then Ctrl+End (as soon as the whole file is
// in) and typing (once colouring is done, so that its slices do not count).
// open() reads the file and returns the editor that shows it.
int runEditor(TimedApplication &app, const char *mode, const std::function<qv::TEasyEdit *()> &open)
{
    PaintWatch watch;
    LatencyProbe probe;
    QElapsedTimer clock;
    qint64 firstPaint = -1;
    qint64 coloured = -1;
    AfterLoad after;
    clock.start();
    probe.start();
    app.start();
    qv::TEasyEdit *editor = open();
    if (!editor)
        return 1;
    if (qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
        std::printf("       file read, decoded and its first slice in after %lld ms\n",
                    static_cast<long long>(clock.elapsed()));
    bool measuring = false; // the measurements run the event loop: no second start from it
    auto whenLoaded = [&] {
        if (measuring)
            return;
        measuring = true;
        if (after.ctrlEndMs < 0)
            after.ctrlEndMs = ctrlEnd(editor);
        const bool ready = after.ctrlEndMs >= 0 && editor->highlighter()->isComplete();
        if (!ready || after.keyUs >= 0) {
            measuring = false;
            return;
        }
        coloured = coloured < 0 ? clock.elapsed() : coloured;
        // Ctrl+End again once every line's state is known: like with like
        // against a figure taken after the colouring.
        sendKey(editor, Qt::Key_Home, Qt::ControlModifier);
        settle();
        after.ctrlEndColouredMs = ctrlEnd(editor);
        after.pageDownMs = pageDown(editor, watch, after.pageDownPaints);
        // QV_BENCH_AT_START: the keys go in at the page's start (a long
        // line's advances after them all move), else at its end.
        sendKey(editor, qEnvironmentVariableIsSet("QV_BENCH_AT_START") ? Qt::Key_Home : Qt::Key_End,
                Qt::ControlModifier);
        settle();
        after.keyUs = typing(editor);
        app.exit(0); // quit() would close the windows, which asks about unsaved text
    };
    qint64 firstColoured = -1;
    editor->viewport()->installEventFilter(&watch);
    // The first page counts as coloured once a paint has drawn its colours.
    watch.afterEveryPaint = [&] {
        if (firstColoured < 0 && editor->highlighter()->isColoured(editor->firstVisibleLine()))
            firstColoured = clock.elapsed();
    };
    watch.onPaint = [&] {
        firstPaint = clock.elapsed();
        QTimer::singleShot(0, whenLoaded);
    };
    QObject::connect(editor->highlighter(), &qv::EditorHighlighter::completed, &app, [&] {
        if (coloured < 0)
            coloured = clock.elapsed();
        QTimer::singleShot(0, whenLoaded);
    });
    app.exec();
    report(mode, firstPaint, coloured, probe.worst(), after, app, firstColoured);
    if (qEnvironmentVariableIsSet("QV_BENCH_VERBOSE"))
        std::printf("       %d paints\n", watch.paints);
    return 0;
}

// The peer editor: the same steps as ours, timed from outside through the X
// server until the window's pixels change.
class Peer
{
public:
    bool start(const QString &path)
    {
        // A caret that blinks would change the pixels by itself.
        QDir(m_config.path()).mkpath(QStringLiteral("xdg/gtk-3.0"));
        QFile gtk(m_config.filePath(QStringLiteral("xdg/gtk-3.0/settings.ini")));
        if (gtk.open(QIODevice::WriteOnly))
            gtk.write("[Settings]\ngtk-cursor-blink=false\n");
        gtk.close();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.filePath(QStringLiteral("xdg")));
        m_process.setProcessEnvironment(environment);
        m_clock.start();
        m_process.start(QStringLiteral("geany"), {QStringLiteral("-c"), m_config.path(), QStringLiteral("-i"), path});
        if (!m_process.waitForStarted(5000))
            return false;
        const QString title = QFileInfo(path).fileName();
        while (m_clock.elapsed() < 60000) {
            const QByteArray found = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                              QStringLiteral("--name"), title});
            if (!found.trimmed().isEmpty()) {
                m_window = found.trimmed().split('\n').first().toULongLong();
                return true;
            }
            QThread::msleep(5);
        }
        return false;
    }
    qint64 elapsed() const { return m_clock.elapsed(); }
    // Milliseconds until the window looks the same for quietMs.
    qint64 untilStill(int quietMs)
    {
        QImage last = grab();
        QElapsedTimer still;
        still.start();
        while (still.elapsed() < quietMs && m_clock.elapsed() < 120000) {
            QThread::msleep(10);
            const QImage now = grab();
            if (now != last) {
                last = now;
                still.restart();
            }
        }
        return m_clock.elapsed() - still.elapsed();
    }
    // Sends keys and times until the window's pixels change, in ms.
    double keysUntilPainted(const QStringList &keys)
    {
        const QImage before = grab();
        QElapsedTimer t;
        t.start();
        // Keys go to the focused window as typed keys: a toolkit ignores keys
        // sent to a window directly.
        xdotool(QStringList{QStringLiteral("key")} + keys);
        // A key that changes nothing on screen gives up after a while.
        while (t.elapsed() < 3000 && grab() == before)
            QThread::usleep(500);
        return t.nsecsElapsed() / 1e6;
    }
    long peakRssMiB() const { return qvbench::peakKiB(pid_t(m_process.processId())) / 1024; }
    void stop()
    {
        m_process.kill();
        m_process.waitForFinished(5000);
    }
    void activate()
    {
        xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), QString::number(m_window)});
        QThread::msleep(300);
    }

private:
    QImage grab() const
    {
        return QGuiApplication::primaryScreen()->grabWindow(WId(m_window)).toImage();
    }
    static QByteArray xdotool(const QStringList &arguments)
    {
        QProcess p;
        p.start(QStringLiteral("xdotool"), arguments);
        p.waitForFinished(10000);
        return p.readAllStandardOutput();
    }

    QProcess m_process;
    QTemporaryDir m_config;
    QElapsedTimer m_clock;
    quint64 m_window = 0;
};

int runPeer(const QString &path)
{
    Peer peer;
    if (!peer.start(path)) {
        std::printf("geany  did not start\n");
        return 1;
    }
    const qint64 shown = peer.elapsed();
    const qint64 still = peer.untilStill(1000);
    peer.activate();
    const double ctrlEndMs = peer.keysUntilPainted({QStringLiteral("ctrl+End")});
    peer.untilStill(300);
    std::vector<double> pages;
    peer.keysUntilPainted({QStringLiteral("ctrl+Home")});
    peer.untilStill(300);
    // A page that is one line has no page to go down to.
    const int pageKeys = qEnvironmentVariableIsSet("QV_BENCH_ONE_LINE") ? 1 : 11;
    for (int i = 0; i < pageKeys; ++i)
        pages.push_back(peer.keysUntilPainted({QStringLiteral("Next")}));
    peer.keysUntilPainted({QStringLiteral("ctrl+End")});
    peer.untilStill(300);
    const int keys = qEnvironmentVariableIsSet("QV_BENCH_KEYS") ? qEnvironmentVariableIntValue("QV_BENCH_KEYS") : 60;
    std::vector<double> typed;
    for (int i = 0; i < qMin(keys, 60); ++i)
        typed.push_back(peer.keysUntilPainted({QString(QLatin1Char("typedtext"[i % 9]))}));
    std::nth_element(pages.begin(), pages.begin() + pages.size() / 2, pages.end());
    std::nth_element(typed.begin(), typed.begin() + typed.size() / 2, typed.end());
    std::printf("geany  window shown %6lld ms | idle %6lld ms | Ctrl+End painted %7.1f ms | Page Down %6.1f ms | "
                "median key %8.1f us | peak RSS %4ld MiB (pixels polled: times are upper bounds)\n",
                static_cast<long long>(shown), static_cast<long long>(still), ctrlEndMs, pages[pages.size() / 2],
                typed[typed.size() / 2] * 1000, peer.peakRssMiB());
    std::fflush(stdout);
    peer.stop();
    return 0;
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
    if (argc >= 3 && qstrcmp(argv[1], "peer") == 0) {
        qputenv("QT_QPA_PLATFORM", "xcb");
        QGuiApplication app(argc, argv);
        return runPeer(QString::fromLocal8Bit(argv[2]));
    }
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    TimedApplication app(argc, argv);
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);

    if (mode == "plain") {
        PaintWatch watch;
        LatencyProbe probe;
        QElapsedTimer clock;
        qint64 firstPaint = -1;
        AfterLoad after;
        QPlainTextEdit edit;
        edit.resize(1000, 800);
        // As our editor shows text: unwrapped, in the fixed font.
        edit.setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
        font.setPointSize(10);
        edit.setFont(font);
        edit.viewport()->installEventFilter(&watch);
        watch.onPaint = [&] {
            firstPaint = clock.elapsed();
            after.ctrlEndMs = ctrlEnd(&edit);
            after.ctrlEndColouredMs = after.ctrlEndMs; // nothing colours it
            after.pageDownMs = pageDown(&edit, watch, after.pageDownPaints);
            sendKey(&edit, Qt::Key_End, Qt::ControlModifier);
            settle();
            after.keyUs = typing(&edit);
            app.exit(0);
        };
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
        report("plain", firstPaint, -1, probe.worst(), after, app);
        return 0;
    }

    if (mode == "enter") {
        // Enter at the top of the page and Backspace to take it back, each
        // until painted, with word wrap on and, as the reference of the same
        // run, off: the median Enter of each, once every line is coloured.
        auto parser = qv::highlight::CreateHtmlParser();
        qv::TEasyEdit editor;
        editor.resize(1000, 800);
        editor.setParser(parser.get());
        if (!qv::loadDocument(*editor.source(), path))
            return 1;
        editor.show();
        editor.setFocus();
        while (!editor.highlighter()->isComplete())
            QApplication::processEvents();
        const auto enterAtTop = [&](bool wrap) {
            editor.setWordWrap(wrap);
            sendKey(&editor, Qt::Key_Home, Qt::ControlModifier);
            settle();
            std::vector<qint64> times;
            for (int i = 0; i < 41; ++i) {
                QElapsedTimer t;
                t.start();
                sendKey(&editor, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
                settle();
                times.push_back(t.nsecsElapsed());
                sendKey(&editor, Qt::Key_Backspace, Qt::NoModifier);
                settle();
            }
            std::nth_element(times.begin(), times.begin() + 20, times.end());
            return times[20] / 1e6;
        };
        const double unwrapped = enterAtTop(false);
        const double wrapped = enterAtTop(true);
        std::printf("enter  %d lines | Enter at the top painted: word wrap %7.2f ms | unwrapped (reference) %7.2f ms\n",
                    editor.source()->lineCount(), wrapped, unwrapped);
        editor.source()->setModified(false);
        return 0;
    }

    if (mode == "editor") {
        auto parser = qv::highlight::CreateHtmlParser();
        qv::TEasyEdit editor;
        editor.resize(1000, 800);
        editor.setParser(parser.get());
        return runEditor(app, "editor", [&]() -> qv::TEasyEdit * {
            if (!qv::loadDocument(*editor.source(), path))
                return nullptr;
            editor.show();
            return &editor;
        });
    }

    // The program's own set-up, settings in the XDG folders run.sh points at
    // a scratch folder; the window is shown before the file is opened.
    qv::AppFolders::init();
    qv::TFileMgr fileMgr;
    qv::TReg reg(QStringLiteral("Quorvane"));
    qv::EditorProfile profile;
    // Whatever an earlier run left open stays closed.
    reg.WriteLastOpened(QString());
    int result = 0;
    {
        qv::TfrmMain window(qv::TfrmMain::Services{reg, fileMgr, profile}, QStringList{QStringLiteral("qvx10")});
        window.resize(1000, 800);
        window.show();
        for (int i = 0; i < 20; ++i)
            QApplication::processEvents();
        result = runEditor(app, "window", [&]() -> qv::TEasyEdit * {
            auto &documents = window.documents();
            if (!documents.OpenDocument(path))
                return nullptr;
            // A large page comes in on its own thread: time the editor once
            // its text is all there, as it was when the open read it at once.
            while (documents.isLoading(documents.ActiveDocumentIndex()))
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            return documents.CurrentEditor();
        });
        // Nothing to save: the typed keys are dropped.
        window.documents().CurrentDocument()->Src()->setModified(false);
        window.close();
    }
    return result;
}
