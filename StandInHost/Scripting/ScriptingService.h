// The host's Kestrin script engine in the stand-in host: it records every script
// it is asked to run and checks its syntax; a script that fails the check
// answers non-zero and leaves its line, column and reason in the log.
#pragma once

#include "Filing/RefCounted.h"
#include "Quadrix/ScriptInterfaces.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace StandIn
{
class Registry;

class ScriptingService
{
public:
    struct Run
    {
        std::string text;
        int32_t result = 0;
        std::string error; // "line L, column C: reason"; empty when the script ran
    };

    int32_t RunScript(std::string text);
    const std::vector<Run>& Runs() const { return fRuns; }
    void ClearRuns() { fRuns.clear(); }
    // Told of each script as it runs (qxhost --show prints it: the dialog a test run shows).
    using RunObserver = std::function<void(const Run&)>;
    void SetRunObserver(RunObserver observer) { fObserver = std::move(observer); }

    void Install(Registry& registry);

private:
    std::vector<Run> fRuns;
    RunObserver fObserver;
};

class ScriptEngine final : public RefCounted<Quadrix::Scripting::IKestrinScriptEngine>
{
public:
    explicit ScriptEngine(ScriptingService& service) : fService(service) {}
    int32_t RunScript(const char* text) override;

private:
    ScriptingService& fService;
};
} // namespace StandIn
