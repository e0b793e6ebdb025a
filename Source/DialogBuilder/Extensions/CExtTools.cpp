/*
 * Defines the dialog builder's tool extensions. A macro expanded over each entry of CExtTools.def
 * gives every tool its definition, constructor, IID, universal name and event sink. ToolDef fills
 * the definition values all tools share, varying only the string list and icon. MakeSink gives an
 * entry that has a kind a placement sink. That sink places one DialogBuilderControl of the kind at
 * the clicked point, unless the current layer has no free id. Entries without a kind get the
 * command sink specialised for their class, or one that completes doing nothing.
 */
#include "CExtTools.h"

#include "CToolCommandSinks.h"
#include "CToolDBRenumber.h"
#include "DialogBuilder/Controls/BuilderTexts.h"
#include "DialogBuilder/Controls/LayerSnapshot.h"

#include "Framework/Host/UniversalName.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Math/QXPoint3D.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/UI/QXDialog.h"

#include <cstring>

namespace DialogBuilder
{
namespace
{
using namespace QXFC::PluginSupport;

// Every tool's definition holds the same values but for its string list (titles
// at indexes 1 to 3, and the help text of the same number) and its icon.
constexpr SToolDef ToolDef(int16_t list, const char* icon)
{
    // Value-initialised, so every field not set below stays zero.
    SToolDef def{};
    def.pickAndUpdate = 1;
    def.messageListID = list;
    def.messageIndex = 3;
    def.barDisplay = 1;
    def.minimumCompatibleVersion = 900;
    def.titleListID = list;
    def.titleIndex = 1;
    def.categoryListID = list;
    def.categoryIndex = 2;
    def.helpTextID = list;
    def.version1 = 16;
    def.contextualHelpID = "";
    def.iconSpec = icon;
    def.defaultCursorImageSpec = "";
    return def;
}

// The command tools' own sinks come with those tools; until then such a tool
// completes without doing anything.
class CToolEventSink : public QXTool_EventSink
{
public:
    using QXTool_EventSink::QXTool_EventSink;
    void HandleComplete() override {}
};
} // namespace

CPlacementTool_EventSink::CPlacementTool_EventSink(IQXUnknown* parent, const char* kind)
    : QXTool_EventSink(parent), mKind(kind)
{
}

int32_t CPlacementTool_EventSink::GetStatus(const IToolStatusProvider* status)
{
    // A one-point status, so one click completes the tool and calls HandleComplete.
    return status->GetOnePointToolStatus();
}

void CPlacementTool_EventSink::HandleComplete()
{
    // Only the x and y of the clicked point are used.
    const QXFC::Math::QXPoint3D point = GetToolPt3D(0);
    // A control needs an id of its own: on a layer holding every id it is not made.
    if (Controls::CLayerSnapshot(QXFC::QXObjects::QXLayerObj::GetCurrentLayer()).FreeID() == 0)
    {
        QXFC::QXUI::QXDialog::AlertCritical(Controls::BuilderText(Controls::kNoFreeIDText),
                                            Controls::BuilderText(Controls::kNoFreeIDAdvice));
        return;
    }
    // The previous selection is cleared before the new control is made.
    QXFC::SDK().DeselectAll();
    QXFC::QXObjects::QXParametricObj control(TXString("DialogBuilderControl"),
                                             QXFC::Math::QXPoint2D(point.x, point.y), 0.0);
    // The type parameter gets the tool's kind, and ResetObject then regenerates the control so it
    // is drawn as that type.
    control.SetParamString(TXString("type"), TXString(mKind));
    control.ResetObject();
}

namespace
{
// A command tool's own sink; a command tool without one completes doing nothing.
template <class Tool> QXTool_EventSink* MakeCommandSink(IQXUnknown* parent)
{
    // The primary template ignores Tool. The explicit specialisations below pick each command
    // tool's own sink at compile time.
    return new CToolEventSink(parent);
}
template <> QXTool_EventSink* MakeCommandSink<CExtToolDBTools>(IQXUnknown* parent)
{
    return new CToolDBTools_EventSink(parent);
}
template <> QXTool_EventSink* MakeCommandSink<CExtToolTestRun>(IQXUnknown* parent)
{
    return new CToolTestRun_EventSink(parent);
}
template <> QXTool_EventSink* MakeCommandSink<CExtToolDBRenumber>(IQXUnknown* parent)
{
    return new CToolDBRenumber_EventSink(parent);
}

template <class Tool> QXTool_EventSink* MakeSink(IQXUnknown* parent, const char* kind)
{
    // A null kind marks a command tool. Any other kind is kept by pointer in the placement sink,
    // so the string must outlive the sink.
    if (kind == nullptr) return MakeCommandSink<Tool>(parent);
    return new CPlacementTool_EventSink(parent, kind);
}
} // namespace

// An entry gives the class name, universal name, string list, icon, kind (or null), and then the
// IID bytes. The icon gets a fixed path prefix by literal concatenation, so it must be a string
// literal.
#define DB_TOOL(name, universal, list, icon, kind, ...)                                                      \
    namespace                                                                                                \
    {                                                                                                        \
    constexpr SToolDef k##name##Def = ToolDef(list, "Kelmira/DialogBuilder/" icon);                          \
    }                                                                                                        \
    name::name(CallBackBlock* cbp) : QXExtensionTool(cbp, k##name##Def)                                      \
    {                                                                                                        \
    }                                                                                                        \
    name::~name() = default;                                                                                 \
    const QXIID& name::_GetIID()                                                                             \
    {                                                                                                        \
        static constexpr QXIID kIID = {{__VA_ARGS__}};                                                       \
        return kIID;                                                                                         \
    }                                                                                                        \
    const char* name::GetUniversalName()                                                                     \
    {                                                                                                        \
        return MakeUniversalName(mName, universal);                                                          \
    }                                                                                                        \
    Quadrix::Extension::ILegacyEventSink* name::CreateLegacyEventSink(IQXUnknown* parent)                    \
    {                                                                                                        \
        return MakeSink<name>(parent, kind);                                                                 \
    }
#include "CExtTools.def"
} // namespace DialogBuilder
