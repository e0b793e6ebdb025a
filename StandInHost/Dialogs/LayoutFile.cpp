#include "LayoutFile.h"

#include "Text/HostText.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <stdexcept>

namespace StandIn
{
namespace
{
using Json = nlohmann::json;

// Layout files are UTF-8; the module gets its texts in the application encoding.
std::string TextOf(const Json& spec, const char* key, const std::string& fallback = {})
{
    return HostText::FromUTF8(spec.value(key, fallback), QXText::GetApplicationEncoding());
}

[[noreturn]] void Fail(const std::string& what)
{
    throw std::runtime_error("dialog layout: " + what);
}

void PlaceItem(DialogItem& item, const Json& spec)
{
    using Relation = ItemPlacement::Relation;
    auto& p = item.placement;
    if (spec.value("first", false))
        p.relation = Relation::FirstInLayout;
    else if (spec.contains("in"))
        p = ItemPlacement::Of(Relation::FirstInGroup, spec.at("in").get<int32_t>());
    else if (spec.contains("below"))
        p = ItemPlacement::Of(Relation::Below, spec.at("below").get<int32_t>());
    else if (spec.contains("right"))
        p = ItemPlacement::Of(Relation::Right, spec.at("right").get<int32_t>());
    p.indent = spec.value<int16_t>("indent", 0);
    p.spacing = spec.value<int16_t>("spacing", 0);
}

void AddItem(DialogLayout& layout, const Json& spec)
{
    if (!spec.is_object() || !spec.contains("id") || !spec.contains("kind"))
        Fail("every item needs an \"id\" and a \"kind\"");
    const auto id = spec.at("id").get<int32_t>();
    const auto kindName = spec.at("kind").get<std::string>();
    const auto kind = ItemKindFromName(kindName);
    if (!kind) Fail("item " + std::to_string(id) + " has the unknown kind \"" + kindName + "\"");
    if (id <= kDialogCancelItem)
        Fail("item " + std::to_string(id) + ": items 1 and 2 are the layout's OK and Cancel buttons");

    DialogItem& item = layout.Add(id, *kind, TextOf(spec, "text"));
    item.width = spec.value<int16_t>("width", 0);
    item.height = spec.value<int16_t>("height", 0);
    item.help = TextOf(spec, "help");
    item.enabled = spec.value("enabled", true);
    item.visible = spec.value("visible", true);
    item.value = spec.value<int32_t>("value", 0);
    if (spec.contains("choices")) item.choices = spec.at("choices").get<std::vector<std::string>>();
    item.selected = spec.value<int16_t>("selected", -1);
    PlaceItem(item, spec);
}
} // namespace

DialogLayout LayoutFromJson(int32_t id, const Json& description)
{
    if (!description.is_object()) Fail("a layout is a JSON object");
    try
    {
        DialogLayout layout(id, TextOf(description, "title"), TextOf(description, "ok", "OK"),
                            TextOf(description, "cancel", "Cancel"));
        layout.hasHelp = description.value("help", false);
        layout.resizable = description.value("resizable", false);
        for (const Json& spec : description.value("items", Json::array()))
            AddItem(layout, spec);
        if (!layout.Verify()) Fail("an item is placed next to an item the layout does not have");
        return layout;
    }
    catch (const Json::exception& e)
    {
        Fail(e.what());
    }
}

std::optional<Json> ReadLayoutResource(const std::filesystem::path& folder, int16_t resourceID)
{
    const auto path = folder / (std::to_string(resourceID) + ".json");
    std::ifstream in(path);
    if (!in) return std::nullopt;
    try
    {
        return Json::parse(in);
    }
    catch (const Json::exception& e)
    {
        Fail(path.string() + ": " + e.what());
    }
}
} // namespace StandIn
