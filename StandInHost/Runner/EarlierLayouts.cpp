/*
 * Places a scenario's objects of the old DB5 formats in two passes. Read checks each entry of the
 * JSON list against kFormats and turns it into an SPlaced plan. The placing loop then defines each
 * format in the drawing on its first use, creates the object and writes each given parameter
 * through the setter that matches its Value's type. Every entry is read before anything is
 * created, so a malformed entry stops the run before the drawing is touched. A format's letters
 * decide both its parameters' field styles and defaults when it is defined and the JSON type each
 * value must have when read.
 */
#include "EarlierLayouts.h"

#include "Dialogs/JsonFields.h"
#include "Filing/FilingText.h"
#include "Parametric/ParametricService.h"
#include "Session/HostSession.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace StandIn
{
namespace
{
using nlohmann::json;

// One letter per parameter, by index: L a whole number, T a text, B a Boolean,
// R a real. Indexes the conversion never reads are whole numbers.
#define QX_DB5_COMMON "LTTTLLLTTLLTTTT" // 0 to 14: id, name, label, help, offsets, alignment, bindings
// One earlier format: name is the parametric type's name in the drawing, and styles gives
// parameter i, named "p" + i, the kind of the letter at position i.
struct SEarlierFormat
{
    const char* name;
    const char* styles;
};
// Names are matched exactly, so a format missing from this table is refused by Read. Example: "DB5
// Check Box" is the 15 common letters plus "LLLRRRR", 22 parameters with indexes 0 to 21.
constexpr SEarlierFormat kFormats[] = {
    {"DB5 Dialog Window", "TTTTTTBLLLLLL"},
    {"DB5 Static Text", QX_DB5_COMMON "BLLLRRRR"},
    {"DB5 Push Button", QX_DB5_COMMON "LLRRRR"},
    {"DB5 Check Box", QX_DB5_COMMON "LLLRRRR"},
    {"DB5 Radio Button", QX_DB5_COMMON "LLLRRRR"},
    {"DB5 Edit Integer", QX_DB5_COMMON "LLLRRRR"},
    {"DB5 Edit Real", QX_DB5_COMMON "LLLTRRRR"},
    {"DB5 Edit Text", QX_DB5_COMMON "LLLLRRRR"},
    {"DB5 List Box", QX_DB5_COMMON "LLLLTLLLLLLLRRRR"},
    {"DB5 Pulldown Menu", QX_DB5_COMMON "LLLTRRRR"},
    {"DB5 Image Popup", QX_DB5_COMMON "LLRRRR"},
    {"DB5 Slider", "LTLTLLLTTLLTTTTLLRRRR"}, // its index 2 is the value, a whole number
    {"DB5 Gradient Slider", "LTLTLLLTTLLTTTTLLRRRR"},
    {"DB5 Group Box", QX_DB5_COMMON "LLLLRRRRRRLLLLLT"},
    {"DB5 Image Panel", QX_DB5_COMMON "LLLLRRRR"},
    {"DB5 System Color", "LLL"},
};
#undef QX_DB5_COMMON

// The field style numbers the parametric service is given: 'T', and any other letter, falls to 4,
// which Define treats as a text.
int32_t StyleOf(char letter)
{
    switch (letter)
    {
    case 'L':
        return 1;
    case 'B':
        return 2;
    case 'R':
        return 3;
    default:
        return 4;
    }
}

// Wording for Read's type errors, keyed by the same letters as StyleOf.
const char* KindOf(char letter)
{
    switch (letter)
    {
    case 'L':
        return "a whole number";
    case 'B':
        return "true or false";
    case 'R':
        return "a number";
    default:
        return "a text";
    }
}

// Parameters are named only by position: index 3 gives "p3", both when the type is defined and
// when a value is written.
std::string ParamName(std::size_t index)
{
    return "p" + std::to_string(index);
}

// A linear, case-sensitive match on the whole name; null for any other text.
const SEarlierFormat* FormatNamed(std::string_view name)
{
    for (const SEarlierFormat& format : kFormats)
        if (name == format.name) return &format;
    return nullptr;
}

// The format, defined in the drawing the first time an object of it is placed.
void Define(ParametricService& parametrics, const SEarlierFormat& format)
{
    // A format already in the drawing is left as it is, so only the first object of a format
    // defines it.
    if (parametrics.FindType(format.name) != nullptr) return;
    std::vector<ParametricParam> params;
    const std::string_view styles = format.styles;
    for (std::size_t i = 0; i < styles.size(); ++i)
    {
        ParametricParam p;
        p.universalName = ParamName(i);
        p.style = StyleOf(styles[i]);
        // Texts default to empty, Booleans to "False", and whole numbers and reals to "0"; "DB5
        // System Color" thus gets p0 to p2, all style 1 with default "0".
        p.metricDefault = p.imperialDefault = p.style == 4 ? "" : p.style == 2 ? "False" : "0";
        params.push_back(std::move(p));
    }
    if (parametrics.DefineType(format.name, std::move(params)) == nullptr)
        throw std::runtime_error(std::string("the drawing cannot hold the format \"") + format.name + "\"");
}

using Value = std::variant<int32_t, bool, double, std::string>;
// One entry of the plan: at stays (0, 0) when the entry gives no "at", and params holds only the
// indexes the entry lists, in the order the JSON object iterates them.
struct SPlaced
{
    const SEarlierFormat* format = nullptr;
    WorldPt at{0, 0};
    std::vector<std::pair<std::size_t, Value>> params;
};

SPlaced Read(const json& entry, const std::string& where)
{
    if (!entry.is_object())
        JsonFields::Fail(where, "an object is { \"object\": FORMAT, \"at\": [X, Y], \"params\": {...} }");
    // Any key besides these three is refused, so a misspelt key is reported rather than ignored.
    for (const auto& [key, value] : entry.items())
        if (key != "object" && key != "at" && key != "params")
            JsonFields::Fail(where, "an object does not know the key \"" + key + "\"");
    SPlaced placed;
    if (!entry.contains("object") || !entry["object"].is_string())
        JsonFields::Fail(where, "\"object\" names the format of an earlier layout's object");
    const std::string name = entry["object"];
    placed.format = FormatNamed(name);
    if (placed.format == nullptr)
        JsonFields::Fail(where, "\"" + name +
                                    "\" is no format of an earlier layout (\"DB5 Dialog Window\", "
                                    "\"DB5 Check Box\" and the other \"DB5\" kinds)");
    // From here on, messages also name the format, e.g. "drawing object 2 (DB5 Check Box)".
    const std::string what = where + " (" + name + ")";
    if (entry.contains("at"))
    {
        const json& at = entry["at"];
        if (!at.is_array() || at.size() != 2) JsonFields::Fail(what, "\"at\" is not a point [X, Y]");
        placed.at = WorldPt{JsonFields::Real(at[1], what + ", Y"), JsonFields::Real(at[0], what + ", X")};
    }
    if (!entry.contains("params")) return placed;
    if (!entry["params"].is_object()) JsonFields::Fail(what, "\"params\" is an object of values by index");
    const std::string_view styles = placed.format->styles;
    // The record's texts are reached through 16-bit offsets, after at most 10 bytes a slot.
    std::size_t texts = 10 * styles.size();
    for (const auto& [key, value] : entry["params"].items())
    {
        std::size_t index = 0;
        // Only plain decimal indexes pass: "", "x", "3a", "01" and any index at or past the
        // format's size are refused, while "0" is accepted.
        const auto [end, error] = std::from_chars(key.data(), key.data() + key.size(), index);
        if (key.empty() || error != std::errc() || end != key.data() + key.size() || index >= styles.size() ||
            (key.size() > 1 && key[0] == '0'))
            JsonFields::Fail(what, "parameter \"" + key + "\" is not an index from 0 to " +
                                       std::to_string(styles.size() - 1));
        const std::string at = what + ", parameter " + key;
        const char letter = styles[index];
        Value v;
        if (letter == 'L')
            v = JsonFields::IntegerOf<int32_t>(value, at);
        else if (letter == 'R')
            v = JsonFields::Real(value, at);
        else if (letter == 'B')
        {
            if (!value.is_boolean()) JsonFields::Fail(at, value.dump() + " is not " + KindOf(letter));
            v = value.get<bool>();
        }
        else
        {
            if (!value.is_string()) JsonFields::Fail(at, value.dump() + " is not " + KindOf(letter));
            // The scenario's UTF-8, stored as the host stores texts.
            v = FilingText::FromUTF8(value.get<std::string>());
            // Each text adds its UTF-8 length in the scenario plus one: a "kOpen" at index 1 of a
            // check box takes the total from 220 to 226.
            texts += value.get<std::string>().size() + 1;
        }
        placed.params.emplace_back(index, std::move(v));
    }
    // Checked once all parameters are read, so the record's texts are weighed together against the
    // 65535 that a 16-bit offset reaches.
    if (texts > std::numeric_limits<uint16_t>::max())
        JsonFields::Fail(what, "its texts pass the 64 KB an object's record holds");
    return placed;
}
} // namespace

// Failures name the object by its position from 1 in the list, with the same numbering in both
// passes.
std::size_t PlaceEarlierLayoutObjects(HostSession& session, const json& drawing)
{
    if (!drawing.is_array()) JsonFields::Fail("\"drawing\"", "a list of objects of earlier layouts");
    std::vector<SPlaced> plan;
    for (std::size_t i = 0; i < drawing.size(); ++i)
        plan.push_back(Read(drawing[i], "drawing object " + std::to_string(i + 1)));

    ParametricService& parametrics = session.Parametrics();
    for (std::size_t i = 0; i < plan.size(); ++i)
    {
        const SPlaced& placed = plan[i];
        const std::string where =
            "drawing object " + std::to_string(i + 1) + " (" + placed.format->name + ")";
        // The type must exist before Create can make an object of it.
        Define(parametrics, *placed.format);
        const Handle h = parametrics.Create(placed.format->name, placed.at, 0);
        if (h == nullptr) JsonFields::Fail(where, "the host could not make it");
        for (const auto& [index, value] : placed.params)
        {
            const std::string name = ParamName(index);
            bool written = false;
            if (const auto* n = std::get_if<int32_t>(&value))
                written = parametrics.SetParameterLong(h, name, *n);
            else if (const auto* b = std::get_if<bool>(&value))
                written = parametrics.SetParameterBool(h, name, *b);
            else if (const auto* r = std::get_if<double>(&value))
                written = parametrics.SetParameterReal(h, name, *r);
            else
                written = parametrics.SetParameterText(h, name, std::get<std::string>(value));
            // A setter answering false ends the run, naming the index that did not fit.
            if (!written)
                JsonFields::Fail(where + ", parameter " + std::to_string(index),
                                 "does not fit the object's record");
        }
    }
    // The number of entries in the list; an empty list places nothing and answers 0.
    return plan.size();
}
} // namespace StandIn
