/*
 * Builds the host's two sample unit tests once per process and offers both to the registry in the
 * unit-test group, each under its own id. The registry is given pointers to function-local
 * statics, which live until the program ends, so every later session offers the same two objects.
 */
#include "Extensions/UnitTestExtension.h"

#include "Registry/Registry.h"

namespace StandIn
{
namespace
{
constexpr QXIID kPassingSample = {
    {0x51, 0x7e, 0x02, 0xa9, 0x3c, 0x44, 0x4f, 0x10, 0x8e, 0x21, 0x6b, 0x90, 0xd3, 0x1a, 0x55, 0x01}};
constexpr QXIID kFailingSample = {
    {0x51, 0x7e, 0x02, 0xa9, 0x3c, 0x44, 0x4f, 0x10, 0x8e, 0x21, 0x6b, 0x90, 0xd3, 0x1a, 0x55, 0x02}};
} // namespace

void OfferSampleUnitTests(Registry& registry)
{
    // The samples keep no state between runs but their run count: one pair serves every session.
    static UnitTestExtension passing = []
    {
        UnitTestExtension test;
        test.name = "HostSamplePassing";
        test.functions = {"TestTextLength", "TestPointDistance"};
        test.run = [](Quadrix::Debug::IUnitTestEnvironment& environment)
        { environment.Message("2 of 2 checks passed", "HostSamplePassing.cpp", 21); };
        return test;
    }();
    static UnitTestExtension failing = []
    {
        UnitTestExtension test;
        test.name = "HostSampleFailing";
        test.functions = {"TestRounding"};
        // A run only reports through the environment it is handed: Message for the passing sample,
        // Fail for the failing one, each naming a file and line.
        test.run = [](Quadrix::Debug::IUnitTestEnvironment& environment)
        { environment.Fail("0.1 + 0.2 is not 0.3", "HostSampleFailing.cpp", 12); };
        return test;
    }();
    registry.OfferInGroup(Quadrix::Debug::GROUPID_UnitTest, kPassingSample, &passing);
    registry.OfferInGroup(Quadrix::Debug::GROUPID_UnitTest, kFailingSample, &failing);
}
} // namespace StandIn
