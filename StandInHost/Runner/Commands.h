// qxhost's jobs, one row each: the command line is dispatched from this table
// and --help is made from it. A new job is one row and its handler.
#pragma once

#include <span>
#include <string>
#include <vector>

namespace StandIn
{
class HostSession;

// Runs a job on a session whose module is loaded; `arguments` follow the
// command's name. Answers the exit status; errors go to stderr.
using CommandHandler = int (*)(HostSession& session, const std::vector<std::string>& arguments);

struct Command
{
    const char* name;    // the first word of the command line
    const char* form;    // the word after the first argument that picks this row, or null
    const char* usage;   // the command line as --help shows it
    const char* help;    // what it does, in lines --help indents under the usage
    bool takesArguments; // false: refused before the module is loaded when any follow
    CommandHandler handler;
};

std::span<const Command> Commands();
// The row for `name` whose form `arguments` give, else its row without a form;
// null for an unknown name.
const Command* FindCommand(const std::string& name, const std::vector<std::string>& arguments);
// The whole --help text.
std::string UsageText();
} // namespace StandIn
