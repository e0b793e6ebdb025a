/*
 * Formats an identifier's 16 bytes as lower-case hex pairs, separated by blanks, with no leading
 * blank.
 */
#include "IIDText.h"

#include <cstdio>

namespace StandIn
{
std::string IIDText(const QXIID& iid)
{
    std::string text;
    char byte[4];
    for (int i = 0; i < 16; ++i)
    {
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : " %02x", iid.bytes[i]);
        text += byte;
    }
    return text;
}
} // namespace StandIn
