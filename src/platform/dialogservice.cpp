/*
 * Runs the program's dialogs on screen or from a script of answers. Each dialog fills a
 * DialogRecord. When scripted() holds or no QApplication exists, scriptedAnswer takes the next
 * answer: first from the in-process list that beginScript sets, otherwise from the file named by
 * QV_DIALOG_ANSWERS. The record gets the answer's text form, and record() adds it to the in-memory
 * log and, for environment scripts, to the QV_DIALOG_LOG file. On screen the Qt dialog runs
 * instead and nothing is logged.
 */
#include "platform/dialogservice.h"

#include <QApplication>
#include <QColorDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontDialog>
#include <QFontInfo>
#include <QInputDialog>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <limits>

namespace qv {

namespace {

struct ButtonName
{
    int button;
    const char *name;
};

// In the order the buttons stand in a box: "Yes|No|Cancel", "Retry|Cancel".
constexpr ButtonName kButtons[] = {
    {BtnOk, "Ok"}, {BtnYes, "Yes"}, {BtnYesToAll, "YesToAll"}, {BtnNo, "No"}, {BtnAbort, "Abort"},
    {BtnRetry, "Retry"}, {BtnIgnore, "Ignore"}, {BtnCancel, "Cancel"},
};

// Process-wide scripting state. The env fields are filled once from the environment. scripted and
// answers belong to the in-process script, and log collects records from either kind of script.
struct ScriptState
{
    bool envRead = false;
    bool envScripted = false;
    QString envLogPath;
    QList<DialogAnswer> envAnswers;

    bool scripted = false; // in-process script (tests)
    QList<DialogAnswer> answers;
    // Every scripted dialog's record, in order. beginScript and clearLog empty it; endScript
    // leaves it.
    QList<DialogRecord> log;
};

ScriptState &state()
{
    static ScriptState s;
    return s;
}

QString unescapeText(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Backslash-n becomes a newline and a doubled backslash becomes one backslash. Any other
        // pair, such as backslash-t, and a trailing backslash stay as written.
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar n = text.at(i + 1);
            if (n == QLatin1Char('n')) { out += QLatin1Char('\n'); ++i; continue; }
            if (n == QLatin1Char('\\')) { out += QLatin1Char('\\'); ++i; continue; }
        }
        out += c;
    }
    return out;
}

QString escapeField(const QString &text)
{
    // Escapes the characters that would break the log's format of one tab-separated record per
    // line: backslash, tab, newline and carriage return.
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\\')) out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\t')) out += QLatin1String("\\t");
        else if (c == QLatin1Char('\n')) out += QLatin1String("\\n");
        else if (c == QLatin1Char('\r')) out += QLatin1String("\\r");
        else out += c;
    }
    return out;
}

void readEnvironment()
{
    ScriptState &s = state();
    if (s.envRead)
        return;
    // Marked as read before the file is opened, so a missing or unreadable answers file is not
    // tried again on later dialogs.
    s.envRead = true;
    const QString answersPath = qEnvironmentVariable("QV_DIALOG_ANSWERS");
    s.envLogPath = qEnvironmentVariable("QV_DIALOG_LOG");
    // Setting only QV_DIALOG_LOG also makes the run scripted, with no answers. Every dialog then
    // takes its fallback answer (Cancel, or a message box's default button) and is logged as
    // unexpected.
    s.envScripted = !answersPath.isEmpty() || !s.envLogPath.isEmpty();
    if (answersPath.isEmpty())
        return;
    QFile file(answersPath);
    if (!file.open(QIODevice::ReadOnly))
        return;
    // Blank lines, '#' comments and lines parseAnswer rejects are dropped, so answers are counted
    // by usable lines only.
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        if (const auto a = DialogService::parseAnswer(line))
            s.envAnswers.append(*a);
    }
}

bool scripted()
{
    readEnvironment();
    return state().scripted || state().envScripted;
}

