/*
 * Builds deterministic benchmark text from a small xorshift generator and five fixed lists of
 * words, class names, CSS declarations, script lines and tag names. Each generator seeds its own
 * Rng, by default with a fixed seed, and appends randomly picked fragments while the output is
 * shorter than the target. The output therefore ends on a whole unit (a page, a function or a
 * rule) and can pass the target by up to one unit. The lists are function-local statics, built on
 * first use and shared by reference with every generator.
 */
#pragma once
// Generators of realistic HTML pages, scripts and style sheets for the
// lexing benchmarks (header only, so the editor's benchmark can use the same
// corpus).
#include <cstdint>
#include <string>
#include <vector>

namespace qvbench {

// Xorshift generator over 64 bits: every result is the new state, so a given seed always yields
// the same sequence.
class Rng
{
public:
    // A zero seed is swapped for a fixed nonzero constant because a zero state stays zero under
    // every shift and xor, which would make next() return 0 forever.
    explicit Rng(std::uint64_t seed) : s(seed ? seed : 0x9E3779B97F4A7C15ull) {}
    std::uint64_t next()
    {
        // The three xor-shifts (13 left, 7 right, 17 left) must run in this order; they update the
        // state in place, and next() returns the updated state.
        s ^= s << 13;
        s ^= s >> 7;
        s ^= s << 17;
        return s;
    }
    // Reduces next() modulo n, giving 0..n-1; for example, below(12) gives 0..11. n must be
    // positive, since n of 0 divides by zero.
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }
    // True for `percent` of the 100 possible values of below(100): chance(15) is true when the
    // draw is 0..14, chance(0) is never true, and 100 or more is always true.
    bool chance(int percent) { return below(100) < percent; }
    // Returns a reference into v, and v must not be empty because below(0) would divide by zero.
    // The lists passed in are statics, so the reference outlives the call.
    template <typename T>
    const T &pick(const std::vector<T> &v) { return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))]; }

private:
    // Whole generator state. It is nonzero from construction on, and xorshift keeps a nonzero
    // state nonzero.
    std::uint64_t s;
};

inline const std::vector<std::string> &corpusWords()
{
    // Besides plain words, the list holds multi-byte UTF-8 sequences, HTML entities and numbers,
    // so sentences carry non-ASCII text and '&' for the lexers to handle.
    static const std::vector<std::string> list = {
        "lorem", "ipsum", "dolor", "sit", "amet", "consectetur", "adipiscing", "elit", "sed", "do", "eiusmod",
        "tempor", "incididunt", "labore", "magna", "aliqua", "enim", "minim", "veniam", "quis", "nostrud",
        "exercitation", "ullamco", "laboris", "nisi", "aliquip", "commodo", "consequat", "duis", "aute", "irure",
        "reprehenderit", "voluptate", "velit", "esse", "cillum", "fugiat", "nulla", "pariatur", "excepteur",
        "sint", "occaecat", "cupidatat", "proident", "sunt", "culpa", "officia", "deserunt", "mollit", "anim",
        "caf\xc3\xa9", "na\xc3\xafve", "r\xc3\xa9sum\xc3\xa9", "\xe2\x80\x9cquoted\xe2\x80\x9d", "\xe2\x80\x94",
        "&amp;", "&nbsp;", "&copy;", "2024", "3.5", "100%"};
    return list;
}

inline const std::vector<std::string> &corpusClasses()
{
    static const std::vector<std::string> list = {"nav", "menu", "item", "active", "header", "footer", "content",
                                              "sidebar", "btn", "btn-primary", "card", "card-body", "row", "col-md-6",
                                              "hidden", "clearfix", "title", "lead", "note", "warning"};
    return list;
}

inline const std::vector<std::string> &corpusCssProperties()
{
    static const std::vector<std::string> list = {
        "margin: 0 auto", "padding: 4px 8px", "color: #333", "color: #FF00FF", "background: #fff url('img/bg.png') repeat-x",
        "font: 12px/1.5 \"Helvetica Neue\", Arial, sans-serif", "border: 1px solid #ccc", "display: none",
        "display: inline-block", "width: 80.5%", "height: 120px", "text-decoration: underline", "float: left",
        "line-height: 1.4em", "font-weight: bold", "z-index: 10", "position: absolute", "top: 0", "left: -9999px",
        "box-shadow: 0 1px 2px rgba(0,0,0,0.2)", "transition: opacity 0.3s ease-in-out"};
    return list;
}

inline const std::vector<std::string> &corpusScriptLines()
{
    static const std::vector<std::string> list = {
        "var el = document.getElementById('main');",
        "if (el && el.style.display == \"none\") { el.style.display = 'block'; }",
        "for (var i = 0; i < items.length; i++) { total += items[i].price * 1.2; }",
        "function toggle(id) { var x = document.getElementById(id); x.className = x.className ? '' : 'open'; }",
        "// remember the last choice in a cookie",
        "document.cookie = \"last=\" + escape(value) + \"; path=/\";",
        "while (node && node.nodeType != 1) node = node.nextSibling;",
        "return typeof window.opener != 'undefined' && !window.opener.closed;",
        "var colours = ['#FF00FF', '#00FF00', \"#0000FF\"], n = 0x1F + 3e4;",
        "switch (key) { case 13: submit(); break; case 27: cancel(); break; default: break; }",
        "try { xhr.send(null); } catch (e) { alert('Error: ' + e.message); } finally { busy = false; }",
        "/* a short block comment */ count++;",
        "setTimeout(function () { slide(index + 1); }, 5000);",
        "var re = /[a-z]+/i, s = \"it's \\\"quoted\\\"\";",
        "$('.menu a').on('click', function (ev) { ev.preventDefault(); show(this.hash); });"};
    return list;
}

