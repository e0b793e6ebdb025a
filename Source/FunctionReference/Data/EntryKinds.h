// The kinds of a reference entry, as the reference database stores them.
#pragma once

#include "PascalTypes.h"

#include <cstdint>

namespace KXFR::Data
{
enum EEntryType : int32_t
{
    kEntryProcedure = 0,
    kEntryFunction = 1,
    kEntryConstant = 2,
};

// How the engine treats a call by the entry's obsolete name.
enum EOldVersionMode : int32_t
{
    kOldVersionPlain = 0,
    kOldVersionWarning = 1,
    kOldVersionError = 2,
};

// How the engine implements the entry.
enum EImplementationDetail : int32_t
{
    kImplementationNormal = 0,   // a generated call
    kImplementationCriteria = 1, // the engine's inquiry parser
    kImplementationSpecial = 2,  // hand-written engine code
};

// A language: the row of the language table, 0 the base language.
using ELocale = int32_t;
} // namespace KXFR::Data
