// The dialog builder's tools: the thirteen placement tools and the renumber,
// layout-commands and test-run tools.
#pragma once

#include "Framework/Host/QXExtensionTool.h"

namespace DialogBuilder
{
// The sink of every placement tool: one click places one control of the
// tool's kind at the clicked point.
class CPlacementTool_EventSink : public QXFC::PluginSupport::QXTool_EventSink
{
public:
    // kind is stored as given, not copied. HandleComplete later writes it into each control it
    // places.
    CPlacementTool_EventSink(IQXUnknown* parent, const char* kind);

    // Delegates to the provider's one-point status, so a single click finishes the tool.
    int32_t GetStatus(const QXFC::PluginSupport::IToolStatusProvider* status) override;
    // Nothing is drawn while the tool is active.
    void Draw(QXFC::PluginSupport::IToolDrawProvider*) override {}
    void HandleComplete() override;
    // Never asked for by the framework.
    virtual int32_t GetCursor() { return 103; }

    // The control type string this tool places. It is null only for command tools, and those never
    // get this sink.
    const char* GetKind() const { return mKind; }

private:
    // Borrowed pointer whose text must outlive the sink.
    const char* mKind;
};

// Declares one tool class per entry of CExtTools.def, using only the first macro argument. The
// other expansion of the same file defines the members. Each tool reports version 1 and keeps the
// text behind GetUniversalName in mName, which MakeUniversalName fills.
#define DB_TOOL(name, ...)                                                                                   \
    class name : public QXFC::PluginSupport::QXExtensionTool                                                 \
    {                                                                                                        \
    public:                                                                                                  \
        explicit name(CallBackBlock* cbp);                                                                   \
        ~name() override;                                                                                    \
        static const QXIID& _GetIID();                                                                       \
        const char* GetUniversalName() override;                                                             \
        int32_t GetVersion() override { return 1; }                                                          \
                                                                                                             \
    protected:                                                                                               \
        Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override;            \
                                                                                                             \
    private:                                                                                                 \
        TXString mName;                                                                                      \
    };
#include "CExtTools.def"
} // namespace DialogBuilder
