// How every extension of the module answers GetUniversalName: its name, kept in
// the extension's own text and converted for the host.
#pragma once

#include "Framework/Base/TXString.h"

namespace QXFC::PluginSupport
{
inline const char* MakeUniversalName(TXString& field, const char* name)
{
    field.Clear();
    field << name;
    field.AnsiToMac();
    return field;
}
} // namespace QXFC::PluginSupport
