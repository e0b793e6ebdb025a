// Any bytes as a dialog script file (JSON), read as qxhost --script and the
// scenarios read one: steps, or an error naming the file or the step; a script
// read is written out and read back to the same steps.
#include "Dialogs/DialogScript.h"
#include "Dialogs/JsonFields.h"
#include "TempFiles.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    StandIn::DialogScript script;
    try
    {
        script = StandIn::DialogScript::FromJson(
            StandIn::JsonFields::ReadFile(FuzzSupport::InputFile("script.json", data, size)));
    }
    catch (const std::runtime_error&)
    {
        return 0;
    }
    const auto written = script.ToJson();
    if (StandIn::DialogScript::FromJson(written).ToJson() != written) std::abort();
    return 0;
}
