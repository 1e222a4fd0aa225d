/*
 * Each fake answers from public fields the test sets beforehand and records each call it gets in
 * counters, lists or fields the test reads afterwards; none of them shows a dialog or touches a
 * file. FakeProjectHost stands for the window, FakeImagePicker for the image dialog,
 * FakeAssistantDialogs for the colour, style, style-sheet and script dialogs.
 */
#pragma once
// Stand-ins for what the file services ask of others: the main window (its
// project role), the image dialog and the assistants' dialogs, recording what
// they were asked.
#include "projects/assistantdialogs.h"
#include "projects/imagepicker.h"
#include "projects/projecthost.h"

#include <QStringList>

namespace qv::testing {

class FakeProjectHost : public projects::ProjectHost
{
public:
    QString documentFolder;
    QStringList opened;
    QStringList closed;
    QStringList captions;
    int pageWizardRuns = 0;
    int actionUpdates = 0;
    int activeIndex = -1;
    QString openList;
    QString reopenedList;
    // Starts at -2, unlike activeIndex's -1, so a test can see that OpenDocumentsFromList ran even
    // when it was passed -1.
    int reopenedIndex = -2;
    bool globalXhtml = true;
    bool globalWrapped = true;

    QWidget *dialogParent() override { return nullptr; }
    QString CurrentDocumentFolder() override { return documentFolder; }
    // Always reports success and appends the name, so opening the same file twice lists it twice.
    bool OpenDocument(const QString &fileName) override
    {
        opened << fileName;
        return true;
    }
    void UpdateActionStates() override { ++actionUpdates; }
    bool GlobalXhtmlEnds() override { return globalXhtml; }
    bool GlobalWrapped() override { return globalWrapped; }
    int ActiveDocumentIndex() override { return activeIndex; }
    QString OpenDocumentList() override { return openList; }
    void OpenDocumentsFromList(const QString &list, int index) override
    {
        reopenedList = list;
        reopenedIndex = index;
    }
    void CloseDocumentByName(const QString &path) override { closed << path; }
    void SetCaption(const QString &caption) override { captions << caption; }
    void RunPageWizard() override { ++pageWizardRuns; }
};

struct FakeImagePicker : projects::ImagePicker
{
    bool answer = false;
    QString file;
    int width = 0;
    int height = 0;
    int runs = 0;
    QString initTitle;
    QString initFolder;
    QString startFolder; // the folder given before the last run

    void init(const QString &title, const QString &folder) override
    {
        initTitle = title;
        initFolder = folder;
    }
    bool execute() override
    {
        ++runs;
        // Copied when the dialog runs, so a later init() call changes initFolder but not the
        // folder this run started in.
        startFolder = initFolder;
        return answer;
    }
    QString fileName() override { return file; }
    // Fixed at 123 whatever file is chosen.
    int fileSize() override { return 123; }
    int pixWidth() override { return width; }
    int pixHeight() override { return height; }
};

struct FakeAssistantDialogs : projects::AssistantDialogs
{
    QString colour;
    QString style;
    // Stays -1 until RunStyleAssistant is called, then holds the last mode passed.
    int styleMode = -1;
    std::optional<QString> styleSheet;
    // Left empty, ImportStyleSheet and ImportScript return no value.
    std::optional<ScriptChoice> script;

    QString PickColor(QWidget *) override { return colour; }
    QString RunStyleAssistant(int mode, QWidget *) override
    {
        styleMode = mode;
        return style;
    }
    std::optional<QString> ImportStyleSheet(QWidget *) override { return styleSheet; }
    std::optional<ScriptChoice> ImportScript(QWidget *) override { return script; }
};

} // namespace qv::testing
