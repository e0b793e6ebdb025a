// Host-side extensions of the kinds other modules register, for tests and runs
// of the extension lister: a menu command with both menu-chunk providers, a
// tool that is also IExtension2Tool, and an object type with its parameters.
// Each answers from its public fields; the host keeps them alive, so references
// are not counted. Offer them with Registry::OfferInGroup.
#pragma once

#include "Quadrix/ExtensionInterfaces.h"

#include <cstdint>
#include <string>
#include <vector>

namespace StandIn
{
// One item of a menu chunk, read by index through SampleMenuChunks.
struct SampleChunk
{
    std::string title, helpID, help;
};

// Both providers at once: the newer answers as IMenuChunk2Provider, the older as IMenuChunkProvider.
class SampleMenuChunks final : public Quadrix::Extension::IMenuChunk2Provider
{
public:
    // The count follows this vector. Reading past the end gives an empty string, so an index
    // beyond the count reads as an empty item rather than a fault.
    std::vector<SampleChunk> chunks;
    Quadrix::Extension::EMenuChunkType type = 0;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t GetItemsCount() override { return static_cast<uint32_t>(chunks.size()); }
    // The returned pointer stays valid only until the vector or that string changes.
    const char* GetItemTitle(uint32_t i) override { return i < chunks.size() ? chunks[i].title.c_str() : ""; }
    const char* GetContextualHelpID(uint32_t i) override
    {
        return i < chunks.size() ? chunks[i].helpID.c_str() : "";
    }
    Quadrix::Extension::EMenuChunkType GetType() override { return type; }
    const char* GetItemHelp(uint32_t i) override { return i < chunks.size() ? chunks[i].help.c_str() : ""; }
    // Never reports the chunk dirty, and clearing does nothing, so the items read the same on
    // every query.
    bool IsChunkDirty() override { return false; }
    void ClearChunkDirty() override {}
};

class SampleMenuExtension final : public Quadrix::Extension::IExtensionMenu
{
public:
    std::string universalName = "SampleMenu", title = "Sample", category = "Samples",
                help = "A sample command.", helpID = "SampleMenuHelp";
    uint16_t needs = 0, needsNot = 0;
    int16_t created = 0, modified = 0, retired = 0;
    // Held as a member, so QueryEventSink hands out its address and it lives exactly as long as
    // the extension.
    SampleMenuChunks chunks;
    bool newerChunks = true, olderChunks = true;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    const char* GetUniversalName() override { return universalName.c_str(); }
    int32_t GetVersion() override { return 1; }
    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID& iid) override
    {
        // Both IIDs return the same object. Turning one flag off makes only that query answer
        // null; any other IID always gets null.
        if ((iid == Quadrix::Extension::IID_MenuChunk2Provider && newerChunks) ||
            (iid == Quadrix::Extension::IID_MenuChunkProvider && olderChunks))
            return &chunks;
        return nullptr;
    }
    const char* GetTitle() override { return title.c_str(); }
    const char* GetCategory() override { return category.c_str(); }
    const char* GetHelpText() override { return help.c_str(); }
    // Ignores the index, so every item shares one help ID.
    const char* GetContextualHelpID(uint32_t) override { return helpID.c_str(); }
    void GetNeedsFlags(uint16_t& a, uint16_t& b) override
    {
        a = needs;
        b = needsNot;
    }
    void GetVersionInfo(int16_t& a, int16_t& b, int16_t& c) override
    {
        a = created;
        b = modified;
        c = retired;
    }
};

