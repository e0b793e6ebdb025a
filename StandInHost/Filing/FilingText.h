// Texts between the module (the application encoding) and the files and XML
// documents of the host (UTF-8).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace StandIn::FilingText
{
// True for ASCII, which is the same bytes in UTF-8 and the application encoding.
bool IsASCII(std::string_view text);
// UTF-8 of a text in the application encoding; bytes that are not valid in it
// become '?'.
std::string ToUTF8(std::string_view text);
// The same into `utf8`, whose room is kept: a writer of many lines makes no text for each.
void ToUTF8(std::string_view text, std::string& utf8);
// A text in the application encoding; characters it lacks become '?'.
std::string FromUTF8(std::string_view utf8);
// True when every character of valid UTF-8 text has a byte in the application
// encoding, so the text crosses to the module unchanged.
bool Representable(std::string_view utf8);
// The 0-based index of the first line feed-separated line of `utf8` holding a
// character the application encoding lacks; none when every line is representable.
std::size_t FirstUnrepresentableLine(std::string_view utf8);
} // namespace StandIn::FilingText
