// Why a name cannot be given: to an entry by New Entry and Rename, to a
// parameter by the editor's name field and the exports' validation.
#pragma once

namespace KXFR::Data
{
enum class ENameRefusal
{
    kNone,
    kNoLetter, // it cleans to nothing (a parameter: it is empty)
    kKeyword,  // a word of the script language
    kTaken,    // another entry (or parameter of the entry) has it
    kCaseTwin, // another entry has it in another letter case
    kNotAName, // a parameter's name holds a character a script name cannot
};
} // namespace KXFR::Data
