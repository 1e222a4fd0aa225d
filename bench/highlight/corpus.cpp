// Writes a realistic HTML corpus for the lexing benchmarks: many pages with
// inline <style> and <script> blocks, CSS and JavaScript of the usual kinds,
// comments (some across lines), attributes quoted and unquoted, entities and
// a little non-ASCII text. Deterministic: the same size gives the same bytes.
//
//   highlight_corpus <output file> [megabytes, default 10]
#include "corpus.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

int main(int argc, char **argv)
{
    if (argc < 2) {
        std::cerr << "usage: highlight_corpus <output> [megabytes]\n";
        return 2;
    }
    const double mb = argc > 2 ? std::atof(argv[2]) : 10.0;
    const std::string text = qvbench::makeHtmlCorpus(static_cast<std::size_t>(mb * 1000 * 1000));
    std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << argv[1] << "\n";
        return 1;
    }
    std::cout << "wrote " << text.size() << " bytes to " << argv[1] << "\n";
    return 0;
}
