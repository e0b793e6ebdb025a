// The dialog builder's tools: the thirteen placement tools and the renumber,
// layout-commands and test-run tools.
#pragma once

#include "Framework/Host/QXExtension.h"

namespace DialogBuilder
{
#define DB_TOOL(name, ...)                                                                                    \
    class name : public QXFC::PluginSupport::QXExtensionTool                                                  \
    {                                                                                                         \
    public:                                                                                                   \
        explicit name(CallBackBlock* cbp);                                                                    \
        ~name() override;                                                                                     \
        static const QXIID& _GetIID();                                                                        \
    };
#include "CExtTools.def"
#undef DB_TOOL
} // namespace DialogBuilder
