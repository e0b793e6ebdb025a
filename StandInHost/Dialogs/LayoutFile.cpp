/*
 * Builds a DialogLayout from its JSON description and finds the JSON file for a numbered layout
 * resource. LayoutFromJson reads the title and the OK and Cancel texts, then hands each element of
 * "items" to AddItem. AddItem checks the item's id and kind, fills its state and passes it to
 * PlaceItem. All texts are converted from UTF-8 to the application encoding. Errors are
 * std::runtime_error messages starting with "dialog layout", and parser exceptions are caught and
 * rethrown in the same form.
 */
#include "LayoutFile.h"

#include "JsonFields.h"
#include "Text/HostText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace StandIn
{
namespace
{
using Json = nlohmann::json;
using namespace JsonFields;

// This file's own Fail prefixes "dialog layout: "; calls written JsonFields::Fail take a place and
// a message instead.
[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("dialog layout: " + what);
}

// Layout files are UTF-8; the module gets its texts in the application encoding.
std::string TextOf(const Json& spec, const char* key, const std::string& where,
                   const std::string& fallback = {})
{
    // A missing key gives the fallback, which is converted along with any text read from the file.
    return HostText::FromUTF8(TextField(spec, key, fallback, where), QXText::GetApplicationEncoding());
}

void PlaceItem(DialogItem& item, const Json& spec, const std::string& where)
{
    using Relation = ItemPlacement::Relation;
    auto& p = item.placement;
    // Only one relation is taken, in the order first, in, below, right. An item with none keeps
    // the placement it was created with, but its indent and spacing are still set.
    if (FlagField(spec, "first", false, where))
        p.relation = Relation::FirstInLayout;
    else if (spec.contains("in"))
        p = ItemPlacement::Of(Relation::FirstInGroup, RequiredInteger<int32_t>(spec, "in", where));
    else if (spec.contains("below"))
        p = ItemPlacement::Of(Relation::Below, RequiredInteger<int32_t>(spec, "below", where));
    else if (spec.contains("right"))
        p = ItemPlacement::Of(Relation::Right, RequiredInteger<int32_t>(spec, "right", where));
    // Missing indent or spacing becomes 0, which also overwrites any value the placement had
    // before.
    p.indent = IntegerField<int16_t>(spec, "indent", 0, where);
    p.spacing = IntegerField<int16_t>(spec, "spacing", 0, where);
}

void AddItem(DialogLayout& layout, const Json& spec, std::size_t index)
{
    // Items are numbered from 1 in messages, so the first array element is reported as item 1.
    std::string where = "dialog layout, item " + std::to_string(index + 1);
    if (!spec.is_object() || !spec.contains("id") || !spec.contains("kind"))
        JsonFields::Fail(where, "every item needs an \"id\" and a \"kind\"");
    const auto id = RequiredInteger<int32_t>(spec, "id", where);
    where += " (id " + std::to_string(id) + ")";
    const auto kindName = TextField(spec, "kind", {}, where);
    const auto kind = ItemKindFromName(kindName);
    if (!kind) JsonFields::Fail(where, "the unknown kind \"" + kindName + "\"");
    // Ids up to kDialogCancelItem are refused because the layout's own OK and Cancel buttons hold
    // them.
    if (id <= kDialogCancelItem)
        JsonFields::Fail(where, "items 1 and 2 are the layout's OK and Cancel buttons");
    // Duplicate ids are refused: the second item with an id reports that an earlier one has it.
    if (layout.Find(id) != nullptr) JsonFields::Fail(where, "an item of this id comes earlier");

    DialogItem& item = layout.Add(id, *kind, TextOf(spec, "text", where));
    item.width = IntegerField<int16_t>(spec, "width", 0, where);
    item.height = IntegerField<int16_t>(spec, "height", 0, where);
    item.help = TextOf(spec, "help", where);
    item.enabled = FlagField(spec, "enabled", true, where);
    item.visible = FlagField(spec, "visible", true, where);
    item.value = IntegerField<int32_t>(spec, "value", 0, where);
    if (spec.contains("choices"))
    {
        const Json& choices = spec.at("choices");
        if (!choices.is_array()) JsonFields::Fail(where + ", \"choices\"", "not an array of texts");
        for (const Json& choice : choices)
        {
            if (!choice.is_string())
                JsonFields::Fail(where + ", \"choices\"", choice.dump() + " is not a text");
            // Choices are stored as given, without the conversion to the application encoding that
            // TextOf applies to other texts.
            item.choices.push_back(choice.get<std::string>());
        }
    }
    // A missing "selected" gives -1.
    item.selected = IntegerField<int16_t>(spec, "selected", -1, where);
    PlaceItem(item, spec, where);
}
} // namespace

DialogLayout LayoutFromJson(int32_t id, const Json& description)
{
    // This check sits outside the try block, so a non-object description fails with the file's own
    // message rather than a parser exception.
    if (!description.is_object()) Fail("a layout is a JSON object");
    try
    {
        const std::string where = "dialog layout";
        DialogLayout layout(id, TextOf(description, "title", where), TextOf(description, "ok", where, "OK"),
                            TextOf(description, "cancel", where, "Cancel"));
        layout.hasHelp = FlagField(description, "help", false, where);
        layout.resizable = FlagField(description, "resizable", false, where);
        if (auto items = description.find("items"); items != description.end())
        {
            if (!items->is_array()) Fail("\"items\" is an array");
            for (std::size_t i = 0; i < items->size(); ++i)
                AddItem(layout, (*items)[i], i);
        }
        // Verify runs only after every item is added, so an item may name an anchor that appears
        // later in the array.
        if (!layout.Verify()) Fail("an item is placed next to an item the layout does not have");
        return layout;
    }
    catch (const Json::exception& e)
    {
        // JSON exceptions raised while reading the description are rethrown with the "dialog
        // layout: " prefix.
        Fail(e.what());
    }
}

std::optional<Json> ReadLayoutResource(const std::filesystem::path& folder, int16_t resourceID)
{
    const auto path = folder / (std::to_string(resourceID) + ".json");
    std::error_code error;
    // If existence cannot be determined, the error_code overload returns false, and this is
    // treated as no resource. A negative resource id gives a name such as "-5.json".
    if (!std::filesystem::exists(path, error)) return std::nullopt;
    return JsonFields::ReadFile(path);
}
} // namespace StandIn
