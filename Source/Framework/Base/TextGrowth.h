// Texts that could not grow. A TXString that cannot get the memory it needs
// keeps its old text and goes on, so a writer that builds a file out of many
// texts takes the count before it starts and compares it before the file
// replaces the old one: a change means some text it wrote is not whole.
#pragma once

#include <cstdint>

namespace QXFC
{
// How many times a text could not grow, since the module was loaded.
uint64_t TextGrowthFailures();
// Counted by TXString itself.
void CountTextGrowthFailure();
} // namespace QXFC
