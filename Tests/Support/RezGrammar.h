// The statements a legacy resource file may hold: a 'TEXT' read and 'STR#'
// lists (optionally purgeable) of C literals, each entry optionally numbered by
// an index comment in order, separated by commas. A string holds at most 255
// characters of the host's one-byte encoding once its escapes are read (the
// stand-in host writes the file in UTF-8: each character is counted once).
// Comments of the preprocessor's kinds are skipped.
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>

namespace RezCheck
{
// The characters of a literal's text, its escapes read; -1 for an unknown escape.
inline long LiteralCharacters(const std::string& literal)
{
    long count = 0;
    for (std::size_t i = 1; i + 1 < literal.size(); ++i)
    {
        const auto c = static_cast<unsigned char>(literal[i]);
        if (c == '\\')
        {
            const char e = literal[++i];
            if (e >= '0' && e <= '7')
                while (i + 1 < literal.size() - 1 && literal[i + 1] >= '0' && literal[i + 1] <= '7')
                    ++i;
            else if (std::string("nrt\\\"'").find(e) == std::string::npos)
                return -1;
        }
        else if ((c & 0xC0) == 0x80)
            continue; // a UTF-8 continuation byte
        ++count;
    }
    return count;
}
} // namespace RezCheck

// `reads`: the number of 'TEXT' reads the file must hold; `minLists` the least number of lists.
inline ::testing::AssertionResult RezGrammar(const std::string& text, int reads = 1, int minLists = 1)
{
    static const std::string lit = R"("(?:[^"\\\n]|\\.)*")";
    static const std::regex readText("read 'TEXT' \\(\\d+, " + lit + "\\)\\s+" + lit + ";");
    static const std::regex open("resource 'STR#' \\((\\d+), (" + lit + ")(, purgeable)?\\) \\{");
    static const std::regex entry(R"(\s*(?:/\* \[(\d+)\] \*/)?\s*()" + lit + R"()(,?)\s*)");
    static const std::regex comment(R"(\s*(/\*.*\*/|//.*)\s*)");
    static const std::regex brace(R"(\s*\{\s*)"), closeBrace(R"(\s*\}\s*)"), end(R"(\s*\};\s*)");
    int expected = 0, lists = 0, found = 0;
    bool inList = false, inComment = false, needComma = false;
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);)
    {
        ++number;
        const std::string where = "line " + std::to_string(number) + ": ";
        std::smatch m;
        if (line.find_first_not_of(" \t") == std::string::npos) continue;
        if (inComment || (line.rfind("/*", 0) == 0 && line.find("*/") == std::string::npos))
        {
            // A comment of several lines.
            inComment = line.find("*/") == std::string::npos;
            continue;
        }
        if (std::regex_match(line, readText))
            ++found;
        else if (!inList && std::regex_match(line, m, open))
        {
            if (RezCheck::LiteralCharacters(m[2]) > 255)
                return ::testing::AssertionFailure() << where << "a list name of more than 255 characters";
            inList = true;
            needComma = false;
            expected = 1;
            ++lists;
        }
        else if (inList && std::regex_match(line, brace))
            continue;
        else if (inList && std::regex_match(line, m, entry))
        {
            if (needComma) return ::testing::AssertionFailure() << where << "no comma before: " << line;
            if (m[1].matched && std::stoi(m[1]) != expected)
                return ::testing::AssertionFailure() << where << "entry out of order: " << line;
            const long characters = RezCheck::LiteralCharacters(m[2]);
            if (characters < 0)
                return ::testing::AssertionFailure() << where << "an unknown escape: " << line;
            if (characters > 255)
                return ::testing::AssertionFailure() << where << "more than 255 characters: " << line;
            needComma = m[3].length() == 0;
            ++expected;
        }
        else if (inList && std::regex_match(line, closeBrace))
            continue;
        else if (inList && std::regex_match(line, end))
            inList = false;
        else if (!std::regex_match(line, comment))
            return ::testing::AssertionFailure() << where << "unexpected line: " << line;
    }
    if (inList || found != reads || lists < minLists)
        return ::testing::AssertionFailure() << "unclosed or missing statements";
    return ::testing::AssertionSuccess();
}