// The image library links its own copy of this service, so a process can hold
// two, each reading the answers file. The count of answers used is therefore
// kept in the process environment, which every copy shares, as "<pid> <count>";
// a count inherited from a parent process (another pid) counts as 0.
const char kEnvAnswersUsed[] = "QV_DIALOG_ANSWERS_USED";

qsizetype envAnswersUsed()
{
    const QList<QByteArray> fields = qgetenv(kEnvAnswersUsed).split(' ');
    // For example, "4711 2" in process 4711 means two answers have been used. In a child process
    // the pid differs and counting starts at 0, and a missing or malformed value also gives 0.
    if (fields.size() != 2 || fields.at(0).toLongLong() != QCoreApplication::applicationPid())
        return 0;
    return fields.at(1).toLongLong();
}

std::optional<DialogAnswer> takeAnswer()
{
    ScriptState &s = state();
    // The in-process script comes first and consumes its list. Environment answers are never
    // removed; only the shared count advances.
    if (s.scripted) {
        if (s.answers.isEmpty())
            return std::nullopt;
        return s.answers.takeFirst();
    }
    const qsizetype used = envAnswersUsed();
    if (used < 0 || used >= s.envAnswers.size())
        return std::nullopt;
    // The count is written before the answer is returned, so the next dialog in this process, from
    // either copy, takes the following answer.
    qputenv(kEnvAnswersUsed, QByteArray::number(QCoreApplication::applicationPid()) + ' ' + QByteArray::number(used + 1));
    return s.envAnswers.at(used);
}

QString buttonText(int button)
{
    for (const auto &b : kButtons) {
        if (b.button == button)
            return QString::fromLatin1(b.name);
    }
    // A value that is not exactly one known button, such as BtnYes|BtnNo, is written as its
    // number.
    return QString::number(button);
}

// The answer in the verbs of the answers file: "button Yes", "cancel", "accept" or "accept
// <text>". Message boxes always use the button form.
QString answerForm(const DialogAnswer &a, bool message)
{
    if (message)
        return QLatin1String("button ") + buttonText(a.button);
    if (!a.accepted)
        return QStringLiteral("cancel");
    if (a.text.isEmpty())
        return QStringLiteral("accept");
    return QLatin1String("accept ") + a.text;
}

void record(DialogRecord r)
{
    ScriptState &s = state();
    // Only an environment script with a log path writes the file; the in-process script keeps
    // records in memory alone.
    if (!s.scripted && s.envScripted && !s.envLogPath.isEmpty()) {
        QFile file(s.envLogPath);
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            // Fields in order: kind, caption, text, icon, button names and answer, then
            // "unexpected" when no answer was left.
            QStringList fields = {r.kind, r.caption, r.text, iconName(r.icon), buttonNames(r.buttons), r.answer};
            for (QString &f : fields)
                f = escapeField(f);
            if (r.unexpected)
                fields.append(QStringLiteral("unexpected"));
            file.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
        }
    }
    // Any dialog that ran out of answers is reported on stderr, whichever kind of script is
    // running.
    if (r.unexpected)
        std::fprintf(stderr, "Unexpected %s dialog \"%s\": %s\n", qPrintable(r.kind), qPrintable(r.caption),
                     qPrintable(r.text));
    s.log.append(std::move(r));
}

// Widgets need a QApplication; without one (a console tool) nothing is shown.
bool canShowWidgets()
{
    return qobject_cast<QApplication *>(QCoreApplication::instance()) != nullptr;
}

// The scripted path shared by every dialog: the answer, or a Cancel that is
// logged as unexpected.
DialogAnswer scriptedAnswer(DialogRecord &r)
{
    // Running out of answers does not stop the program: the dialog is cancelled and the record is
    // flagged.
    if (auto a = takeAnswer())
        return *a;
    r.unexpected = true;
    return DialogAnswer::cancel();
}

