/*
 * Holds the editor settings, one master parser and one parsed template list per kind, and a store
 * of the raw template bytes. slotOf maps each document kind to the same slot for masters and
 * templates. Loading templates first fills the store from the data folder, then parses every
 * kind's bytes into the lists. setSettings replaces the settings and restyles all three masters at
 * once.
 */
#include "settings/editorprofile.h"

#include "editor/easyeditsettings.h"
#include "highlight/builtinscripts.h"
#include "highlight/easyeditorparser.h"

namespace qv {

namespace {

std::size_t slotOf(DocumentKind kind)
{
    switch (kind) {
    case DocumentKind::Script:
        return std::size_t(TEasyScriptKind::Script);
    case DocumentKind::Css:
        return std::size_t(TEasyScriptKind::Css);
    case DocumentKind::Html:
        break;
    }
    // Html, and any value outside the listed cases, falls out of the switch to the HTML slot.
    return std::size_t(TEasyScriptKind::Html);
}

} // namespace

EditorProfile::EditorProfile() : m_settings(EditorSettings::defaults())
{
    for (TEasyScriptKind kind : {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css})
        m_masters[std::size_t(kind)] = highlight::CreateBuiltinParser(kind);
}

EditorProfile::~EditorProfile() = default;

void EditorProfile::setSettings(const EditorSettings &settings)
{
    m_settings = settings;
    // Each master receives the styles of its own kind from the new settings, after the shared
    // editor settings are applied.
    applyEditorSettings(settings, EasyEditSettings());
    for (TEasyScriptKind kind : {TEasyScriptKind::Html, TEasyScriptKind::Script, TEasyScriptKind::Css})
        setParserStyles(*m_masters[std::size_t(kind)], settings.styles(kind));
}

highlight::TEasyEditorParser *EditorProfile::masterParser(DocumentKind kind) const
{
    return m_masters[slotOf(kind)].get();
}

const CodeTemplates &EditorProfile::templates(DocumentKind kind) const
{
    return m_templates[slotOf(kind)];
}

void EditorProfile::setTemplates(DocumentKind kind, const CodeTemplates &templates)
{
    m_templates[slotOf(kind)] = templates;
}

void EditorProfile::loadTemplates(const QString &dataFolder)
{
    m_templateStore.load(dataFolder);
    readTemplateStore();
}

void EditorProfile::reloadTemplates(const QString &dataFolder)
{
    m_templateStore.reload(dataFolder);
    readTemplateStore();
}

void EditorProfile::readTemplateStore()
{
    for (DocumentKind kind : {DocumentKind::Html, DocumentKind::Css, DocumentKind::Script}) {
        CodeTemplates templates;
        // Bytes that fail to parse give an empty list, not a partial one. The error is dropped
        // here; the header's note has the pop-up report it when it reads the store.
        if (!m_templateStore.templates(kind, templates))
            templates.clear();
        setTemplates(kind, templates);
    }
}

} // namespace qv
