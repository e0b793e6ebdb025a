// Settings of the stand-in text services: which encodings the system and the host
// application use. A host session starts with Mac Roman for both.
#pragma once

#include "TextServices.h"

#include <cstddef>

namespace StandIn::TextControl
{
void SetSystemEncoding(QXText::TextEncoding encoding);
void SetApplicationEncoding(QXText::TextEncoding encoding);
// Mac Roman for both.
void Reset();
// How many converters have been made since the process started.
size_t ConvertersMade();
// The iconv name of an encoding; null when the services do not know it.
const char* IconvName(QXText::TextEncoding encoding);
} // namespace StandIn::TextControl