class SampleToolExtension final : public Quadrix::Extension::IExtension2Tool
{
public:
    // `text` answers the title, category, help text, message and contextual help ID alike.
    std::string universalName = "SampleTool", text = "Sample Tool", iconSpec = "Samples/Tool.png",
                cursorSpec = "Samples/Cursor.png";
    int32_t type = 0;
    int32_t barDisplay = 0;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    const char* GetUniversalName() override { return universalName.c_str(); }
    int32_t GetVersion() override { return 1; }
    // Offers no sinks at all, so ExtensionHost::Send throws for an adopted sample tool.
    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID&) override { return nullptr; }
    int32_t GetType() override { return type; }
    const char* GetTitle() override { return text.c_str(); }
    const char* GetCategory() override { return text.c_str(); }
    const char* GetHelpText() override { return text.c_str(); }
    const char* GetMessage() override { return text.c_str(); }
    const char* GetContextualHelpID() override { return text.c_str(); }
    const char* GetParametricName() override { return ""; }
    bool GetPickAndUpdate() override { return true; }
    bool GetNeedScreenPlane() override { return false; }
    bool GetNeed3DProjection() override { return false; }
    bool GetUse2DCursor() override { return true; }
    bool GetConstrainCursor() override { return false; }
    bool GetNeedPerspective() override { return false; }
    bool GetShowScreenHints() override { return true; }
    bool GetNeedsPlanarContext() override { return false; }
    int16_t Deprecated15() override { return 0; }
    int16_t Deprecated16() override { return 0; }
    // Fixed answers independent of the fields; only the type, bar display and the strings can be
    // changed.
    int16_t GetWaitMoveDistance() override { return 3; }
    int16_t GetConstraintFlags() override { return 0; }
    int32_t GetBarDisplay() override { return barDisplay; }
    int16_t GetMinimumCompatibleVersion() override { return 1; }
    // All three version numbers read zero.
    void GetVersionInfo(uint16_t& a, uint16_t& b, uint16_t& c) override { a = b = c = 0; }
    // Passes an explicit size, so the spec is copied by length rather than up to a terminator.
    void GetIconSpec(IHostTextOut& spec) override { spec.Assign(iconSpec.data(), iconSpec.size()); }
    void GetDefaultCursorImageSpec(IHostTextOut& spec) override
    {
        spec.Assign(cursorSpec.data(), cursorSpec.size());
    }
};

// One parameter as the provider reports it. `choices` supplies both the universal and the
// localized list.
struct SampleParameter
{
    std::string universalName, name, imperial, metric;
    Quadrix::Extension::EFieldStyle style = 1;
    std::vector<std::string> choices; // universal and display names alike
};

class SampleParameters final : public Quadrix::Extension::IParametricParamsProvider
{
public:
    std::vector<SampleParameter> parameters;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    uint32_t GetParamsCount() override { return static_cast<uint32_t>(parameters.size()); }
    // An out-of-range index returns false and leaves both name and style untouched.
    bool GetParamAt(uint32_t i, IHostTextOut& name, Quadrix::Extension::EFieldStyle& style) override
    {
        if (i >= parameters.size()) return false;
        name.Assign(parameters[i].universalName.data(), parameters[i].universalName.size());
        style = parameters[i].style;
        return true;
    }
    // Answers an empty string out of range, where the other getters signal with false.
    const char* GetParamNameAt(uint32_t i) override
    {
        return i < parameters.size() ? parameters[i].name.c_str() : "";
    }
    bool GetParamDefValueImperial(uint32_t i, IHostTextOut& value) override
    {
        if (i >= parameters.size()) return false;
        value.Assign(parameters[i].imperial.data(), parameters[i].imperial.size());
        return true;
    }
    bool GetParamDefValueMetric(uint32_t i, IHostTextOut& value) override
    {
        if (i >= parameters.size()) return false;
        value.Assign(parameters[i].metric.data(), parameters[i].metric.size());
        return true;
    }
    // Both lists are cleared before appending, so each call yields exactly this parameter's
    // choices, the same strings in the same order. Out of range, both lists stay untouched.
    bool GetParamChoices(uint32_t i, IHostTextListOut& universal, IHostTextListOut& localized) override
    {
        if (i >= parameters.size()) return false;
        universal.Clear();
        localized.Clear();
        for (const std::string& choice : parameters[i].choices)
        {
            universal.Append(choice.data(), choice.size());
            localized.Append(choice.data(), choice.size());
        }
        return true;
    }
};

class SampleParametricExtension final : public Quadrix::Extension::IExtensionParametric
{
public:
    std::string universalName = "SampleObject", localizedName = "Sample Object";
    int32_t objectType = 0;
    bool onMove = false, onRotate = true;
    SampleParameters parameters;

    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }
    const char* GetUniversalName() override { return universalName.c_str(); }
    int32_t GetVersion() override { return 1; }
    // Only the parameters provider is offered; every other IID gets null.
    Quadrix::Extension::IEventSink* QueryEventSink(const QXIID& iid) override
    {
        return iid == Quadrix::Extension::IID_ParametricParamsProvider ? &parameters : nullptr;
    }
    const char* GetLocalizedName() override { return localizedName.c_str(); }
    int32_t GetObjectType() override { return objectType; }
    // Defaults answer false for move and true for rotate.
    void GetResetModeOnMove(bool& a, bool& b) override
    {
        a = onMove;
        b = onRotate;
    }
    // Fixed answers of true, false, true and false, whatever the fields hold.
    void GetWallInsertMode(bool& a, bool& b, bool& c, bool& d) override
    {
        a = true;
        b = false;
        c = true;
        d = false;
    }
};
} // namespace StandIn
