// The function reference's menu command: asks for the reference database,
// loads it with the translations beside it, and runs the reference editor. On
// OK the translations the user changed are saved; when the database itself
// changed too, the user chooses whether the database file takes those changes
// (written with the translations, all or nothing) or keeps what it holds.
#pragma once

#include "Framework/Host/QXExtensionMenu.h"
#include "Framework/Host/QXExtensionOf.h"

namespace KXFR
{
namespace Data
{
class CItemsProvider;
}

class CKXFuntionReference_EventSink : public QXFC::PluginSupport::QXMenu_EventSink
{
public:
    explicit CKXFuntionReference_EventSink(IQXUnknown* parent) : QXMenu_EventSink(parent) {}
    ~CKXFuntionReference_EventSink() override = default;

    void DoInterface() override;
    // Asks for the database file; false when there is no chooser or the user cancelled.
    bool LoadUserKestrinReferenceFile(Data::CItemsProvider& provider);
};

struct SFunctionReferenceSpec
{
    using Base = QXFC::PluginSupport::QXExtensionMenu;
    using Sink = CKXFuntionReference_EventSink;
    static constexpr const char* kUniversalName = "KXFuntionReferenceMenu";
    static const QXIID& IID();
    static std::tuple<const QXFC::PluginSupport::SMenuDef&> Definitions();
};
using CKXFuntionReferenceApp = QXFC::PluginSupport::QXExtensionOf<SFunctionReferenceSpec>;
} // namespace KXFR
