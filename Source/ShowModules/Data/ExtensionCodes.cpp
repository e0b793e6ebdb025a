/*
 * Holds one table of host code names, one row per EXTENSION_CODE entry in ExtensionCodes.def, and
 * looks codes up in it. FindCodeName scans the rows in order and returns null on a miss. CodeName
 * turns that miss into a text that depends on the table.
 */
#include "ExtensionCodes.h"

namespace ShowModules::Data
{
namespace
{
struct SCodeRow
{
    ECodeTable fTable;
    int32_t fCode;
    const char* fName;
};

constexpr SCodeRow kCodes[] = {
#define EXTENSION_CODE(table, code, name) {ECodeTable::table, code, name},
#include "ExtensionCodes.def"
};
} // namespace

const char* FindCodeName(ECodeTable table, int32_t code)
{
    // If the table holds a code twice, the first row wins.
    for (const SCodeRow& row : kCodes)
        if (row.fTable == table && row.fCode == code) return row.fName;
    return nullptr;
}

TXString CodeName(ECodeTable table, int32_t code)
{
    if (const char* name = FindCodeName(table, code)) return name;
    TXString text;
    switch (table)
    {
    // Argument types get an empty text, because the properties dialog already prints the number
    // before the name.
    case ECodeTable::ArgumentType:
        break;
    case ECodeTable::FieldStyle:
        // The host's own misspelling: the text is output and stays as it is.
        text.Format("Unkonwn (%d)", code);
        break;
    default:
        text.Format("Unknown (%d)", code);
        break;
    }
    return text;
}
} // namespace ShowModules::Data
