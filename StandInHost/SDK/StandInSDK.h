// The host's SDK interface and debug-menu support as the stand-in offers them.
// Every SDK operation the module calls is logged in order with its arguments;
// tests set the answers of the operations that answer.
#pragma once

#include "Core/HostObject.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"
#include "SDK/SDKBlocks.h"

#include <functional>
#include <string>
#include <vector>

namespace StandIn
{
// The host's numbers of the SDK operations, as the log records them.
namespace SDKOp
{
inline constexpr int32_t AddIconButtonModeGroup = 701;
inline constexpr int32_t AddIconCheckModeGroup = 702;
inline constexpr int32_t AddIconRadioModeGroup = 705;
inline constexpr int32_t SetModeBarHelpText = 709;
inline constexpr int32_t GetResourceString = 836;
inline constexpr int32_t TrackToolHotSpot = 959;
inline constexpr int32_t SetHighlightedHelpString = 1276;
inline constexpr int32_t DefaultToolEvent = 1291;
inline constexpr int32_t SetModeBarButtonsHelpText = 1292;
inline constexpr int32_t AddToolHotSpot = 1478;
inline constexpr int32_t AddButtonModeGroup = 1484;
inline constexpr int32_t AddCheckModeGroup = 1485;
inline constexpr int32_t AddRadioModeGroup = 1486;
inline constexpr int32_t GetResourceStrings = 1493;
// Operations the host tells by role only; numbered here for the log.
inline constexpr int32_t DeselectAll = 100001;
inline constexpr int32_t TrackObject = 100002;
inline constexpr int32_t SelectObject = 100003;
inline constexpr int32_t DoMenuName = 100004;
inline constexpr int32_t AlertCritical = 100005;
inline constexpr int32_t AlertInform = 100006;
inline constexpr int32_t AlertQuestion = 100007;
inline constexpr int32_t GetVersion = 100008;
inline constexpr int32_t GetCurrentResourceFile = 100009;
inline constexpr int32_t UseResourceFile = 100010;
} // namespace SDKOp

// One SDK operation as the module asked it: the host's operation number, the
// number arguments in order, and the text arguments in order.
struct SDKCall
{
    int32_t operation;
    std::vector<intptr_t> numbers;
    std::vector<std::string> texts;
};

// Reaches the services of the current session.
class StandInSDK final : public HostObject<Quadrix::ISDK>
{
public:
    // Every operation of the interface. StandInSDK.cpp serves memory and object
    // traversal; SDKDialogs.cpp the layout dialogs through the session's dialog
    // service; SDKLists.cpp pull-downs and list browsers; SDKTrees.cpp tree
    // controls, component rectangles and symbol previews; SDKTools.cpp the mode
    // bar, hot spots and string resources; SDKObjects.cpp drawing objects,
    // attributes and classes through the session's drawing; SDKObjectTree.cpp
    // the object tree's walk and per-object queries and resources by number;
    // SDKSelection.cpp selection through the drawing's routines (the object query answers the
    // topmost object of the current layer whose box holds the click's last
    // point), alerts from the dialog service, the host's version and resource
    // file; SDKGeometry.cpp geometry.
#define SDK_OP(result, name, parameters, nullAnswer) result name parameters override;
#include "Quadrix/SDKOperations.def"

    SDKBlocks& Blocks()
    {
        return mBlocks;
    }

    const std::vector<SDKCall>& Calls() const
    {
        return mCalls;
    }
    std::vector<SDKCall> CallsOf(int32_t operation) const;
    void ClearCalls()
    {
        mCalls.clear();
    }
    // How often the module asked for the first or next object of a list: the
    // reads of the drawing's lists, counted rather than logged, as a browser of
    // a large drawing makes many.
    uint64_t ListReads() const
    {
        return mListReads;
    }

    // The built-in tools' answer; a handler, when set, answers instead.
    struct DefaultToolCall
    {
        int32_t toolType;
        bool noInfo;
        intptr_t action, message1, message2;
        void** toolData;
    };
    void SetDefaultToolAnswer(int32_t answer)
    {
        mDefaultToolAnswer = answer;
    }
    void SetDefaultToolHandler(std::function<int32_t(const DefaultToolCall&)> handler)
    {
        mDefaultToolHandler = std::move(handler);
    }

    // The version GetVersion answers (logged); tests may set another. The current
    // resource file answered is the last one made current (1 at start).
    void SetVersion(int16_t platform, int16_t major, int16_t minor, int16_t maintenance)
    {
        mVersion = {platform, major, minor, maintenance};
    }

    // What tracking the mouse over hot spots reports.
    void SetHotSpotTrack(bool onHotSpot, const WorldPt3& point, int32_t answer)
    {
        mTrackOn = onHotSpot;
        mTrackPoint = point;
        mTrackAnswer = answer;
    }

private:
    void Log(int32_t operation, std::vector<intptr_t> numbers, std::vector<std::string> texts = {});

    SDKBlocks mBlocks;
    std::vector<SDKCall> mCalls;
    struct
    {
        int16_t platform, major, minor, maintenance;
    } mVersion{1, 23, 1, 2};
    int16_t mResourceFile = 1;
    int32_t mDefaultToolAnswer = 0;
    std::function<int32_t(const DefaultToolCall&)> mDefaultToolHandler;
    bool mTrackOn = false;
    WorldPt3 mTrackPoint{0, 0, 0};
    int32_t mTrackAnswer = 0;
    int32_t mNextHotSpot = 1;
    uint64_t mListReads = 0;
};

class DebugMenuSupport final : public HostObject<Quadrix::Debug::IDebugMenuSupport>
{
public:
    int32_t AddDebugMenuExtension(const QXIID& menuExtension) override
    {
        mOffered.push_back(menuExtension);
        return 0;
    }
    const std::vector<QXIID>& Offered() const { return mOffered; }

private:
    std::vector<QXIID> mOffered;
};
} // namespace StandIn
