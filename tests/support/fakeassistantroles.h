/*
 * Test doubles for the host and file services that assistants call. Each override returns a public
 * field the test sets beforehand. Calls that receive input append it to a public list the test
 * checks afterwards.
 */
#pragma once
// Stand-ins for what the assistants ask of others: the main window (its
// assistant role) and the file services, recording what they were asked.
#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace qv::testing {

class FakeAssistantHost : public assistants::AssistantHost
{
public:
    QWidget *parent = nullptr;
    int indentColumn = 0;
    int caretColumn = 0;
    int blockIndent = 4;
    bool wrapped = false;
    bool xhtml = false;
    QStringList inserted;
    QStringList opened;
    QString selection;
    QString tagAtCaret;

    QWidget *dialogParent() override { return parent; }
    int IndentColumn() override { return indentColumn; }
    // The indent string comes from caretColumn, not indentColumn: caretColumn 3 gives three
    // spaces.
    QString IndentString() override { return QString(caretColumn, QLatin1Char(' ')); }
    int BlockIndentSize() override { return blockIndent; }
    bool UseWrappedOutput() override { return wrapped; }
    bool UseXhtmlEnds() override { return xhtml; }
    void InsertAtSelection(const QString &text) override { inserted << text; }
    QString SelectedText() override { return selection; }
    QString TagAtCaret() override { return tagAtCaret; }
    bool OpenDocument(const QString &fileName) override
    {
        opened << fileName;
        // Opening always succeeds here; the name is only recorded.
        return true;
    }
};

class FakeAssistantFiles : public assistants::AssistantFiles
{
public:
    QStringList helpTopics;
    QStringList openAnswers;
    QStringList saveAnswers;
    // Holds the kinds from both prompts in call order, while openKinds and saveKinds keep each
    // prompt's kinds apart.
    QList<FileDialogKind> promptKinds;
    QString image;
    QString styleSheetAddress;
    std::optional<ScriptImport> script;
    QString colour;
    QString style;
    // Stays -1 until RunStyleAssistant is called, so a test can tell the style assistant was never
    // run.
    int styleMode = -1;
    // What the prompts and pickers answer, and what they were asked. The
    // open and save prompts take their queued answers first, in order, then
    // the fixed answer.
    QString openFile;
    QString saveFile;
    QString htmlFile;
    QString dataFile;
    QString filteredFile;
    QString baseUrl;
    // The default matches the prefix RelativeUrl strips.
    QString saveFolder = QStringLiteral("/site/");
    bool projectOpen = false;
    QString addedHtmlAddress;
    QList<FileDialogKind> openKinds;
    QList<FileDialogKind> saveKinds;
    QList<bool> htmlFullPaths;
    QStringList filters;
    QStringList baseUrlsAsked;
    QStringList addedHtml;

    QString PromptOpenFile(FileDialogKind kind) override
    {
        openKinds << kind;
        return answer(kind, openAnswers, openFile);
    }
    QString PromptSaveFile(FileDialogKind kind) override
    {
        saveKinds << kind;
        return answer(kind, saveAnswers, saveFile);
    }
    QString SaveFolder(FileDialogKind) override { return saveFolder; }
    QString OpenHtmlFile(bool wantFullPath) override
    {
        htmlFullPaths << wantFullPath;
        return htmlFile;
    }
    // Relative to "/site/" when the path lies under it.
    QString RelativeUrl(const QString &fullPath) override
    {
        // mid(6) drops the six characters of "/site/", so "/site/img/a.png" becomes "img/a.png";
        // any other path comes back whole.
        return fullPath.startsWith(QLatin1String("/site/")) ? fullPath.mid(6) : fullPath;
    }
    QString BaseUrl(const QString &fileName) override
    {
        baseUrlsAsked << fileName;
        return baseUrl;
    }
    void ShowHelpTopic(const QString &topic, QWidget *) override { helpTopics << topic; }
    QString OpenDataFile() override { return dataFile; }
    QString OpenFileWithFilter(const QString &filter) override
    {
        filters << filter;
        return filteredFile;
    }
    QString SelectImage() override { return image; }
    QString PickColor() override { return colour; }
    QString RunStyleAssistant(int mode) override
    {
        styleMode = mode;
        return style;
    }
    QString ImportStyleSheet() override { return styleSheetAddress; }
    std::optional<ScriptImport> ImportScript() override { return script; }
    bool ProjectOpen() const override { return projectOpen; }
    QString AddHtmlFile(const QString &source, bool openCopy) override
    {
        // openCopy is kept in the same string as a " (open)" suffix, so one list holds both.
        addedHtml << source + (openCopy ? QStringLiteral(" (open)") : QString());
        return addedHtmlAddress;
    }

private:
    QString answer(FileDialogKind kind, QStringList &answers, const QString &fixed)
    {
        promptKinds << kind;
        // Queued answers are used up from the front: with openAnswers {"a", "b"} and openFile "c",
        // three open prompts return "a", "b", then "c".
        return answers.isEmpty() ? fixed : answers.takeFirst();
    }
};

} // namespace qv::testing
