#include "CExtTools.h"

namespace DialogBuilder
{
#define DB_TOOL(name, ...)                                                                                    \
    name::name(CallBackBlock* cbp) : QXExtensionTool(cbp) {}                                                  \
    name::~name() = default;                                                                                  \
    const QXIID& name::_GetIID()                                                                              \
    {                                                                                                         \
        static constexpr QXIID kIID = {{__VA_ARGS__}};                                                        \
        return kIID;                                                                                          \
    }
#include "CExtTools.def"
#undef DB_TOOL
} // namespace DialogBuilder