inline const std::vector<std::string> &corpusTags()
{
    static const std::vector<std::string> list = {"p", "div", "span", "a", "li", "td", "h2", "h3", "em", "strong", "b"};
    return list;
}

// Appends whole XHTML pages until out reaches targetBytes. A targetBytes of 0 returns an empty
// string, and any other target is reached or passed by less than one page.
inline std::string makeHtmlCorpus(std::size_t targetBytes, std::uint64_t seed = 20240601)
{
    Rng r(seed);
    const std::vector<std::string> &words = corpusWords();
    const std::vector<std::string> &classes = corpusClasses();
    const std::vector<std::string> &cssProps = corpusCssProperties();
    const std::vector<std::string> &jsLines = corpusScriptLines();
    const std::vector<std::string> &tags = corpusTags();

    std::string out;
    // The extra 65536 bytes leave room for the last page's overshoot, so the string does not
    // reallocate near the end.
    out.reserve(targetBytes + 65536);
    // Joins n picked words with single spaces, and n of 0 gives an empty string. Each call
    // consumes n draws from r, so every later draw depends on how many words were asked for
    // before.
    auto sentence = [&](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) {
            if (i)
                s += ' ';
            s += r.pick(words);
        }
        return s;
    };
    int page = 0;
    while (out.size() < targetBytes) {
        ++page;
        out += "<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\"\n"
               "  \"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">\n";
        out += "<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n";
        out += "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\" />\n";
        out += "<title>Page " + std::to_string(page) + " &ndash; " + sentence(3) + "</title>\n";
        out += "<link rel=\"stylesheet\" type=\"text/css\" href=\"css/site.css\" />\n";
        // inline style sheet
        out += "<style type=\"text/css\">\n";
        // 8 to 19 rules, because below(12) gives 0..11.
        const int rules = 8 + r.below(12);
        for (int i = 0; i < rules; ++i) {
            if (r.chance(15))
                out += "/* " + sentence(4) + " */\n";
            // The selector starts with '.' or '#' at even odds. Wrapping the literal in
            // parentheses gives a const char* that operator+ can join with the picked std::string.
            out += (r.chance(50) ? "." : "#") + r.pick(classes);
            if (r.chance(40))
                out += " " + r.pick(tags) + (r.chance(50) ? ":hover" : "");
            out += " {\n";
            // 2 to 6 declarations per rule.
            const int props = 2 + r.below(5);
            for (int k = 0; k < props; ++k)
                out += "  " + r.pick(cssProps) + ";\n";
            out += "}\n";
        }
        out += "</style>\n";
        // script block in the head
        out += "<script type=\"text/javascript\">\n";
        // The block comment spans two lines, so a line-based lexer must carry the open-comment
        // state into the next line.
        out += "/* page " + std::to_string(page) + " scripts\n   " + sentence(6) + " */\n";
        // 10 to 34 script lines, each indented by 0, 2 or 4 spaces (2 * below(3)).
        const int js = 10 + r.below(25);
        for (int i = 0; i < js; ++i)
            out += std::string(static_cast<std::size_t>(2 * r.below(3)), ' ') + r.pick(jsLines) + "\n";
        out += "</script>\n</head>\n";
        out += "<body onload=\"init(" + std::to_string(page) + ")\" class=\"" + r.pick(classes) + "\">\n";
        // Another comment that spans two lines, this time an HTML comment in the body.
        out += "<!-- navigation\n     " + sentence(5) + " -->\n";
        out += "<ul class=\"nav\">\n";
        // 4 to 9 navigation links, each with a single-quoted title attribute next to the
        // double-quoted href.
        const int items = 4 + r.below(6);
        for (int i = 0; i < items; ++i)
            out += "  <li><a href=\"page" + std::to_string(r.below(500)) + ".html\" title='" + sentence(2) + "'>" +
                   sentence(2) + "</a></li>\n";
        out += "</ul>\n";
        // 20 to 49 body elements, each opened and closed with the same picked tag t.
        const int paras = 20 + r.below(30);
        for (int i = 0; i < paras; ++i) {
            const std::string &t = r.pick(tags);
            out += "<" + t + " class=\"" + r.pick(classes) + "\"";
            if (r.chance(30))
                out += " id=item" + std::to_string(r.below(1000)); // unquoted value
            if (r.chance(20))
                out += " style=\"color: #FF00FF; margin: 0\"";
            // The element's text is 8 to 32 words, followed later by 5 to 14 more.
            out += ">" + sentence(8 + r.below(25));
            if (r.chance(30))
                out += " <a href=\"http://example.com/" + r.pick(words) + "?id=" + std::to_string(r.below(99)) +
                       "&amp;x=1\">" + sentence(2) + "</a>";
            if (r.chance(20))
                out += " <img src=\"img/p" + std::to_string(r.below(50)) + ".gif\" width=\"120\" height=\"60\" alt=\"" +
                       sentence(2) + "\" />";
            out += " " + sentence(5 + r.below(10)) + "</" + t + ">\n";
            if (r.chance(10))
                out += "<!-- " + sentence(4) + " -->\n";
            // An 8% chance of a three-row table after each element, with integer and decimal
            // cells.
            if (r.chance(8)) {
                out += "<table border=\"0\" cellpadding=\"2\" cellspacing=\"0\">\n";
                for (int row = 0; row < 3; ++row)
                    out += "  <tr><td>" + std::to_string(r.below(1000)) + "</td><td>" + sentence(3) + "</td><td>" +
                           std::to_string(r.below(100)) + "." + std::to_string(r.below(100)) + "</td></tr>\n";
                out += "</table>\n";
            }
            if (r.chance(5)) {
                // An upper-case SCRIPT tag with a language attribute (5% per element), so tag
                // matching is exercised without relying on case.
                out += "<SCRIPT language=\"JavaScript\">\n";
                for (int k = 0; k < 3; ++k)
                    out += r.pick(jsLines) + "\n";
                out += "</SCRIPT>\n";
            }
        }
        // Every page ends with the same footer and closing tags, so each page is complete HTML
        // before the size check runs.
        out += "<div class=\"footer\">&copy; 2024 " + sentence(3) + "</div>\n</body>\n</html>\n";
    }
    return out;
}

