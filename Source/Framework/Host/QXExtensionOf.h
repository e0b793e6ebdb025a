// The members a menu or object-type extension would otherwise repeat, written
// once. A description `Spec` says only what differs:
//   using Base = QXExtensionMenu or QXExtensionParametric;
//   using Sink = the legacy event sink the extension hands out;
//   static constexpr const char* kUniversalName;
//   static const QXIID& IID();
//   static std::tuple<...> Definitions();  what Base takes after the callback block
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Host/UniversalName.h"
#include "Quadrix/ExtensionInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

struct CallBackBlock;

namespace QXFC::PluginSupport
{
template <class Spec> class QXExtensionOf final : public Spec::Base
{
public:
    explicit QXExtensionOf(CallBackBlock* cbp)
        : QXExtensionOf(cbp, Spec::Definitions(),
                        std::make_index_sequence<std::tuple_size_v<decltype(Spec::Definitions())>>{})
    {
    }

    static const QXIID& _GetIID() { return Spec::IID(); }

    const char* GetUniversalName() override { return MakeUniversalName(mName, Spec::kUniversalName); }
    int32_t GetVersion() override { return 1; }

protected:
    Quadrix::Extension::ILegacyEventSink* CreateLegacyEventSink(IQXUnknown* parent) override
    {
        return new typename Spec::Sink(parent);
    }

private:
    template <class Definitions, std::size_t... I>
    QXExtensionOf(CallBackBlock* cbp, const Definitions& definitions, std::index_sequence<I...>)
        : Spec::Base(cbp, std::get<I>(definitions)...)
    {
    }

    TXString mName;
};
} // namespace QXFC::PluginSupport
