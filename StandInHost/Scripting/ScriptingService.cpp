/*
 * Runs a script by checking its syntax only and recording it, with result 0 when the check passes
 * and 1 otherwise. Each run goes to the observer, and the registry factory makes engines that
 * forward their scripts here.
 */
#include "ScriptingService.h"

#include "Registry/Registry.h"
#include "Scripting/KestrinChecker.h"

#include <iostream>

namespace StandIn
{
int32_t ScriptingService::RunScript(std::string text)
{
    // Names are not checked here, since checkNames is left false.
    const Kestrin::CheckResult check = Kestrin::Check(text);
    Run run{std::move(text), check.ok ? 0 : 1, {}};
    if (!check.ok)
    {
        run.error = "line " + std::to_string(check.line) + ", column " + std::to_string(check.column) + ": " +
                    check.message;
        std::cerr << "script error: " << run.error << '\n';
    }
    fRuns.push_back(std::move(run));
    if (fObserver) fObserver(fRuns.back());
    return fRuns.back().result;
}

void ScriptingService::Install(Registry& registry)
{
    // Each query makes a new engine bound to this service, so the service must outlive the engines
    // it hands out.
    registry.OfferFactory(Quadrix::Scripting::IID_KestrinScriptEngine,
                          [this]() -> IQXUnknown* { return (new ScriptEngine(*this))->ForRegistry(); });
}

int32_t ScriptEngine::RunScript(const char* text)
{
    // A null script answers 1 and records no run.
    if (text == nullptr) return 1;
    return fService.RunScript(text);
}
} // namespace StandIn
