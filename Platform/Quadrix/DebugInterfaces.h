// Host interfaces of the debugging services.
#pragma once

#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "QXTypes.h"

namespace Quadrix::Debug
{
inline constexpr QXIID IID_DebugMenuSupport = {
    {0x61, 0xca, 0xac, 0xc3, 0xab, 0x4d, 0xe6, 0x49, 0xa0, 0x8c, 0xc4, 0x4a, 0xa7, 0x0d, 0xf0, 0x48}};

class IDebugMenuSupport : public IQXUnknown
{
public:
    // Offers a menu extension, by identifier, in the host's debug menu.
    virtual int32_t AddDebugMenuExtension(const QXIID& menuExtension) = 0;
};

// The group under which the host's modules offer their unit tests.
inline constexpr QXIID GROUPID_UnitTest = {
    {0x95, 0xd8, 0xac, 0x32, 0x72, 0x45, 0x6e, 0x40, 0xb3, 0x2f, 0xf9, 0x32, 0x58, 0x24, 0xa7, 0x7c}};

// What a running unit test reports to: implemented by the runner. Texts pass as
// NUL-terminated bytes in the application encoding; the line is the source line
// of the report.
class IUnitTestEnvironment
{
public:
    virtual ~IUnitTestEnvironment() = default;
    virtual void Fail(const char* text, const char* place, uint32_t line) = 0;
    virtual void Message(const char* text, const char* place, uint32_t line) = 0;
};

// One unit test of a module, found in GROUPID_UnitTest. Results are 0 on success.
class IUnitTest : public IQXUnknown
{
public:
    virtual int32_t GetName(IHostTextOut& name) = 0;                         // 4
    virtual int32_t GetFunctionsCount(uint32_t& count) = 0;                  // 5
    virtual int32_t GetFunctionName(uint32_t index, IHostTextOut& name) = 0; // 6
    // Runs every function of the test, reporting to the environment.
    virtual int32_t Run(IUnitTestEnvironment* environment) = 0; // 7
};
} // namespace Quadrix::Debug
