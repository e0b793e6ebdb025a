// Ready-made tool sinks: one that ignores every event, and default sinks that
// leave whatever a tool does not override to the host's built-in tool of their
// kind (one point, line, rectangle, 2D polygon, 3D polygon).
#pragma once

#include "QXExtensionTool.h"

#include <algorithm>
#include <vector>

namespace QXFC::PluginSupport
{
using Quadrix::Extension::EDefaultToolType;
using Quadrix::Extension::SDefault2DPolyToolInfo;
using Quadrix::Extension::SDefault3DPolyToolInfo;
using Quadrix::Extension::SDefaultLineToolInfo;
using Quadrix::Extension::SDefaultPointToolInfo;
using Quadrix::Extension::SDefaultRectToolInfo;

class QXToolEmpty_EventSink : public QXCOMImpl<Quadrix::Extension::ILegacyEventSink>
{
public:
    explicit QXToolEmpty_EventSink(IQXUnknown* parent) : QXCOMImpl(parent) {}
    intptr_t LegacyMain(intptr_t, intptr_t, intptr_t) override { return 0; }
};

// One tool event being handled.
struct SActionData
{
    intptr_t action;
    intptr_t message1;
    intptr_t message2;
};

class QXToolDefault_EventSink : public QXTool_EventSink
{
public:
    QXToolDefault_EventSink(IQXUnknown* parent, const TXString& toolName,
                            EDefaultToolType type = Quadrix::Extension::kDefaultTool_Point);
    ~QXToolDefault_EventSink() override;

    intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) override;
    void Draw(IToolDrawProvider* draw) override;
    void HandleComplete() override;
    // Hands the innermost event to the host's built-in tool; its answer becomes the
    // event's result. Nothing outside events.
    int32_t Default() override;
    // Called by the tool extension with its universal name when it hands the sink out.
    virtual void Init(const TXString& universalName);

protected:
    // The event as the built-in tool is to see it.
    intptr_t RunEvent(intptr_t action, intptr_t message1, intptr_t message2);
    int32_t CallDefaultTool(intptr_t action, intptr_t message1, intptr_t message2, void** toolData) const;

    TXString mToolName;
    EDefaultToolType mToolType;
    bool mNoInfo = true;
    void* mToolData = nullptr; // the host's; its address stays fixed for the sink's life

private:
    std::vector<SActionData> mActions;
};

// A default sink with the settings record of its built-in tool. The caller gives
// 0-based values (-1: none); the host receives them 1-based.
template <class Info, EDefaultToolType kType>
class QXToolDefaultInfo_EventSink : public QXToolDefault_EventSink
{
public:
    QXToolDefaultInfo_EventSink(IQXUnknown* parent, const TXString& toolName)
        : QXToolDefault_EventSink(parent, toolName, kType)
    {
        std::fill(std::begin(mInfo.values), std::end(mInfo.values), int16_t{-1});
        mHostInfo = mInfo;
    }

    void SetToolInfo(const Info& info)
    {
        mInfo = info;
        mHostInfo = info;
        // Saturates: the largest value stays the largest rather than wrapping.
        for (int16_t& value : mHostInfo.values)
            if (value >= 0 && value < INT16_MAX) ++value;
        mNoInfo = false;
    }
    const Info& GetToolInfo() const { return mInfo; }
    const Info& GetHostToolInfo() const { return mHostInfo; }

    // Sets the name and announces the tool to its built-in tool.
    void Init(const TXString& universalName) override
    {
        QXToolDefault_EventSink::Init(universalName);
        unsigned char name[256] = {};
        mToolName.CopyInto(name);
        CallDefaultTool(Quadrix::Extension::kDefaultToolAction_Init, reinterpret_cast<intptr_t>(name),
                        mNoInfo ? 0 : reinterpret_cast<intptr_t>(&mHostInfo), &mToolData);
    }

    intptr_t LegacyMain(intptr_t action, intptr_t message1, intptr_t message2) override
    {
        if (!mNoInfo && action == Quadrix::Extension::kToolAction_SetUp)
            message2 = reinterpret_cast<intptr_t>(&mHostInfo);
        return RunEvent(action, message1, message2);
    }

private:
    Info mInfo;
    Info mHostInfo;
};

using QXToolDefaultPoint_EventSink =
    QXToolDefaultInfo_EventSink<SDefaultPointToolInfo, Quadrix::Extension::kDefaultTool_Point>;
using QXToolDefaultLine_EventSink =
    QXToolDefaultInfo_EventSink<SDefaultLineToolInfo, Quadrix::Extension::kDefaultTool_Line>;
using QXToolDefaultRect_EventSink =
    QXToolDefaultInfo_EventSink<SDefaultRectToolInfo, Quadrix::Extension::kDefaultTool_Rect>;
using QXToolDefault3DPoly_EventSink =
    QXToolDefaultInfo_EventSink<SDefault3DPolyToolInfo, Quadrix::Extension::kDefaultTool_3DPoly>;

class QXToolDefault2DPoly_EventSink
    : public QXToolDefaultInfo_EventSink<SDefault2DPolyToolInfo, Quadrix::Extension::kDefaultTool_2DPoly>
{
public:
    using QXToolDefaultInfo_EventSink::QXToolDefaultInfo_EventSink;
    // Has the built-in polygon tool make its object; answers the host's answer.
    int32_t DefaultHandleCreate();
};
} // namespace QXFC::PluginSupport
