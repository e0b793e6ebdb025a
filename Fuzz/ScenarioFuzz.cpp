// Any bytes as a scenario file played by qxhost run against the module: each
// step is played or the run stops with an error naming the step.
#include "ModuleSession.h"
#include "Runner/ScenarioRunner.h"
#include "TempFiles.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const auto scenario = FuzzSupport::InputFile("scenario.json", data, size);
    const auto out = FuzzSupport::Folder() / "out";
    {
        FuzzSupport::ModuleSession session;
        StandIn::RunScenario(session.host, {scenario.string(), "--out", out.string()});
    }
    std::filesystem::remove_all(out);
    return 0;
}
