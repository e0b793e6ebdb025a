// A unit test as the host's modules offer them under GROUPID_UnitTest: its
// name, its functions and what a run reports. Tests build their own; every
// session offers the host's two samples (SampleUnitTests), one passing and one
// failing, so a run from qxhost has something to run.
#pragma once

#include "Quadrix/DebugInterfaces.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace StandIn
{
class UnitTestExtension final : public Quadrix::Debug::IUnitTest
{
public:
    std::string name;
    std::vector<std::string> functions;
    bool nameFails = false; // GetName answers a failure
    std::function<void(Quadrix::Debug::IUnitTestEnvironment&)> run;
    int runs = 0;

    // Offered by the host, which keeps it alive: references are not counted.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    int32_t GetName(IHostTextOut& out) override
    {
        if (nameFails) return 1;
        out.Assign(name.data(), name.size());
        return 0;
    }
    int32_t GetFunctionsCount(uint32_t& count) override
    {
        count = static_cast<uint32_t>(functions.size());
        return 0;
    }
    int32_t GetFunctionName(uint32_t index, IHostTextOut& out) override
    {
        if (index >= functions.size()) return 1;
        out.Assign(functions[index].data(), functions[index].size());
        return 0;
    }
    int32_t Run(Quadrix::Debug::IUnitTestEnvironment* environment) override
    {
        ++runs;
        if (run && environment != nullptr) run(*environment);
        return 0;
    }
};

class Registry;

// Offers the host's own two sample tests in the unit-test group: one passing
// (a message), one failing (a failure).
void OfferSampleUnitTests(Registry& registry);
} // namespace StandIn
