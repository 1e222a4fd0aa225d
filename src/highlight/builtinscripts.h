#pragma once
// The three rule scripts built into the program and their default styles:
// P1 colours HTML with embedded CSS and script, P2 script files, P3 CSS files.
// All three use the colour mapping cmDefault.
#include "easyeditorparser.h"

#include <memory>
#include <string>
#include <vector>

namespace qv::highlight {

enum class TEasyScriptKind { Html = 0, Script = 1, Css = 2 };

// The rule script lines.
const std::vector<std::string> &HtmlRules();
const std::vector<std::string> &ScriptRules();
const std::vector<std::string> &CssRules();
const std::vector<std::string> &BuiltinRules(TEasyScriptKind kind);

// The default styles (one per token, no special colour styles), as a
// collection without owner.
std::unique_ptr<TEasyParserStyles> BuiltinStyles(TEasyScriptKind kind);

// A master parser: the script compiled, then the default styles.
std::unique_ptr<TEasyEditorParser> CreateBuiltinParser(TEasyScriptKind kind);
inline std::unique_ptr<TEasyEditorParser> CreateHtmlParser() { return CreateBuiltinParser(TEasyScriptKind::Html); }
inline std::unique_ptr<TEasyEditorParser> CreateScriptParser() { return CreateBuiltinParser(TEasyScriptKind::Script); }
inline std::unique_ptr<TEasyEditorParser> CreateCssParser() { return CreateBuiltinParser(TEasyScriptKind::Css); }

// The number of rule lines in a built-in script (lines of kind rsRule that
// carry an expression), for checking that none is dropped.
int BuiltinRuleLineCount(TEasyScriptKind kind);

} // namespace qv::highlight
