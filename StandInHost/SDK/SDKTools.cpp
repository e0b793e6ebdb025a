#include "SDK/StandInSDK.h"
#include "SDKArgs.h"

#include "Core/CurrentSession.h"
#include "Resources/Resources.h"
#include "ToolFeedback/ToolFeedback.h"

#include <cstring>
#include <optional>

namespace StandIn
{
using SDKArgs::Item;
using SDKArgs::Text;

namespace
{
// Collects count texts in order; a null array gives an empty list, whatever count says.
std::vector<std::string> Texts(const char* const* texts, uint32_t count)
{
    std::vector<std::string> all;
    for (uint32_t i = 0; texts != nullptr && i < count; ++i)
        all.push_back(Text(texts[i]));
    return all;
}

// The pointer's address as a number, so a pointer argument fits an SDKCall's numbers.
intptr_t Word(const void* p)
{
    return reinterpret_cast<intptr_t>(p);
}

// The mode-bar operations also go to the session's tool feedback, in order
// with the tool's host calls.
ToolFeedback& Tools()
{
    return CurrentTools();
}

// ToolFeedback::Record takes doubles, so each integer argument is cast at the call.
std::vector<double> Numbers(std::initializer_list<double> numbers)
{
    return std::vector<double>(numbers);
}

// A mode group's image name for an icon: iconID 12 gives "icon 12".
std::string IconName(int16_t iconID)
{
    return "icon " + std::to_string(iconID);
}

// An entry of the session's string lists as the host hands it to the module.
std::optional<std::string> ResourceString(int16_t listID, int16_t index)
{
    // A list or index with no entry gives no string; callers then leave their output alone or
    // append an empty text.
    const StringEntry* entry = CurrentResources().String(listID, index);
    if (entry == nullptr) return std::nullopt;
    return Resources::ApplicationText(*entry);
}
} // namespace

// A copy of the logged calls with that operation number, in logged order; empty when it was never
// called.
std::vector<SDKCall> StandInSDK::CallsOf(int32_t operation) const
{
    std::vector<SDKCall> calls;
    for (const auto& call : mCalls)
        if (call.operation == operation) calls.push_back(call);
    return calls;
}

void StandInSDK::Log(int32_t operation, std::vector<intptr_t> numbers, std::vector<std::string> texts)
{
    // Entries keep call order; Calls and CallsOf read this log, and ClearCalls empties it.
    mCalls.push_back({operation, std::move(numbers), std::move(texts)});
}

void StandInSDK::SetModeBarHelpText(const char* text)
{
    // The text goes to the SDK log, then to the feedback's help text, then to the feedback's own
    // record.
    Log(SDKOp::SetModeBarHelpText, {}, {Text(text)});
    Tools().modeBarHelpText = Text(text);
    Tools().Record("SetModeBarHelpText", {}, {Text(text)});
}

int32_t StandInSDK::TrackToolHotSpot(Boolean& onHotSpot, WorldPt3& point)
{
    // The incoming onHotSpot is logged before being overwritten; until SetHotSpotTrack is called
    // the answers are off, point 0,0,0 and 0.
    Log(SDKOp::TrackToolHotSpot, {onHotSpot});
    onHotSpot = mTrackOn ? 1 : 0;
    point = mTrackPoint;
    return mTrackAnswer;
}

void StandInSDK::SetHighlightedHelpString(const char* text)
{
    Log(SDKOp::SetHighlightedHelpString, {}, {Text(text)});
    Tools().highlightedHelpText = Text(text);
    Tools().Record("SetHighlightedHelpString", {}, {Text(text)});
}

int32_t StandInSDK::DefaultToolEvent(int32_t toolType, bool noInfo, intptr_t action, intptr_t message1,
                                     intptr_t message2, void** toolData)
{
    // toolData is logged as its address, but the handler gets the pointer itself and may write
    // through it.
    Log(SDKOp::DefaultToolEvent, {toolType, noInfo, action, message1, message2, Word(toolData)});
    // A set handler replaces the stored answer entirely; without one, SetDefaultToolAnswer's
    // value, 0 at start, is returned.
    if (mDefaultToolHandler)
        return mDefaultToolHandler({toolType, noInfo, action, message1, message2, toolData});
    return mDefaultToolAnswer;
}

int32_t StandInSDK::SetModeBarButtonsHelpText(const char* const* texts, uint32_t count)
{
    // count is logged as given, but a null array logs and stores no texts.
    Log(SDKOp::SetModeBarButtonsHelpText, {count}, Texts(texts, count));
    Tools().buttonsHelpTexts = Texts(texts, count);
    Tools().Record("SetModeBarButtonsHelpText", Numbers({static_cast<double>(count)}), Texts(texts, count));
    // This operation always answers 1.
    return 1;
}

int32_t StandInSDK::AddToolHotSpot(int16_t type, const WorldPt3& point, const char* cursorSpec,
                                   const char* tip, int32_t reserved)
{
    // The coordinates are logged as their bit patterns, so tests compare them exactly.
    auto bits = [](double d)
    {
        // memcpy takes the double's bytes as they are, so 1.0 logs as 0x3FF0000000000000 and equal
        // coordinates log equal.
        int64_t b;
        std::memcpy(&b, &d, sizeof b);
        return static_cast<intptr_t>(b);
    };
    Log(SDKOp::AddToolHotSpot, {type, bits(point.x), bits(point.y), bits(point.z), reserved},
        {Text(cursorSpec), Text(tip)});
    // Hot-spot IDs count up from 1 per StandInSDK, one per call; the ID returned is the value
    // before the increment.
    return mNextHotSpot++;
}

void StandInSDK::AddIconButtonModeGroup(int16_t iconID)
{
    Log(SDKOp::AddIconButtonModeGroup, {iconID});
    Tools().Record("AddIconButtonModeGroup", Numbers({static_cast<double>(iconID)}));
    // A button group starts at state 0 and shows one image named after the icon.
    ModeGroup group(ModeGroupKind::kButton, 0);
    group.images = {IconName(iconID)};
    Tools().AddModeGroup(group);
}

void StandInSDK::AddIconCheckModeGroup(bool initialState, int16_t iconID)
{
    Log(SDKOp::AddIconCheckModeGroup, {initialState, iconID});
    Tools().Record("AddIconCheckModeGroup", Numbers({initialState ? 1.0 : 0.0, static_cast<double>(iconID)}));
    // A check group's state is 1 when it starts on, else 0.
    ModeGroup group(ModeGroupKind::kCheck, initialState ? 1 : 0);
    group.images = {IconName(iconID)};
    Tools().AddModeGroup(group);
}

void StandInSDK::AddIconRadioModeGroup(int16_t initialSelection, int16_t second, int16_t icon1, int16_t icon2,
                                       int16_t icon3, int16_t icon4, int16_t icon5, int16_t icon6)
{
    Log(SDKOp::AddIconRadioModeGroup, {initialSelection, second, icon1, icon2, icon3, icon4, icon5, icon6});
    Tools().Record(
        "AddIconRadioModeGroup",
        Numbers({static_cast<double>(initialSelection), static_cast<double>(second),
                 static_cast<double>(icon1), static_cast<double>(icon2), static_cast<double>(icon3),
                 static_cast<double>(icon4), static_cast<double>(icon5), static_cast<double>(icon6)}));
    ModeGroup group(ModeGroupKind::kRadio, initialSelection);
    // Zero icon IDs are left out: icons 5, 6, 7, 0, 0, 0 give the images "icon 5", "icon 6" and
    // "icon 7". The selection is kept as given.
    for (const int16_t icon : {icon1, icon2, icon3, icon4, icon5, icon6})
        if (icon != 0) group.images.push_back(IconName(icon));
    Tools().AddModeGroup(group);
}

int32_t StandInSDK::AddButtonModeGroup(const char* imageSpec)
{
    Log(SDKOp::AddButtonModeGroup, {}, {Text(imageSpec)});
    Tools().Record("AddButtonModeGroup", {}, {Text(imageSpec)});
    ModeGroup group(ModeGroupKind::kButton, 0);
    // Here the image is the spec text itself, not an icon name.
    group.images = {Text(imageSpec)};
    Tools().AddModeGroup(group);
    return 0;
}

int32_t StandInSDK::AddCheckModeGroup(bool initialState, const char* imageSpec)
{
    Log(SDKOp::AddCheckModeGroup, {initialState}, {Text(imageSpec)});
    Tools().Record("AddCheckModeGroup", Numbers({initialState ? 1.0 : 0.0}), {Text(imageSpec)});
    ModeGroup group(ModeGroupKind::kCheck, initialState ? 1 : 0);
    group.images = {Text(imageSpec)};
    Tools().AddModeGroup(group);
    return 0;
}

int32_t StandInSDK::AddRadioModeGroup(int16_t initialSelection, const char* const* imageSpecs, uint32_t count)
{
    Log(SDKOp::AddRadioModeGroup, {initialSelection, count}, Texts(imageSpecs, count));
    Tools().Record("AddRadioModeGroup",
                   Numbers({static_cast<double>(initialSelection), static_cast<double>(count)}),
                   Texts(imageSpecs, count));
    ModeGroup group(ModeGroupKind::kRadio, initialSelection);
    // The images are the spec texts in order, none when the array is null.
    group.images = Texts(imageSpecs, count);
    Tools().AddModeGroup(group);
    return 0;
}

void StandInSDK::GetResourceString(IHostTextOut& text, int16_t listID, int16_t index, bool flag1, bool flag2)
{
    Log(SDKOp::GetResourceString, {listID, index, flag1, flag2});
    // A missing entry leaves the receiver as it was.
    if (auto found = ResourceString(listID, index)) text.Assign(found->data(), found->size());
}

void StandInSDK::GetResourceStrings(const int16_t* listIDs, const int16_t* indexes, uint32_t count,
                                    IHostTextListOut& texts, bool flag1, bool flag2)
{
    // The logged numbers are count, both flags, then each list ID followed by its index: count 2
    // logs 2, flag1, flag2, l0, i0, l1, i1.
    std::vector<intptr_t> numbers{count, flag1, flag2};
    for (uint32_t i = 0; i < count; ++i)
    {
        // listIDs and indexes must each hold count entries; neither is checked for null.
        numbers.push_back(listIDs[i]);
        numbers.push_back(indexes[i]);
    }
    Log(SDKOp::GetResourceStrings, std::move(numbers));
    // The receiver is emptied first, so it never keeps texts from an earlier request.
    texts.Clear(); // the receiver holds only this answer
    for (uint32_t i = 0; i < count; ++i)
    {
        // A missing entry is appended as an empty text, so the receiver ends with exactly count
        // texts in request order.
        const std::string text = ResourceString(listIDs[i], indexes[i]).value_or(std::string());
        texts.Append(text.data(), text.size());
    }
}
} // namespace StandIn
