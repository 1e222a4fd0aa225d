/*
 * Moves editor settings between the settings file, the profile, the template editor and the open
 * documents. Loading reads the file over what is in force and pushes the result into the profile
 * and the template editor. Saving writes what is in force, then copies the template editor's
 * display and the shared settings into each document editor. optionsSetup gives the options dialog
 * the same save and reset paths as callbacks.
 */
#include "app/windoweditorsettings.h"

#include "app/documenttabs.h"
#include "app/filemod.h"
#include "editor/easyedit.h"
#include "editor/easyeditsettings.h"
#include "text/easyeditsource.h"
#include "projects/tfilemgr.h"
#include "settings/editorprofile.h"
#include "settings/editorsettingsreport.h"

namespace qv {

WindowEditorSettings::WindowEditorSettings(EditorSettingsFile file, EditorProfile &profile, TEasyEdit &templateEditor,
                                           DocumentTabs &documents, TFileMgr &files, QWidget *window)
    : m_file(std::move(file)), m_profile(profile), m_templateEditor(templateEditor), m_documents(documents),
      m_files(files), m_window(window)
{
}

EditorMasterParsers WindowEditorSettings::masters() const
{
    return {m_profile.masterParser(DocumentKind::Html), m_profile.masterParser(DocumentKind::Script),
            m_profile.masterParser(DocumentKind::Css)};
}

EditorSettings WindowEditorSettings::inForce() const
{
    // What is in force is built fresh on each call from three sources: the shared EasyEditSettings
    // instance, the template editor's display flags and the profile's three master parsers.
    return editorSettingsInForce(EasyEditSettings(), templateDisplay(), masters());
}

EditorDisplay WindowEditorSettings::templateDisplay() const
{
    return {m_templateEditor.wordWrap(), m_templateEditor.lineNumbersVisible(),
            m_templateEditor.lineNumbersOnGutter()};
}

void WindowEditorSettings::applyDisplay(const EditorDisplay &display)
{
    m_templateEditor.setWordWrap(display.WordWrap);
    m_templateEditor.setLineNumbersVisible(display.VisibleLines);
    m_templateEditor.setLineNumbersOnGutter(display.GutterLines);
    EasyEditSettings().applyTo(&m_templateEditor);
}

void WindowEditorSettings::LoadEditorSettings()
{
    // What is in force stands for a style section that is missing and for a
    // style line that cannot be read: after a reset, the styles stay.
    const EditorSettingsRead read = m_file.load(inForce());
    m_readNotice = editorSettingsReadNotice(read);
    m_profile.setSettings(read.Settings);
    m_templateEditor.setUseGlobalSettings(true);
    m_templateEditor.setWantTabs(true);
    // The display comes from what was read, not from the template editor, so the flags the file
    // held replace the editor's current ones.
    applyDisplay(read.Settings.display());
}

void WindowEditorSettings::SaveEditorSettings()
{
    reportEditorSettingsWrite(m_file.save(inForce()), m_window);
    // The settings are in force whether or not the file took them.
    bringDocumentsUpToDate();
    // Code templates are reloaded only while at least one document is open; with none open this
    // step is skipped.
    if (m_documents.DocumentCount() > 0)
        m_profile.reloadTemplates(m_files.DataDir());
}

void WindowEditorSettings::bringDocumentsUpToDate()
{
    for (int i = 0; i < m_documents.DocumentCount(); ++i) {
        TFileMod *module = m_documents.DocumentAt(i);
        if (!module)
            continue;
        TEasyEdit *editor = module->DocEditor();
        EasyEditSettings().applyTo(editor);
        // Every document copies the template editor's flags, so the template editor is the single
        // source of word wrap and line numbers; an empty module slot is skipped above.
        editor->setWordWrap(m_templateEditor.wordWrap());
        editor->setLineNumbersVisible(m_templateEditor.lineNumbersVisible());
        editor->setLineNumbersOnGutter(m_templateEditor.lineNumbersOnGutter());
        // An opened document shows its master itself; the module's own
        // parser (an untitled document's) takes a copy.
        module->CopyParserFrom(m_profile.masterParser(documentKindOf(module->Src()->fileName())));
        // The repaint comes last, after both the settings and the parser copy have changed.
        editor->viewport()->update();
    }
}

void WindowEditorSettings::ResetEditorSettings()
{
    // The reload runs even when the reset could not be written, so the in-force settings are
    // rebuilt from whatever the file now holds.
    reportEditorSettingsWrite(m_file.reset(), m_window);
    LoadEditorSettings();
}

EditorOptionsSetup WindowEditorSettings::optionsSetup()
{
    EditorOptionsSetup setup;
    setup.Shared = &EasyEditSettings();
    setup.Display = templateDisplay();
    setup.Masters = masters();
    setup.DataFolder = m_files.DataDir();
    // The callbacks capture this, so the setup must not be used after this object is destroyed.
    setup.ApplyDisplay = [this](const EditorDisplay &display) { applyDisplay(display); };
    setup.SaveSettings = [this] { SaveEditorSettings(); };
    setup.ResetSettings = [this] { ResetEditorSettings(); };
    setup.ShowHelpTopic = [this](const QString &topic, QWidget *caller) { m_files.ShowHelpTopic(topic, caller); };
    return setup;
}

void WindowEditorSettings::ActionEditorOptionsExecute()
{
    runEditorOptions(optionsSetup(), int(documentKindOf(m_documents.CurrentDocumentName())), m_window);
}

} // namespace qv
