#pragma once
// Stand-ins for what the assistants ask of others: the main window (its
// assistant role) and the file services, recording what they were asked.
#include "assistants/assistantfiles.h"
#include "assistants/assistanthost.h"

#include <QStringList>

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

    QWidget *dialogParent() override { return parent; }
    int IndentColumn() override { return indentColumn; }
    QString IndentString() override { return QString(caretColumn, QLatin1Char(' ')); }
    int BlockIndentSize() override { return blockIndent; }
    bool UseWrappedOutput() override { return wrapped; }
    bool UseXhtmlEnds() override { return xhtml; }
    void InsertAtSelection(const QString &text) override { inserted << text; }
    bool OpenDocument(const QString &fileName) override
    {
        opened << fileName;
        return true;
    }
};

class FakeAssistantFiles : public assistants::AssistantFiles
{
public:
    QStringList helpTopics;
    // Answers of the open and save prompts, taken in order; "" once used up.
    QStringList openAnswers;
    QStringList saveAnswers;
    QList<FileDialogKind> promptKinds;
    QString image;
    QString styleSheetAddress;
    std::optional<ScriptImport> script;
    QString colour;
    QString style;
    int styleMode = -1;
    // What the open prompt, the data-file picker and the image picker answer.
    QString openedFile;
    QString dataFile;

    // A fixed answer of the open prompt once openAnswers is used up.
    QString PromptOpenFile(FileDialogKind kind) override
    {
        if (openAnswers.isEmpty() && !openedFile.isEmpty()) {
            promptKinds << kind;
            return openedFile;
        }
        return answer(kind, openAnswers);
    }
    QString PromptSaveFile(FileDialogKind kind) override { return answer(kind, saveAnswers); }
    // Relative to "/site/" when the path lies under it.
    QString RelativeUrl(const QString &fullPath) override
    {
        return fullPath.startsWith(QLatin1String("/site/")) ? fullPath.mid(6) : fullPath;
    }
    QString BaseUrl(const QString &) override { return QString(); }
    void ShowHelpTopic(const QString &topic, QWidget *) override { helpTopics << topic; }
    QString OpenDataFile() override { return dataFile; }
    QString OpenFileWithFilter(const QString &) override { return QString(); }
    QString SelectImage() override { return image; }
    QString PickColor() override { return colour; }
    QString RunStyleAssistant(int mode) override
    {
        styleMode = mode;
        return style;
    }
    QString ImportStyleSheet() override { return styleSheetAddress; }
    std::optional<ScriptImport> ImportScript() override { return script; }
    bool ProjectOpen() const override { return false; }
    QString AddHtmlFile(const QString &, bool) override { return QString(); }

private:
    QString answer(FileDialogKind kind, QStringList &answers)
    {
        promptKinds << kind;
        return answers.isEmpty() ? QString() : answers.takeFirst();
    }
};

} // namespace qv::testing
