#pragma once
// The editor's profile: the values of the editor settings file, the three
// master highlighting parsers P1 (HTML with embedded CSS and script), P2
// (script) and P3 (CSS), and the code templates of the three kinds. The
// start-up owns it and hands it to the main window; an opened document is
// coloured by the master parser of its kind, so a change of a master's styles
// shows in every document of that kind.
//
// Filled from the file in one line:
//     profile.setSettings(file.load(profile.settings()).Settings);
#include "platform/sharedtypes.h"
#include "settings/codetemplatefile.h"
#include "settings/codetemplatestore.h"
#include "settings/editorsettingsfile.h"

#include <array>
#include <memory>

namespace qv {

namespace highlight {
class TEasyEditorParser;
}

class EditorProfile
{
public:
    // The default settings, the built-in rules and styles, no templates.
    EditorProfile();
    ~EditorProfile();
    EditorProfile(const EditorProfile &) = delete;
    EditorProfile &operator=(const EditorProfile &) = delete;

    const EditorSettings &settings() const { return m_settings; }
    // Puts settings in force: the shared editor settings and the styles of
    // the three masters follow.
    void setSettings(const EditorSettings &settings);

    // The master of a kind; documents bind to it, so it is handed out for
    // binding, not for changing (its styles change through setSettings).
    highlight::TEasyEditorParser *masterParser(DocumentKind kind) const;

    const CodeTemplates &templates(DocumentKind kind) const;
    void setTemplates(DocumentKind kind, const CodeTemplates &templates);
    // Reads html.tpl, script.tpl and css.tpl of dataFolder; a kind whose file
    // is missing or cannot be read has no templates.
    void loadTemplates(const QString &dataFolder);
    // After the editor settings were saved: each file that exists is read
    // again; a kind whose file is missing keeps what it had.
    void reloadTemplates(const QString &dataFolder);
    // The files' bytes as last read (a template file that is not in the text
    // form is told when the pop-up reads it).
    const CodeTemplateStore &templateStore() const { return m_templateStore; }

private:
    EditorSettings m_settings;
    std::array<std::unique_ptr<highlight::TEasyEditorParser>, kEditorStyleKinds> m_masters;
    std::array<CodeTemplates, kEditorStyleKinds> m_templates;
    CodeTemplateStore m_templateStore;

    // The templates of every kind from the store's bytes.
    void readTemplateStore();
};

} // namespace qv