QMessageBox::Icon toQtIcon(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButton toQtButton(int button)
{
    switch (button) {
    case BtnOk: return QMessageBox::Ok;
    case BtnCancel: return QMessageBox::Cancel;
    case BtnYes: return QMessageBox::Yes;
    case BtnNo: return QMessageBox::No;
    case BtnAbort: return QMessageBox::Abort;
    case BtnRetry: return QMessageBox::Retry;
    case BtnIgnore: return QMessageBox::Ignore;
    case BtnYesToAll: return QMessageBox::YesToAll;
    default: return QMessageBox::NoButton;
    }
}

QString captionOr(const QString &caption)
{
    if (!caption.isEmpty())
        return caption;
    // An empty caption shows the application's name instead, or stays empty before an application
    // object exists.
    return QCoreApplication::instance() ? QCoreApplication::applicationName() : QString();
}

FileDialogResult runFileDialog(QWidget *parent, const FileDialogRequest &request, bool save)
{
    DialogRecord r;
    r.kind = save ? QStringLiteral("save") : QStringLiteral("open");
    r.caption = request.title;
    r.text = request.filter;
    r.request = request;
    FileDialogResult result;
    // The requested filter index is returned unless an answer or the dialog picks another one.
    result.filterIndex = request.filterIndex;

    if (scripted() || !canShowWidgets()) {
        const DialogAnswer a = scriptedAnswer(r);
        r.answer = answerForm(a, false);
        if (a.accepted) {
            result.accepted = true;
            // One answer gives several files separated by newlines (backslash-n in an answers
            // file), and empty pieces are dropped. A single-selection request keeps only the
            // first.
            result.files = a.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            if (!request.multiSelect && result.files.size() > 1)
                result.files = result.files.mid(0, 1);
            // A filter index of 0 or below in the answer leaves the requested index in place.
            if (a.filterIndex > 0)
                result.filterIndex = a.filterIndex;
            // As the real save dialog does: a name without extension gets the default one.
            if (save && !request.defaultExt.isEmpty()) {
                for (QString &f : result.files) {
                    if (QFileInfo(f).suffix().isEmpty())
                        f += QLatin1Char('.') + request.defaultExt;
                }
            }
            // An accept with no file name, such as "accept" alone, comes out as not accepted.
            result.accepted = !result.files.isEmpty();
        }
        record(r);
        return result;
    }

    QFileDialog dialog(parent, request.title);
    const QStringList filters = DialogService::qtNameFilters(request.filter);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        // Filter indexes count from 1, and the requested one is clamped into range: with three
        // filters, 0 selects the first and 9 selects the third.
        const int index = qBound(1, request.filterIndex, int(filters.size()));
        dialog.selectNameFilter(filters.at(index - 1));
    }
    if (!request.initialDir.isEmpty())
        dialog.setDirectory(request.initialDir);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (!request.defaultExt.isEmpty())
        dialog.setDefaultSuffix(request.defaultExt);
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile
                            : (request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    // With overwritePrompt false, DontConfirmOverwrite is set, so the dialog accepts an existing
    // file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.overwritePrompt);
    if (dialog.exec() == QDialog::Accepted) {
        result.accepted = true;
        result.files = dialog.selectedFiles();
        // The chosen filter is mapped back to its position counted from 1. A filter not in the
        // list keeps the requested index.
        const qsizetype index = filters.indexOf(dialog.selectedNameFilter());
        if (index >= 0)
            result.filterIndex = int(index) + 1;
    }
    return result;
}

// The font as the font dialog lists it: the family its name resolves to (a
// name such as "Courier New" may stand for another installed family) and the
// face of that family that is as slanted and as heavy as the font. Without a
// face name the dialog looks for one called "Normal" and, when the family has
// none, preselects whichever face it lists first, an oblique one as often as
// not.
QFont fontAsListed(const QFont &font)
{
    QFont listed = font;
    const QString family = QFontInfo(font).family();
    listed.setFamilies({family});
    QString face;
    int distance = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        // Upright, italic and oblique faces told apart (an oblique face does
        // not count as italic to the font database's italic()).
        const QFont candidate = QFontDatabase::font(family, style, 10);
        if (candidate.style() != font.style())
            continue;
        // Among faces of the same style, the one closest in weight wins. On a tie the face listed
        // first stays, because the comparison is strict: faces of weight 400 and 500 against a 450
        // font keep the 400 one.
        const int d = qAbs(candidate.weight() - font.weight());
        if (d < distance) {
            face = style;
            distance = d;
        }
    }
    if (!face.isEmpty())
        listed.setStyleName(face);
    return listed;
}

} // namespace

