// Checks a legacy resource file against our grammar of it (Support/RezGrammar.h).
// usage: rez-grammar READS MIN_LISTS FILE; prints the first fault and exits 1, or exits 0.
#include "Support/RezGrammar.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

int main(int argc, char** argv)
{
    if (argc != 4)
    {
        std::fprintf(stderr, "usage: rez-grammar READS MIN_LISTS FILE\n");
        return 2;
    }
    std::ifstream in(argv[3], std::ios::binary);
    if (!in)
    {
        std::fprintf(stderr, "rez-grammar: cannot read %s\n", argv[3]);
        return 2;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const ::testing::AssertionResult result = RezGrammar(text, std::atoi(argv[1]), std::atoi(argv[2]));
    if (result) return 0;
    std::fprintf(stderr, "%s: %s\n", argv[3], result.message());
    return 1;
}
