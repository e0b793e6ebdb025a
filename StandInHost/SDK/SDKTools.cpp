#include "SDK/StandInSDK.h"

#include "Core/HostSession.h"

#include <cstring>
#include <optional>

namespace StandIn
{
namespace
{
std::string Text(const char* text)
{
    return text != nullptr ? std::string(text) : std::string();
}

std::vector<std::string> Texts(const char* const* texts, uint32_t count)
{
    std::vector<std::string> all;
    for (uint32_t i = 0; texts != nullptr && i < count; ++i)
        all.push_back(Text(texts[i]));
    return all;
}

intptr_t Word(const void* p)
{
    return reinterpret_cast<intptr_t>(p);
}

// An entry of the session's string lists as the host hands it to the module.
std::optional<std::string> ResourceString(int16_t listID, int16_t index)
{
    const std::string* entry = HostSession::Current().Resources().String(listID, index);
    if (entry == nullptr) return std::nullopt;
    return Resources::ApplicationText(*entry);
}
} // namespace

std::vector<SDKCall> StandInSDK::CallsOf(int32_t operation) const
{
    std::vector<SDKCall> calls;
    for (const auto& call : mCalls)
        if (call.operation == operation) calls.push_back(call);
    return calls;
}

void StandInSDK::Log(int32_t operation, std::vector<intptr_t> numbers, std::vector<std::string> texts)
{
    mCalls.push_back({operation, std::move(numbers), std::move(texts)});
}

void StandInSDK::SetModeBarHelpText(const char* text)
{
    Log(SDKOp::SetModeBarHelpText, {}, {Text(text)});
}

int32_t StandInSDK::TrackToolHotSpot(Boolean& onHotSpot, WorldPt3& point)
{
    Log(SDKOp::TrackToolHotSpot, {onHotSpot});
    onHotSpot = mTrackOn ? 1 : 0;
    point = mTrackPoint;
    return mTrackAnswer;
}

void StandInSDK::SetHighlightedHelpString(const char* text)
{
    Log(SDKOp::SetHighlightedHelpString, {}, {Text(text)});
}

int32_t StandInSDK::DefaultToolEvent(int32_t toolType, bool noInfo, intptr_t action, intptr_t message1,
                                     intptr_t message2, void** toolData)
{
    Log(SDKOp::DefaultToolEvent, {toolType, noInfo, action, message1, message2, Word(toolData)});
    if (mDefaultToolHandler)
        return mDefaultToolHandler({toolType, noInfo, action, message1, message2, toolData});
    return mDefaultToolAnswer;
}

int32_t StandInSDK::SetModeBarButtonsHelpText(const char* const* texts, uint32_t count)
{
    Log(SDKOp::SetModeBarButtonsHelpText, {count}, Texts(texts, count));
    return 1;
}

int32_t StandInSDK::AddToolHotSpot(int16_t type, const WorldPt3& point, const char* cursorSpec,
                                   const char* tip, int32_t reserved)
{
    // The coordinates are logged as their bit patterns, so tests compare them exactly.
    auto bits = [](double d)
    {
        int64_t b;
        std::memcpy(&b, &d, sizeof b);
        return static_cast<intptr_t>(b);
    };
    Log(SDKOp::AddToolHotSpot, {type, bits(point.x), bits(point.y), bits(point.z), reserved},
        {Text(cursorSpec), Text(tip)});
    return mNextHotSpot++;
}

int32_t StandInSDK::AddButtonModeGroup(const char* imageSpec)
{
    Log(SDKOp::AddButtonModeGroup, {}, {Text(imageSpec)});
    return 0;
}

int32_t StandInSDK::AddCheckModeGroup(bool initialState, const char* imageSpec)
{
    Log(SDKOp::AddCheckModeGroup, {initialState}, {Text(imageSpec)});
    return 0;
}

int32_t StandInSDK::AddRadioModeGroup(int16_t initialSelection, const char* const* imageSpecs, uint32_t count)
{
    Log(SDKOp::AddRadioModeGroup, {initialSelection, count}, Texts(imageSpecs, count));
    return 0;
}

void StandInSDK::GetResourceString(IHostTextOut& text, int16_t listID, int16_t index, bool flag1, bool flag2)
{
    Log(SDKOp::GetResourceString, {listID, index, flag1, flag2});
    if (auto found = ResourceString(listID, index)) text.Assign(found->data(), found->size());
}

void StandInSDK::GetResourceStrings(const int16_t* listIDs, const int16_t* indexes, uint32_t count,
                                    IHostTextListOut& texts, bool flag1, bool flag2)
{
    std::vector<intptr_t> numbers{count, flag1, flag2};
    for (uint32_t i = 0; i < count; ++i)
    {
        numbers.push_back(listIDs[i]);
        numbers.push_back(indexes[i]);
    }
    Log(SDKOp::GetResourceStrings, std::move(numbers));
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string text = ResourceString(listIDs[i], indexes[i]).value_or(std::string());
        texts.Append(text.data(), text.size());
    }
}
} // namespace StandIn
