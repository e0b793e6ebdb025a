// One binding of data exchange: a control of the dialog and the variables it
// shows. The dialog keeps its bindings in registration order.
#pragma once

#include "DialogRecords.h"
#include "Framework/Base/TXString.h"
#include "RGBColor.h"

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>
#include <variant>

namespace QXFC::QXUI
{
// The binding kinds, one per row of QXDialogDDXKinds.def; each names the
// control class and the variables it binds.
enum EDDXType : int32_t
{
#define QX_DDX_KIND(name, ...) kDDX_##name,
#include "Framework/UI/QXDialogDDXKinds.def"
    kDDXKindCount
};

// The variables of one kind: a pointer to each, as the kind's row types them.
template <int32_t Kind> struct DDXVariablesOf;
template <class... T> using DDXVariables = std::tuple<T*...>;
#define QX_DDX_KIND(name, control, access, mixed, marking, ...)                                              \
    template <> struct DDXVariablesOf<kDDX_##name>                                                           \
    {                                                                                                        \
        using type = DDXVariables<__VA_ARGS__>;                                                              \
    };
#include "Framework/UI/QXDialogDDXKinds.def"

namespace Detail
{
template <std::size_t... Kind>
std::variant<typename DDXVariablesOf<Kind>::type...> DDXVariantOf(std::index_sequence<Kind...>);
}
// The variables of a binding of any kind; the alternative's index is the kind.
using SDDXVariables = decltype(Detail::DDXVariantOf(std::make_index_sequence<kDDXKindCount>()));

struct SDDXData
{
    int32_t type = 0;
    int32_t controlID = 0;
    // Always of alternative `type`.
    SDDXVariables variables;
    // EditReal: the edit type; EditText: multi-line; ColorPopup: swap black and white.
    int32_t extra = 0;
    // LineAttribsPopup: the line weight's selection key; ChooseClassPopup: the proposed class.
    TXString secondKey;
    // The selection key; empty takes no part in multiple selection.
    TXString key;
    uint32_t flags = 0;
};
} // namespace QXFC::QXUI
