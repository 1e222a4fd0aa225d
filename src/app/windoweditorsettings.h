#pragma once
// The main window's side of the editor settings: the settings file
// Data/editor.dlb, kept for the window's life, and the template editor
// EasyMdi, whose word wrap and line numbers every document editor copies.
//
// LoadEditorSettings puts the file in force: the profile (the shared
// settings and the styles of the master parsers) and EasyMdi's display.
// SaveEditorSettings writes what is in force and then brings every open
// document up to date, whether or not the write worked: a file that cannot
// be written is told once per run of failures and never stops the caller
// (closing all documents, the exit, opening a project). ResetEditorSettings
// erases the file's sections and loads it again, so every option returns to
// its default and the styles stay as they are.
#include "settings/editorsettingsfile.h"
#include "settings/frmoptions.h"

#include <QString>

class QWidget;

namespace qv {

class DocumentTabs;
class EditorProfile;
class TEasyEdit;
class TFileMgr;

class WindowEditorSettings
{
public:
    // files: the Data folder (samples, code templates) and the help pages;
    // window: the owner of the messages and of the options dialog.
    WindowEditorSettings(EditorSettingsFile file, EditorProfile &profile, TEasyEdit &templateEditor,
                         DocumentTabs &documents, TFileMgr &files, QWidget *window);

    void LoadEditorSettings();
    void SaveEditorSettings();
    void ResetEditorSettings();

    // What the last load could not read, for the user; empty when nothing.
    QString readNotice() const { return m_readNotice; }

    // EasyMdi's word wrap and line numbers; applying them also gives EasyMdi
    // the shared settings again.
    EditorDisplay templateDisplay() const;
    void applyDisplay(const EditorDisplay &display);

    // "Editor Options": the dialog for the kind of the current document,
    // shown modally; the settings are saved once it has closed.
    void ActionEditorOptionsExecute();
    // The dialog's setup over the settings in force and the three operations.
    EditorOptionsSetup optionsSetup();

    const EditorSettingsFile &file() const { return m_file; }

private:
    EditorMasterParsers masters() const;
    EditorSettings inForce() const;
    void bringDocumentsUpToDate();

    EditorSettingsFile m_file;
    EditorProfile &m_profile;
    TEasyEdit &m_templateEditor;
    DocumentTabs &m_documents;
    TFileMgr &m_files;
    QWidget *m_window;
    // EasyMdi draws no line numbers of its own to ask: the flag is kept here.
    QString m_readNotice;
};

} // namespace qv
