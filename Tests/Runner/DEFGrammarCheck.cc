// Checks a method-definition file against our grammar of it (Support/DEFGrammar.h).
// usage: def-grammar FILE; prints the first fault and exits 1, or exits 0.
#include "Support/DEFGrammar.h"

#include <cstdio>
#include <fstream>

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: def-grammar FILE\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "def-grammar: cannot read %s\n", argv[1]);
        return 2;
    }
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
    {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(line);
    }
    const std::string fault = CheckDEFGrammar(lines);
    if (fault.empty()) return 0;
    std::fprintf(stderr, "%s: %s\n", argv[1], fault.c_str());
    return 1;
}
