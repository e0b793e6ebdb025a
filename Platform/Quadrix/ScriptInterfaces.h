// Host interfaces of scripting: the string lists of a script plug-in file and
// the script engine. Operations are numbered as in FilingInterfaces.h.
#pragma once

#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "QXTypes.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>

namespace Quadrix
{
inline constexpr QXIID IID_ScriptFile = {
    {0x2f, 0x93, 0xd0, 0x41, 0x8a, 0x6e, 0x4c, 0x37, 0xb5, 0x0c, 0x61, 0xe9, 0x24, 0x7a, 0xdb, 0x18}};

// The string lists of a script plug-in file, each a name, a 16-bit ID and its
// strings. Changes are kept when the file is closed.
class IScriptFile : public IQXUnknown
{
public:
    virtual int32_t Open(Filing::IFileIdentifier* file) = 0; // 4
    virtual int32_t GetListCount(uint32_t& count) = 0;       // 5
    // True when the list was read.
    virtual bool GetList(uint32_t index, IHostTextOut& name, uint16_t& id,
                         IHostTextListOut& strings) = 0;                                            // 6
    virtual int32_t SetListName(uint32_t index, const char* name) = 0;                              // 7
    virtual int32_t SetListStrings(uint32_t index, const char* const* strings, uint32_t count) = 0; // 8
    virtual int32_t AddList(const char* name, uint16_t id, const char* const* strings,
                            uint32_t count) = 0; // 9
    virtual int32_t Close() = 0;                 // 10
};
} // namespace Quadrix

namespace Quadrix::Scripting
{
inline constexpr QXIID IID_KestrinScriptEngine = {
    {0x8d, 0x05, 0x7e, 0xb2, 0x46, 0xc1, 0x4a, 0x9f, 0x82, 0x3b, 0xe7, 0x10, 0x5d, 0xa6, 0x39, 0xc4}};

class IKestrinScriptEngine : public IQXUnknown
{
public:
    // Runs a whole script, and any dialog it shows, before returning: 0 when it
    // ran, non-zero when it failed.
    virtual int32_t RunScript(const char* text) = 0; // 4
};
} // namespace Quadrix::Scripting
