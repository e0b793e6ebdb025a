// Our grammar of the method-definition file: blocks of one "#" name line, one
// "@" signature line and any "%" description lines of at most 100
// characters, names in order ignoring case. Signatures of ordinary types are
// made into declarations with a body and read by the stand-in's Kestrin
// checker; the expanded forms of compound types are help text, not script.
#pragma once

#include "Scripting/KestrinChecker.h"

#include <strings.h>

#include <string>
#include <vector>

// Empty when the lines keep the grammar; otherwise the first fault and its line.
inline std::string CheckDEFGrammar(const std::vector<std::string>& lines)
{
    std::string lastName;
    char expected = '#'; // what may come next: '#' a block, '@' its signature, '%' its text or a block
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        const std::string& line = lines[i];
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const char marker = line.empty() ? 0 : line[0];
        const std::string text = line.empty() ? "" : line.substr(1);
        if (marker == '#' && expected != '@')
        {
            if (text.empty()) return where + "a block without a name";
            if (!lastName.empty() && strcasecmp(lastName.c_str(), text.c_str()) > 0)
                return where + text + " comes after " + lastName;
            lastName = text;
            expected = '@';
        }
        else if (marker == '@' && expected == '@')
        {
            // "(" parameters ")" and " : " type; ordinary types become a declaration.
            std::string params, result;
            const std::size_t close = text.rfind(')');
            if (!text.empty() && text[0] == '(')
            {
                if (close == std::string::npos) return where + "an unclosed parameter list";
                params = text.substr(0, close + 1);
            }
            const std::size_t colon = text.find(" : ", params.size());
            if (colon != std::string::npos)
                result = text.substr(colon + 3);
            else if (text.size() != params.size())
                return where + "a signature of another form: " + text;
            // An open ARRAY, like the expanded forms, is help text: Kestrin has no spelling for it.
            const bool expanded =
                text.find("...") != std::string::npos || text.find('(', 1) != std::string::npos ||
                text.find("PROCEDURE") != std::string::npos || text.find(": ARRAY;") != std::string::npos ||
                text.find(": ARRAY)") != std::string::npos;
            if (!expanded)
            {
                const std::string script =
                    (result.empty() ? "PROCEDURE P" + params + ";\nBEGIN\nEND;\n"
                                    : "FUNCTION F" + params + " : " + result + ";\nBEGIN\nEND;\n") +
                    "RUN(" + (result.empty() ? "P" : "F") + ");\n";
                const StandIn::Kestrin::CheckResult checked = StandIn::Kestrin::Check(script, false);
                if (!checked.ok) return where + "not Kestrin: " + checked.message + " in " + script;
            }
            expected = '%';
        }
        else if (marker == '%' && expected == '%')
        {
            if (text.size() > 100) return where + "more than 100 characters";
        }
        else
        {
            return where + "out of order: " + line;
        }
    }
    return expected == '@' ? "the last block has no signature" : "";
}
