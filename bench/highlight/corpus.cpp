// Writes a realistic corpus for the lexing benchmarks. html: many pages with
// inline <style> and <script> blocks, CSS and JavaScript of the usual kinds,
// comments (some across lines), attributes quoted and unquoted, entities and
// a little non-ASCII text; js: a script file; css: a style sheet.
// Deterministic: the same size and kind give the same bytes.
//
//   highlight_corpus <output file> [megabytes, default 10] [html|js|css]
#include "corpus.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: highlight_corpus <output> [megabytes] [html|js|css]\n";
        return 2;
    }
    const double mb = argc > 2 ? std::atof(argv[2]) : 10.0;
    const std::string kind = argc > 3 ? argv[3] : "html";
    const auto bytes = static_cast<std::size_t>(mb * 1000 * 1000);
    const std::string text = kind == "js"    ? qvbench::makeScriptCorpus(bytes)
                             : kind == "css" ? qvbench::makeStyleCorpus(bytes)
                                             : qvbench::makeHtmlCorpus(bytes);
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "wrote " << text.size() << " bytes to " << argv[1] << "\n";
    return 0;
}
