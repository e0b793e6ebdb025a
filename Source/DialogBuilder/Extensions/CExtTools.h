// The dialog builder's tools: the thirteen placement tools and the renumber,
// layout-commands and test-run tools.
#pragma once

#include "Framework/Host/QXExtensionTool.h"

namespace DialogBuilder
{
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
#undef DB_TOOL
} // namespace DialogBuilder
