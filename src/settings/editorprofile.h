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

private:
    EditorSettings m_settings;
    std::array<std::unique_ptr<highlight::TEasyEditorParser>, kEditorStyleKinds> m_masters;
    std::array<CodeTemplates, kEditorStyleKinds> m_templates;
};

} // namespace qv
