/*
 * Builds the three built-in highlighting scripts as lists of text lines, makes their default style
 * sets, and joins the two into a parser. ScriptBuilder appends lines in call order: a language
 * header, the State= and Token= lists, the delimiter line, then groups of rules, each opened by a
 * // comment line. The order of the calls is therefore the order of the rules in the script. Each
 * script is built once, on first request, and kept in a function-local static; styles are made
 * afresh on each call. BuiltinRuleLineCount parses the lines back to count the rules that carry an
 * expression.
 */
#include "builtinscripts.h"

#include <initializer_list>

namespace qv::highlight {

namespace {

// Written as one line of every script, right after its states and tokens.
const char *const kDelimiters = "Delimiters=;.,:'\"{}[]()?!@#$%^&*-+=|\\/";

// reservedWords turns each word into its own quoted rule with token tresword. The list holds 35
// words, so it adds 35 rules plus one comment line per state it is used in.
const char *const kReservedWords[] = {
    "break", "case",   "catch",  "class",  "const", "continue", "debugger", "default", "delete",
    "do",    "else",   "enum",   "export", "extends", "false",  "finally",  "for",     "function",
    "if",    "import", "in",     "new",    "null",  "return",   "super",    "switch",  "this",
    "throw", "true",   "try",    "typeof", "var",   "void",     "while",    "with"};

// The identifier expression shared by script, style and CSS states; the token it gets differs by
// state: tjtext, tcsstext, tcssValue or tnone.
const char *const kIdent = "[a-z_A-Z][a-z_A-Z0-9]*";
// Used by the three attribute-value states, after their own run rules.
const char *const kAttributeWord = "[^\\>^\\'^\\\"^\\0-9^#32^\\=][^\\>^\\'^\\\"^#32^\\=\\;]*";

// Collects script lines in the order its helpers are called. Each helper writes a comment line and
// then the rules of one group for the state it is given.
class ScriptBuilder
{
public:
    // The finished script, returned by value by each build function.
    std::vector<std::string> lines;

    void line(std::string text) { lines.push_back(std::move(text)); }
    // Comment lines carry a "// " prefix, the same form as the language header lines.
    void comment(const std::string &text) { line("// " + text); }
    // One State= line per name, in the order given; st_Default comes first in all three scripts.
    void states(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            line(std::string("State=") + n);
    }
    // One Token= line per name, in order. In each script this order matches the style order in
    // BuiltinStyles, one style per token: the seventh CSS token, tcssword, pairs with "Style
    // Symbols".
    void tokens(std::initializer_list<const char *> names)
    {
        for (const char *n : names)
            line(std::string("Token=") + n);
    }
    // One rule line: state, expression, next state, token.
    void rule(const std::string &state, const std::string &expression, const std::string &next,
              const std::string &token)
    {
        // Fields are joined by single blanks, so rule("st_Default", "<", "st_HtmlTag", "thtmltag")
        // writes "st_Default < st_HtmlTag thtmltag". Blanks inside expressions are written as #32
        // throughout.
        line(state + " " + expression + " " + next + " " + token);
    }