QString iconName(MsgIcon icon)
{
    switch (icon) {
    case MsgIcon::Information: return QStringLiteral("Information");
    case MsgIcon::Warning: return QStringLiteral("Warning");
    case MsgIcon::Error: return QStringLiteral("Error");
    case MsgIcon::Question: return QStringLiteral("Question");
    case MsgIcon::None: break;
    }
    return QStringLiteral("None");
}

QString buttonNames(int buttons)
{
    QStringList names;
    // Names follow the order of kButtons, not the order of the flags: BtnNo|BtnYes gives "Yes|No".
    for (const auto &b : kButtons) {
        if (buttons & b.button)
            names.append(QString::fromLatin1(b.name));
    }
    return names.join(QLatin1Char('|'));
}

int DialogService::defaultAnswerButton(int buttons)
{
    // The answer used when no listed button comes back: Cancel if offered, else No, else Ok (also
    // when no buttons are given), else the first offered button in the order of kButtons. Yes|No
    // gives No, and Retry|Ignore gives Retry.
    if (buttons & BtnCancel)
        return BtnCancel;
    if (buttons & BtnNo)
        return BtnNo;
    if (buttons & BtnOk || buttons == BtnNone)
        return BtnOk;
    for (const auto &b : kButtons) {
        if (buttons & b.button)
            return b.button;
    }
    return BtnCancel;
}

std::optional<DialogAnswer> DialogService::parseAnswer(const QString &rawLine)
{
    QString line = rawLine;
    if (line.endsWith(QLatin1Char('\r')))
        line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('#')))
        return std::nullopt;
    // The verb ends at the first blank; the rest of the line (after one blank) is the text.
    const qsizetype lead = line.indexOf(trimmed.at(0));
    const QString rest = line.mid(lead);
    const qsizetype space = rest.indexOf(QLatin1Char(' '));
    const QString verb = (space < 0 ? rest : rest.left(space)).toLower();
    QString arg = space < 0 ? QString() : rest.mid(space + 1);

    if (verb == QLatin1String("cancel"))
        return DialogAnswer::cancel();
    if (verb == QLatin1String("button")) {
        const QString name = arg.trimmed();
        for (const auto &b : kButtons) {
            if (name.compare(QLatin1String(b.name), Qt::CaseInsensitive) == 0)
                return DialogAnswer::pressing(b.button);
        }
        if (name.compare(QLatin1String("OK"), Qt::CaseInsensitive) == 0)
            return DialogAnswer::pressing(BtnOk);
        // An unknown button name makes the whole line invalid instead of becoming an answer.
        return std::nullopt;
    }
    if (verb == QLatin1String("accept"))
        return DialogAnswer::accept(unescapeText(arg));
    // "acceptfilter 2 /tmp/a.html" gives filter index 2 and the text /tmp/a.html. An index that is
    // not a number rejects the line, and no text after the index gives an empty accept.
    if (verb == QLatin1String("acceptfilter")) {
        const qsizetype sp = arg.indexOf(QLatin1Char(' '));
        bool ok = false;
        const int n = (sp < 0 ? arg : arg.left(sp)).toInt(&ok);
        if (!ok)
            return std::nullopt;
        DialogAnswer a = DialogAnswer::accept(sp < 0 ? QString() : unescapeText(arg.mid(sp + 1)));
        a.filterIndex = n;
        return a;
    }
    return std::nullopt;
}

