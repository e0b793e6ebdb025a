/*
 * Builds, from the .def files, the constant tables that the parametric extension base reads for
 * the DialogBuilderControl type: its definition, its parameter rows and its choice rows. The
 * parameter and choice arrays each end with a null row. ControlKinds.def is expanded twice: once
 * for the kind choice list, and once with each kind's class, visitor method and description.
 * Static asserts check the counts at compile time. Lookups by parameter or kind name read these
 * tables.
 */
#include "ControlTables.h"

#include "IControlVisitor.h"
#include "NoCase.h"

#include <array>

namespace DialogBuilder
{
using namespace QXFC::PluginSupport;

namespace
{
constexpr SParametricDef kControlDef = {kControlTypeNamesList, 1, 0, true, true, false, false, false, false};

constexpr SParametricParamDef kParams[] = {
#define DB_PARAM(id, name, style, def, choices, index)                                                       \
    {name, kControlParamNamesList, index, def, def, style, choices},
#include "ControlParameters.def"
    {nullptr, 0, 0, nullptr, nullptr, 0, 0},
};
// Adding or removing a row in ControlParameters.def breaks the build until this count changes too.
static_assert(std::size(kParams) == 49, "48 parameters and the end row");

struct SKindName
{
    int16_t position;
    const char* name;
};
constexpr SKindName kKindNames[] = {
#define DB_KIND(position, name, cls, visit, desc) {position, name},
#include "ControlKinds.def"
};
constexpr std::size_t kKindCount = std::size(kKindNames);
static_assert(kKindCount == 42);

constexpr std::size_t kOtherChoiceCount = 0
#define DB_CHOICE(list, type, value, text, index) +1
#include "ControlChoices.def"
    ;

// List 128 from the kinds, in their list order, then the other lists, then the end row.
constexpr auto kChoices = []
{
    // Holds 42 kind rows, then the other choices, then the end row; rows start zeroed.
    std::array<SParametricParamChc, kKindCount + kOtherChoiceCount + 1> rows{};
    // Kinds go in by position, not by file order: position 1 fills rows[0]. So list 128 is sorted
    // whatever the order of ControlKinds.def, and the permutation check ensures that each slot is
    // filled once.
    for (const SKindName& kind : kKindNames)
        rows[static_cast<std::size_t>(kind.position - 1)] = {kKindChoiceList, kind.name,
                                                             kControlChoiceNamesList, kind.position};
    // The other choice lists follow in .def order, starting at index 42.
    std::size_t at = kKindCount;
#define DB_CHOICE(list, type, value, text, index) rows[at++] = {list, text, kControlChoiceNamesList, index};
#include "ControlChoices.def"
    rows[at] = {0, nullptr, 0, 0};
    return rows;
}();

// Every position from 1 to 42 names exactly one kind.
constexpr bool PositionsArePermutation()
{
    std::array<int, kKindCount> seen{};
    for (const SKindName& kind : kKindNames)
    {
        if (kind.position < 1 || kind.position > static_cast<int16_t>(kKindCount)) return false;
        // Catches duplicates: with two kinds at position 5, the second finds seen[4] already 1 and
        // the assert fails.
        if (seen[static_cast<std::size_t>(kind.position - 1)]++ != 0) return false;
    }
    return true;
}
static_assert(PositionsArePermutation());
} // namespace

const SParametricDef& ControlTypeDef()
{
    return kControlDef;
}

const SParametricParamDef* ControlParams()
{
    return kParams;
}

const SParametricParamChc* ControlChoices()
{
    return kChoices.data();
}

namespace Controls
{
namespace
{
const SKindRow kKinds[] = {
#define DB_KIND(position, name, cls, visit, desc)                                                            \
    {position, name, EKindClass::cls, &IControlVisitor::Visit_##visit, desc},
#include "ControlKinds.def"
};

// Uses the same position placement as the choice rows, pointing into kKinds.
const auto kListOrder = []
{
    std::array<const SKindRow*, kKindCount> order{};
    for (const SKindRow& kind : kKinds)
        order[static_cast<std::size_t>(kind.position - 1)] = &kind;
    return order;
}();
} // namespace

const char* ParamName(EParam param)
{
    const auto index = static_cast<std::size_t>(param);
    // An index of kCount or above yields an empty name.
    return index < static_cast<std::size_t>(EParam::kCount) ? kParams[index].name : "";
}

QXFC::QXObjects::FieldTable& ParamFields()
{
    // Names are gathered in EParam order so that field numbers in the table line up with EParam
    // values; both are built on the first call.
    static const auto kNames = []
    {
        std::array<const char*, static_cast<std::size_t>(EParam::kCount)> names{};
        for (std::size_t i = 0; i < names.size(); ++i)
            names[i] = ParamName(static_cast<EParam>(i));
        return names;
    }();
    static QXFC::QXObjects::FieldTable table(kNames.data(), kNames.size());
    return table;
}

std::span<const SKindRow> KindsInVisitOrder()
{
    return kKinds;
}

std::span<const SKindRow* const> KindsInListOrder()
{
    return kListOrder;
}

const SKindRow* FindKind(const TXString& name)
{
    // The search runs in list order, so among names equal ignoring case the lowest position wins.
    for (const SKindRow* kind : kListOrder)
        if (EqualNoCase(name, kind->name)) return kind;
    return nullptr;
}
} // namespace Controls
} // namespace DialogBuilder