    // Five rules, all staying in state s. The first three give the integer token ti and the last
    // two give the float token tf; the CSS script passes tnone for both.
    void numbers(const std::string &s, const std::string &ti, const std::string &tf)
    {
        comment("numbers");
        rule(s, "[0-9][0-9]*", s, ti);
        rule(s, "0x[0-9A-F]+", s, ti);
        rule(s, "0X[0-9A-F]+", s, ti);
        rule(s, "[1-9][0-9]*\\.[0-9]*", s, tf);
        rule(s, "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", s, tf);
    }
    // Like numbers, but with fixed tinteger and tfloat tokens, and a # form in place of the 0x
    // forms.
    void tagNumbers(const std::string &s)
    {
        comment("tag numbers");
        rule(s, "[0-9][0-9]*", s, "tinteger");
        rule(s, "\\#[0-9A-F]+", s, "tinteger");
        rule(s, "[1-9][0-9]*\\.[0-9]*", s, "tfloat");
        rule(s, "[1-9][0-9]*{\\.[0-9]+}|e{[\\+\\-]}|[0-9]+", s, "tfloat");
    }
    // Each word is wrapped in apostrophes and keeps the state unchanged.
    void reservedWords(const std::string &s)
    {
        comment("reswords");
        for (const char *w : kReservedWords)
            rule(s, std::string("'") + w + "'", s, "tresword");
    }
    // q is the quote as written in an expression: "\\'" or "\\\"".
    void stringBody(const std::string &q, const std::string &inner, const std::string &outer, const std::string &t)
    {
        // Six rules in state inner: a run without the quote, the closing quote back to outer, a
        // doubled quote and two backslash forms staying inside, and a $ rule also going back to
        // outer.
        comment("string");
        rule(inner, "[^" + q + "]*", inner, t);
        rule(inner, q, outer, t);
        rule(inner, q + q, inner, t);
        rule(inner, "\\\\", inner, t);
        rule(inner, "\\\\" + q, inner, t);
        rule(inner, "$", outer, t);
    }
    // Strings opened by an apostrophe; quoteString below is the same for double quotes.
    void apostropheString(const std::string &inner, const std::string &outer, const std::string &t)
    {
        stringBody("\\'", inner, outer, t);
    }
    void quoteString(const std::string &inner, const std::string &outer, const std::string &t)
    {
        stringBody("\\\"", inner, outer, t);
    }
    void htmlComment(const std::string &s, const std::string &back)
    {
        // Everything but '-' stays in the comment; only "-->" goes back.
        comment("comment");
        rule(s, "[^\\-]*", s, "tcomment");
        rule(s, "-->", back, "tcomment");
    }
    void blockComment(const std::string &s, const std::string &back)
    {
        comment("block comment");
        rule(s, "[^\\*]*", s, "tcomment");
        rule(s, "\\*[^/]", s, "tcomment");
        rule(s, "[\\*]*/", back, "tcomment");
    }
    // The CSS selector part shared by the style element and style sheets.
    void cssSymbols(const std::string &s, const std::string &valueState)
    {
        // Every symbol rule stays in s except the colon, which moves to valueState. There values
        // run until that state's semicolon rule leads back.
        comment("symbols");
        rule(s, "\\{", s, "tcssword");
        rule(s, "\\}", s, "tcssword");
        rule(s, "$", s, "tcssword");
        rule(s, "\\.", s, "tcssword");
        rule(s, "\\.", s, "tcssword");
        rule(s, "$", s, "tcssword");
        rule(s, "\\:", valueState, "tcssword");
        rule(s, "$", s, "tcssword");
        rule(s, "#35", s, "tcssword");
    }
};

// st_Default opens four parts: "<" leads to tags, "<!--" to a comment, "<style" to st_Css and
// "<script" to st_Script. st_HtmlTag, st_Comment, st_Css and st_Script reach st_Default again only
// through ">", "-->", "</style>" and "</script>".
std::vector<std::string> buildHtmlRules()
{
    ScriptBuilder b;
    // The first header line names the language of the script.
    b.line("//Language: HTML,Scripting and CSS");
    b.line("// Quorvane's rules for HTML pages with embedded style sheets and scripts");
    b.states({"st_Default", "st_Comment", "st_HtmlTag", "st_Attribute", "st_AttString", "st_AttStrings", "st_Css",
              "st_CssString", "st_CssStrings", "st_CssValue", "st_Script", "st_JsString", "st_JsStrings",
              "st_jsComment1", "st_jsComment2"});
    b.tokens({"tnone", "turl", "thtmltag", "thtmlatt", "tcomment", "tinteger", "tfloat", "tcssValue", "tcssword",
              "tcsstext", "tresword", "tjtext", "tjstring"});
    b.line(kDelimiters);

    b.comment("white space");
    b.rule("st_Default", "#32*", "st_Default", "tnone");
    b.comment("tags");
    b.rule("st_Default", "<", "st_HtmlTag", "thtmltag");
    b.rule("st_Default", "<\\!--", "st_Comment", "tcomment");
    b.rule("st_Default", "<style", "st_Css", "tcssword");
    b.rule("st_Default", "<script", "st_Script", "tresword");

    b.htmlComment("st_Comment", "st_Default");

    b.tagNumbers("st_HtmlTag");
    b.comment("tag");
    // A lone "=" enters the unquoted st_Attribute, while "='" and "=\"" go straight into the
    // quoted states, marking the quote as thtmlatt.
    b.rule("st_HtmlTag", "\\=", "st_Attribute", "thtmlatt");
    b.rule("st_HtmlTag", "\\=\\'", "st_AttString", "thtmlatt");
    b.rule("st_HtmlTag", "\\=\\\"", "st_AttStrings", "thtmlatt");
    b.rule("st_HtmlTag", "[^\\>^\\'^\\\"^\\0-9^#32^\\=][^\\>^\\'^\\\"^#32^\\=]*", "st_HtmlTag", "thtmltag");
    b.rule("st_HtmlTag", ">", "st_Default", "thtmltag");

    b.comment("attribute value");
    b.rule("st_Attribute", "[^\\=]*", "st_Attribute", "thtmlatt");
    b.rule("st_Attribute", kAttributeWord, "st_Attribute", "thtmlatt");
    b.rule("st_Attribute", "#32", "st_Attribute", "thtmlatt");
    // An unquoted value still switches to a quoted state when a quote appears.
    b.rule("st_Attribute", "\\\"", "st_AttStrings", "thtmlatt");
    b.rule("st_Attribute", "\\'", "st_AttString", "thtmlatt");

    b.comment("attribute value in apostrophes");
    b.rule("st_AttString", "[^\\=\\']*", "st_AttString", "thtmlatt");
    b.rule("st_AttString", "\\=", "st_AttString", "thtmlatt");
    b.rule("st_AttString", kAttributeWord, "st_AttString", "thtmlatt");
    // Only the matching apostrophe returns to st_HtmlTag; a double quote inside stays as value
    // text. st_AttStrings mirrors this.
    b.rule("st_AttString", "\\'", "st_HtmlTag", "thtmlatt");
    b.rule("st_AttString", "\\\"", "st_AttString", "thtmlatt");

    b.comment("attribute value in double quotes");
    b.rule("st_AttStrings", "[^\\=\\\"]*", "st_AttStrings", "thtmlatt");
    b.rule("st_AttStrings", "\\=", "st_AttStrings", "thtmlatt");
    b.rule("st_AttStrings", kAttributeWord, "st_AttStrings", "thtmlatt");
    b.rule("st_AttStrings", "\\\"", "st_HtmlTag", "thtmlatt");
    b.rule("st_AttStrings", "\\'", "st_AttStrings", "thtmlatt");

    b.comment("style element");
    // Listed first among the st_Css rules, ahead of the symbol and word rules.
    b.rule("st_Css", "</style>", "st_Default", "tcssword");
    b.cssSymbols("st_Css", "st_CssValue");
    b.comment("words");
    b.rule("st_Css", kIdent, "st_Css", "tcsstext");
    // Numbers in the style element take tcsstext for both kinds, like its words.
    b.numbers("st_Css", "tcsstext", "tcsstext");
    b.comment("strings");
    b.rule("st_Css", "\\\"", "st_CssStrings", "tcsstext");
    b.rule("st_Css", "\\'", "st_CssString", "tcsstext");

    b.comment("style values");
    // The semicolon ends a value and returns to st_Css, closing the move made by the colon rule in
    // cssSymbols.
    b.rule("st_CssValue", "\\;", "st_Css", "tcssword");
    b.rule("st_CssValue", "#35", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", kIdent, "st_CssValue", "tcssValue");
    b.numbers("st_CssValue", "tcssValue", "tcssValue");

    b.quoteString("st_CssStrings", "st_Css", "tcsstext");
    b.apostropheString("st_CssString", "st_Css", "tcsstext");

    b.comment("script element");
    b.rule("st_Script", "</script>", "st_Default", "tresword");
    // Reserved words come before the general identifier rule, here and in script files.
    b.reservedWords("st_Script");
    b.comment("identifiers");
    b.rule("st_Script", kIdent, "st_Script", "tjtext");
    // Unlike in the style element, script numbers keep separate tinteger and tfloat tokens.
    b.numbers("st_Script", "tinteger", "tfloat");
    b.comment("strings and comments");
    b.rule("st_Script", "\\\"", "st_JsStrings", "tjstring");
    b.rule("st_Script", "\\'", "st_JsString", "tjstring");
    b.rule("st_Script", "//", "st_jsComment1", "tcomment");
    b.rule("st_Script", "/\\*", "st_jsComment2", "tcomment");

    b.quoteString("st_JsStrings", "st_Script", "tjstring");
    b.apostropheString("st_JsString", "st_Script", "tjstring");

    b.comment("line comment");
    // Both line-comment rules return to st_Script. The CSS script differs: its run stays in
    // st_Comment1 and only $ leaves.
    b.rule("st_jsComment1", "[#1-#255]*", "st_Script", "tcomment");
    b.rule("st_jsComment1", "$", "st_Script", "tcomment");
    b.blockComment("st_jsComment2", "st_Script");
    return b.lines;
}

// The script part of the HTML rules, with st_Default in the role of st_Script and no tag or style
// states. Identifiers get tnone here rather than tjtext.
std::vector<std::string> buildScriptRules()
{
    ScriptBuilder b;
    b.line("//Language: Scripting");
    b.line("// Quorvane's rules for script files");
    b.states({"st_Default", "st_Comment", "st_JsString", "st_JsStrings", "st_jsComment1", "st_jsComment2"});
    b.tokens({"tnone", "turl", "tcomment", "tinteger", "tfloat", "tresword", "tjstring"});
    b.line(kDelimiters);

    // Comes before the numbers rules, so st_Default carries both number groups.
    b.tagNumbers("st_Default");
    b.comment("white space");
    b.rule("st_Default", "#32*", "st_Default", "tnone");
    b.comment("comment opening");
    b.rule("st_Default", "<\\!--", "st_Comment", "tcomment");
    b.reservedWords("st_Default");
    b.comment("identifiers");
    b.rule("st_Default", kIdent, "st_Default", "tnone");
    b.numbers("st_Default", "tinteger", "tfloat");
    b.comment("strings and comments");
    b.rule("st_Default", "\\\"", "st_JsStrings", "tjstring");
    b.rule("st_Default", "\\'", "st_JsString", "tjstring");
    b.rule("st_Default", "//", "st_jsComment1", "tcomment");
    b.rule("st_Default", "/\\*", "st_jsComment2", "tcomment");

    b.htmlComment("st_Comment", "st_Default");
    b.quoteString("st_JsStrings", "st_Default", "tjstring");
    b.apostropheString("st_JsString", "st_Default", "tjstring");

    b.comment("line comment");
    b.rule("st_jsComment1", "[#1-#255]*", "st_Default", "tcomment");
    b.rule("st_jsComment1", "$", "st_Default", "tcomment");
    b.blockComment("st_jsComment2", "st_Default");
    return b.lines;
}

std::vector<std::string> buildCssRules()
{
    ScriptBuilder b;
    b.line("//Language: CSS");
    b.line("// Quorvane's rules for style sheets");
    b.states({"st_Default", "st_Comment", "st_CssString", "st_CssStrings", "st_CssValue", "st_Comment1",
              "st_Comment2"});
    b.tokens({"tnone", "turl", "tcomment", "tinteger", "tfloat", "tcssValue", "tcssword"});
    b.line(kDelimiters);

    b.comment("white space");
    b.rule("st_Default", "#32*", "st_Default", "tnone");
    b.comment("comment openings");
    b.rule("st_Default", "<\\!--", "st_Comment", "tcomment");
    b.rule("st_Default", "//", "st_Comment1", "tcomment");
    b.rule("st_Default", "/\\*", "st_Comment2", "tcomment");
    b.cssSymbols("st_Default", "st_CssValue");
    b.comment("words");
    b.rule("st_Default", kIdent, "st_Default", "tnone");
    b.numbers("st_Default", "tnone", "tnone");
    b.comment("strings");
    b.rule("st_Default", "\\\"", "st_CssStrings", "tnone");
    b.rule("st_Default", "\\'", "st_CssString", "tnone");

    b.htmlComment("st_Comment", "st_Default");

    b.comment("line comment");
    // The comment run keeps the state; only the $ rule ends it.
    b.rule("st_Comment1", "[#1-#255]*", "st_Comment1", "tcomment");
    b.rule("st_Comment1", "$", "st_Default", "tcomment");
    b.blockComment("st_Comment2", "st_Default");

    b.comment("style values");
    // All value rules stay in st_CssValue except the semicolon rule, which returns to st_Default
    // with tcssword.
    b.rule("st_CssValue", ",", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\'", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\'\\'", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\\", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\\\\'", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\"", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\"\\\"", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\\", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\\\\\\"", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "[0-9#32\\=#45]*", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", "\\;", "st_Default", "tcssword");
    b.rule("st_CssValue", "#35", "st_CssValue", "tcssValue");
    b.rule("st_CssValue", kIdent, "st_CssValue", "tcssValue");
    b.numbers("st_CssValue", "tcssValue", "tcssValue");

    // CSS strings use tnone, the default token, rather than a string token of their own.
    b.quoteString("st_CssStrings", "st_Default", "tnone");
    b.apostropheString("st_CssString", "st_Default", "tnone");
    return b.lines;
}

// One style as given to makeStyles: name, font colour, font style and description.
struct StyleDef
{
    const char *Name;
    TColor FontColor;
    TFontStyles FontStyle;
    const char *Description;
};

// Adds one style per entry in the given order, so the collection's order is the list's order. The
// collection belongs to the caller through the returned pointer.
std::unique_ptr<TEasyParserStyles> makeStyles(std::initializer_list<StyleDef> defs)
{
    auto styles = std::make_unique<TEasyParserStyles>();
    for (const StyleDef &d : defs) {
        TEasyParserStyle *s = styles->Add();
        s->SetName(d.Name);
        s->SetFontColor(d.FontColor);
        s->SetFontStyle(d.FontStyle);
        // The background is not in StyleDef; every style gets clWindow.
        s->SetColor(clWindow);
        s->SetDescription(d.Description);
    }
    return styles;
}

} // namespace

// A function-local static is initialised once, on the first call, and the returned reference stays
// valid for the rest of the program. ScriptRules and CssRules work the same way.
const std::vector<std::string> &HtmlRules()
{
    static const std::vector<std::string> rules = buildHtmlRules();
    return rules;
}

const std::vector<std::string> &ScriptRules()
{
    static const std::vector<std::string> rules = buildScriptRules();
    return rules;
}

const std::vector<std::string> &CssRules()
{
    static const std::vector<std::string> rules = buildCssRules();
    return rules;
}

// Script and Css get their own rules; Html and any other value fall to the HTML rules.
const std::vector<std::string> &BuiltinRules(TEasyScriptKind kind)
{
    switch (kind) {
    case TEasyScriptKind::Script: return ScriptRules();
    case TEasyScriptKind::Css: return CssRules();
    case TEasyScriptKind::Html:
    default: return HtmlRules();
    }
}

// Makes a new collection on each call. HTML styles are named after their tokens and carry short
// descriptions; the other two use display names and empty descriptions.
std::unique_ptr<TEasyParserStyles> BuiltinStyles(TEasyScriptKind kind)
{
    switch (kind) {
    case TEasyScriptKind::Script:
        return makeStyles({
            {"Default", clBlack, 0, ""},
            {"URL's", clBlue, fsUnderline, ""},
            {"Comments", clNavy, fsItalic, ""},
            {"Integers", clBlack, 0, ""},
            {"Floats", clBlack, 0, ""},
            {"Reserved Words", clBlack, fsBold, ""},
            {"Literal Strings", clGray, 0, ""},
        });
    case TEasyScriptKind::Css:
        return makeStyles({
            {"Default", clMaroon, 0, ""},
            {"URL's", clBlue, fsUnderline, ""},
            {"Comments", clNavy, fsItalic, ""},
            {"Integers", clBlack, 0, ""},
            {"Floats", clBlack, 0, ""},
            {"Style Values", clNavy, 0, ""},
            {"Style Symbols", clMaroon, fsBold, ""},
        });
    case TEasyScriptKind::Html:
    default:
        return makeStyles({
            {"tnone", clBlack, 0, "None"},
            {"turl", clBlue, fsUnderline, "URL"},
            {"thtmltag", clWindowText, 0, ""},
            {"thtmlatt", clWindowText, 0, ""},
            {"tcomment", clNavy, fsItalic, "Comment"},
            {"tinteger", clBlack, 0, "Integer"},
            {"tfloat", clBlack, 0, "Float"},
            {"tcssValue", clWindowText, 0, ""},
            {"tcssword", clWindowText, 0, ""},
            {"tcsstext", clWindowText, 0, ""},
            {"tresword", clBlack, fsBold, "Resword"},
            {"tjtext", clWindowText, 0, ""},
            {"tjstring", clWindowText, 0, ""},
        });
    }
}

// Rules are set before styles. The style collection made for SetStyles is a temporary that is
// destroyed when that statement ends.
std::unique_ptr<TEasyEditorParser> CreateBuiltinParser(TEasyScriptKind kind)
{
    auto parser = std::make_unique<TEasyEditorParser>();
    parser->SetRules(BuiltinRules(kind));
    parser->SetStyles(*BuiltinStyles(kind));
    return parser;
}

// Runs every non-empty line through a fresh TEasyParser. It counts only the lines it reports as
// rsRule with a non-empty value; the other out-values are ignored.
int BuiltinRuleLineCount(TEasyScriptKind kind)
{
    TEasyParser probe;
    int count = 0;
    int state, token, next;
    bool cs;
    std::string value;
    for (const std::string &line : BuiltinRules(kind)) {
        // The builders write no empty lines; this skip only guards the parse.
        if (line.empty())
            continue;
        if (probe.ParseRule(line, state, cs, value, token, next) == TEasyRuleState::rsRule && !value.empty())
            ++count;
    }
    return count;
}

} // namespace qv::highlight
