// Texts between the module (the application encoding) and the files and XML
// documents of the host (UTF-8).
#pragma once

#include <string>
#include <string_view>

namespace StandIn::FilingText
{
// UTF-8 of a text in the application encoding; bytes that are not valid in it
// become '?'.
std::string ToUTF8(std::string_view text);
// A text in the application encoding; characters it lacks become '?'.
std::string FromUTF8(std::string_view utf8);
} // namespace StandIn::FilingText
