// A host-side extension that adds script functions to the Kestrin language,
// as the host's own modules do: tests and runs fill in its functions and offer
// it under the script-function group (Registry::OfferInGroup).
#pragma once

#include "Quadrix/ExtensionInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
class KXFunctionsExtension final : public Quadrix::Extension::IExtensionKXFunctions
{
public:
    struct Argument
    {
        std::string name; // application encoding
        int16_t type = 0; // the host's argument type code
    };
    struct Function
    {
        std::string name;
        std::string category;
        std::string description;
        int32_t version = 0;
        int32_t scope = 0;
        bool returnsValue = false;
        // For a function that returns a value, the last describes the result.
        std::vector<Argument> arguments;
    };

    std::vector<Function> functions;

    // Offered by the host, which keeps it alive: references are not counted.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    uint32_t GetFunctionCount() override { return static_cast<uint32_t>(functions.size()); }
    void GetFunctionName(uint32_t f, IHostTextOut& name) override { Give(At(f).name, name); }
    void GetFunctionCategory(uint32_t f, IHostTextOut& category) override { Give(At(f).category, category); }
    void GetFunctionDescription(uint32_t f, IHostTextOut& description) override
    {
        Give(At(f).description, description);
    }
    int32_t GetFunctionVersion(uint32_t f) override { return At(f).version; }
    int32_t GetFunctionScope(uint32_t f) override { return At(f).scope; }
    bool GetFunctionReturnsValue(uint32_t f) override { return At(f).returnsValue; }
    uint32_t GetArgumentCount(uint32_t f) override { return static_cast<uint32_t>(At(f).arguments.size()); }
    void GetArgumentName(uint32_t f, uint32_t a, IHostTextOut& name) override { Give(Arg(f, a).name, name); }
    int16_t GetArgumentType(uint32_t f, uint32_t a) override { return Arg(f, a).type; }

private:
    // An index past the end reads an empty function or argument, never a fault.
    const Function& At(uint32_t f) const
    {
        static const Function kNone;
        return f < functions.size() ? functions[f] : kNone;
    }
    const Argument& Arg(uint32_t f, uint32_t a) const
    {
        static const Argument kNone;
        const Function& function = At(f);
        return a < function.arguments.size() ? function.arguments[a] : kNone;
    }
    static void Give(const std::string& text, IHostTextOut& out) { out.Assign(text.data(), text.size()); }
};
} // namespace StandIn
