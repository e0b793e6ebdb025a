// A syntax checker of the Kestrin subset the dialog builder's generators write:
// nested PROCEDURE and FUNCTION blocks, CONST and VAR sections, BEGIN/END,
// IF/THEN/ELSE, CASE, FOR, WHILE, REPEAT, assignments and calls, '...' strings
// with '' for a quote, {...} comments. Keywords ignore case.
#pragma once

#include <string>
#include <string_view>

namespace StandIn::Kestrin
{
struct CheckResult
{
    bool ok = true;
    int line = 0;   // of the first error, from 1
    int column = 0; // from 1
    std::string message;
};

// With `checkNames`, every name the script uses must be declared in it or be one
// of the host's routines, types and constants the generators call (IsHostName).
CheckResult Check(std::string_view script, bool checkNames = false);
bool IsHostName(std::string_view name);
} // namespace StandIn::Kestrin