QStringList DialogService::qtNameFilters(const QString &filter)
{
    QStringList out;
    const QStringList parts = filter.split(QLatin1Char('|'));
    static const QRegularExpression trailingPatterns(QStringLiteral("\\s*\\([^()]*\\)\\s*$"));
    // The filter holds pairs of description and patterns, and a last part without patterns is
    // ignored. "Web|*.htm;*.html|All|*" gives "Web (*.htm *.html)" and "All (*)".
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString desc = parts.at(i).trimmed();
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &p : patterns)
            p = p.trimmed();
        // Qt reads the patterns from the last parentheses: a description that
        // already shows its own ("HTML (*.htm;*.html)") would confuse it.
        desc.remove(trailingPatterns);
        // An empty description, or one that was only a pattern list in parentheses, is replaced by
        // the patterns themselves.
        if (desc.isEmpty())
            desc = patterns.join(QLatin1Char(' '));
        out.append(desc + QLatin1String(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return out;
}

int DialogService::messageBox(QWidget *parent, const QString &text, const QString &caption, MsgIcon icon, int buttons,
                              int defaultButton)
{
    DialogRecord r;
    r.kind = QStringLiteral("message");
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = buttons;
    // Masked to the offered flags, so a default button that is not offered leaves no default.
    r.defaultButton = defaultButton & buttons;
    if (scripted() || !canShowWidgets()) {
        int result;
        if (auto a = takeAnswer()) {
            // A scripted message box takes the answer's button as it is, even one that buttons
            // does not offer.
            result = a->button;
        } else {
            r.unexpected = true;
            result = defaultAnswerButton(buttons);
        }
        r.answer = QLatin1String("button ") + buttonText(result);
        record(r);
        return result;
    }
    QMessageBox box(toQtIcon(icon), captionOr(caption), text, QMessageBox::NoButton, parent);
    QMessageBox::StandardButtons qtButtons;
    for (const auto &b : kButtons) {
        if (buttons & b.button)
            qtButtons |= toQtButton(b.button);
    }
    if (!qtButtons)
        qtButtons = QMessageBox::Ok;
    box.setStandardButtons(qtButtons);
    if (r.defaultButton != BtnNone)
        box.setDefaultButton(toQtButton(r.defaultButton));
    const int pressed = box.exec();
    // A returned value that matches none of the offered buttons falls back to defaultAnswerButton,
    // the same rule used when a script runs out of answers.
    int result = defaultAnswerButton(buttons);
    for (const auto &b : kButtons) {
        if (pressed == toQtButton(b.button))
            result = b.button;
    }
    return result;
}

std::optional<QString> DialogService::inputBox(QWidget *parent, const QString &caption, const QString &prompt,
                                               const QString &value)
{
    DialogRecord r;
    r.kind = QStringLiteral("input");
    r.caption = caption;
    r.text = prompt;
    r.value = value;
    std::optional<QString> result;
    if (scripted() || !canShowWidgets()) {
        const DialogAnswer a = scriptedAnswer(r);
        r.answer = answerForm(a, false);
        if (a.accepted)
            result = a.text;
        record(r);
        return result;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(parent, captionOr(caption), prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        result = text;
    return result;
}

FileDialogResult DialogService::openFile(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, false);
}

FileDialogResult DialogService::saveFile(QWidget *parent, const FileDialogRequest &request)
{
    return runFileDialog(parent, request, true);
}

std::optional<QString> DialogService::browseFolder(QWidget *parent, const QString &title, const QString &startDir)
{
    DialogRecord r;
    r.kind = QStringLiteral("folder");
    r.caption = title;
    r.text = startDir;
    std::optional<QString> result;
    if (scripted() || !canShowWidgets()) {
        const DialogAnswer a = scriptedAnswer(r);
        r.answer = answerForm(a, false);
        if (a.accepted && !a.text.isEmpty())
            result = a.text;
        record(r);
        return result;
    }
    const QString dir = QFileDialog::getExistingDirectory(parent, title, startDir);
    if (!dir.isEmpty())
        result = dir;
    return result;
}

std::optional<QColor> DialogService::chooseColor(QWidget *parent, const QColor &initial)
{
    DialogRecord r;
    r.kind = QStringLiteral("color");
    r.text = initial.name();
    std::optional<QColor> result;
    if (scripted() || !canShowWidgets()) {
        const DialogAnswer a = scriptedAnswer(r);
        r.answer = answerForm(a, false);
        if (a.accepted) {
            // An empty accept keeps the initial colour. Text that QColor cannot parse gives no
            // result, just as a cancel does.
            const QColor c = a.text.isEmpty() ? initial : QColor(a.text.trimmed());
            if (c.isValid())
                result = c;
        }
        record(r);
        return result;
    }
    const QColor c = QColorDialog::getColor(initial, parent);
    if (c.isValid())
        result = c;
    return result;
}

std::optional<QFont> DialogService::chooseFont(QWidget *parent, const QFont &initial, bool fixedPitchOnly)
{
    DialogRecord r;
    r.kind = QStringLiteral("font");
    r.text = initial.family() + QLatin1Char(',') + QString::number(initial.pointSize());
    std::optional<QFont> result;
    if (scripted() || !canShowWidgets()) {
        const DialogAnswer a = scriptedAnswer(r);
        r.answer = answerForm(a, false);
        if (a.accepted) {
            QFont f = initial;
            if (!a.text.isEmpty()) {
                // The answer reads "family,size" and is split at the last comma, so a family name
                // containing a comma survives: "Mono,12". A missing or non-positive size keeps the
                // initial size.
                const qsizetype comma = a.text.lastIndexOf(QLatin1Char(','));
                f.setFamily(comma < 0 ? a.text.trimmed() : a.text.left(comma).trimmed());
                bool ok = false;
                const int size = comma < 0 ? 0 : a.text.mid(comma + 1).trimmed().toInt(&ok);
                if (ok && size > 0)
                    f.setPointSize(size);
            }
            result = f;
        }
        record(r);
        return result;
    }
    bool ok = false;
    const QFont f = QFontDialog::getFont(&ok, fontAsListed(initial), parent, QString(),
                                         fixedPitchOnly ? QFontDialog::MonospacedFonts : QFontDialog::FontDialogOptions());
    if (ok)
        result = f;
    return result;
}

std::optional<DialogAnswer> DialogService::scriptedDialog(const QString &kind, const QString &caption,
                                                          const QString &text)
{
    // Outside a script nothing is taken or logged and the result is empty. Inside one, a script
    // with no answers left gives a cancel.
    if (!scripted())
        return std::nullopt;
    DialogRecord r;
    r.kind = kind;
    r.caption = caption;
    r.text = text;
    const DialogAnswer a = scriptedAnswer(r);
    r.answer = answerForm(a, false);
    record(r);
    return a;
}

void DialogService::beginScript(const QList<DialogAnswer> &answers)
{
    ScriptState &s = state();
    s.scripted = true;
    // Starting a script replaces any queued answers and clears the log. The environment answers
    // are left untouched and go unused while it runs.
    s.answers = answers;
    s.log.clear();
}

void DialogService::addAnswer(const DialogAnswer &answer)
{
    state().answers.append(answer);
}

void DialogService::endScript()
{
    ScriptState &s = state();
    // The log is kept after the script ends, so log() can still read it.
    s.scripted = false;
    s.answers.clear();
}

bool DialogService::isScripted()
{
    return scripted();
}

QList<DialogRecord> DialogService::log()
{
    return state().log;
}

void DialogService::clearLog()
{
    state().log.clear();
}

int DialogService::pendingAnswers()
{
    const ScriptState &s = state();
    // For the environment script, the shared used-count is subtracted, with the result floored at
    // 0.
    return int(s.scripted ? s.answers.size() : std::max<qsizetype>(0, s.envAnswers.size() - envAnswersUsed()));
}

bool DialogQuestions::askYesNo(const QString &text, const QString &caption)
{
    // Any result other than Yes counts as no, including a script out of answers, which gives No.
    return DialogService::messageBox(m_parent, text, caption, MsgIcon::Question, BtnYes | BtnNo) == BtnYes;
}

void DialogQuestions::tellError(const QString &text, const QString &caption)
{
    DialogService::messageBox(m_parent, text, caption, MsgIcon::Error, BtnOk);
}

} // namespace qv
