#include "Framework/Base/HostCallBlocks.h"

#include "Framework/Base/StringFunctions.h"

bool TVariableBlock::GetStr255(unsigned char (&out)[256]) const
{
    if (type != kStringType) return false;
    StringCopy(value, out, sizeof out);
    return true;
}

TVariableBlock& TVariableBlock::operator=(const unsigned char* text)
{
    // A capacity of 255, not 256: the host's own assignment keeps one byte spare.
    StringCopy(text, value, 255);
    type = kStringType;
    return *this;
}