// A script file of the usual kinds: functions around the corpus's statement
// lines, block and line comments, strings and numbers.
inline std::string makeScriptCorpus(std::size_t targetBytes, std::uint64_t seed = 20240602)
{
    // Appends one numbered function per pass until out reaches targetBytes. The extra 4096
    // reserved bytes cover the last function.
    Rng r(seed);
    const std::vector<std::string> &words = corpusWords();
    const std::vector<std::string> &jsLines = corpusScriptLines();
    std::string out;
    out.reserve(targetBytes + 4096);
    int function = 0;
    while (out.size() < targetBytes) {
        ++function;
        // A 30% chance of a block comment of 1 to 4 lines, each holding three words, above the
        // function.
        if (r.chance(30)) {
            out += "/*\n";
            for (int k = 0, n = 1 + r.below(4); k < n; ++k)
                out += " * " + r.pick(words) + " " + r.pick(words) + " " + r.pick(words) + "\n";
            out += " */\n";
        }
        out += "function handler" + std::to_string(function) + "(event, options) {\n";
        // 4 to 23 body lines, indented by 4 or 8 spaces.
        for (int k = 0, n = 4 + r.below(20); k < n; ++k)
            out += std::string(static_cast<std::size_t>(4 + 4 * r.below(2)), ' ') + r.pick(jsLines) + "\n";
        // The return statement joins a string literal and a number, and the closing brace and
        // blank line end each function.
        out += "    return \"" + r.pick(words) + "\" + " + std::to_string(r.below(1000)) + ";\n}\n\n";
    }
    return out;
}

// A style sheet: rules with selectors of classes, ids and tags, the corpus's
// declarations, comments and an occasional media block.
inline std::string makeStyleCorpus(std::size_t targetBytes, std::uint64_t seed = 20240603)
{
    // Appends one rule per pass until out reaches targetBytes, with an occasional comment before
    // the rule.
    Rng r(seed);
    const std::vector<std::string> &words = corpusWords();
    const std::vector<std::string> &classes = corpusClasses();
    const std::vector<std::string> &cssProps = corpusCssProperties();
    const std::vector<std::string> &tags = corpusTags();
    std::string out;
    out.reserve(targetBytes + 4096);
    while (out.size() < targetBytes) {
        if (r.chance(15))
            out += "/* " + r.pick(words) + " " + r.pick(words) + " */\n";
        // About 5% of rules are wrapped in a media block. The max-width is 400 to 1199 px (400 +
        // below(800)).
        const bool media = r.chance(5);
        if (media)
            out += "@media screen and (max-width: " + std::to_string(400 + r.below(800)) + "px) {\n";
        out += (r.chance(50) ? "." : "#") + r.pick(classes);
        if (r.chance(40))
            out += " " + r.pick(tags) + (r.chance(50) ? ":hover" : "");
        // A 20% chance of a second selector of the form tag.class, joined to the first by a comma.
        if (r.chance(20))
            out += ", " + r.pick(tags) + "." + r.pick(classes);
        out += " {\n";
        // 2 to 7 declarations per rule.
        for (int k = 0, n = 2 + r.below(6); k < n; ++k)
            out += "  " + r.pick(cssProps) + ";\n";
        out += "}\n";
        // Closes the media block opened above, so braces stay balanced for every rule.
        if (media)
            out += "}\n";
    }
    return out;
}

} // namespace qvbench
