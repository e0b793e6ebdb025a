// The host's own handling of 8-bit text: conversion between its readable files
// (UTF-8) and the application encoding, and the string comparison routines it
// offers the module.
#pragma once

#include "TextServices.h"

#include <string>
#include <string_view>

namespace StandIn
{
class RoutineTable;

namespace HostText
{
// The process's one converter for `encoding` in a direction, kept once made:
// opening a converter costs far more than a conversion, and each conversion
// starts from the initial state. Null when the encoding has none.
QXText::Converter* Converter(QXText::TextEncoding encoding, bool toUnicode);
// Text in `encoding` from UTF-8; characters the encoding lacks become '?'.
std::string FromUTF8(std::string_view utf8, QXText::TextEncoding encoding);
// UTF-16 from text in `encoding`; empty when the text is not valid in it.
std::u16string ToUTF16(std::string_view text, QXText::TextEncoding encoding);

// Comparison modes of the host's string routines.
inline constexpr int32_t kCompareExact = 1;
inline constexpr int32_t kCompareIgnoringCase = 2;
// Orders two texts of the application encoding (-1, 0, 1) as the mode says.
int32_t CompareStrings(const char* a, const char* b, int32_t mode);

// HX_CStringCompare and HX_CStringEqual.
void Install(RoutineTable& routines);
} // namespace HostText
} // namespace StandIn
