// Dialog layout resources in their readable form: one JSON object per layout,
// kept as Resources/Dialogs/<number>.json.
//
//   { "title": "Object Info", "ok": "OK", "cancel": "Cancel", "help": false, "resizable": false,
//     "items": [
//       { "id": 4, "kind": "static-text", "text": "Name:", "width": 12, "first": true },
//       { "id": 5, "kind": "edit-text", "text": "", "width": 30, "height": 1, "right": 4 },
//       { "id": 6, "kind": "check-box", "text": "Locked", "below": 4 },
//       { "id": 7, "kind": "pull-down", "choices": ["Left", "Right"], "selected": 0, "in": 8 } ] }
//
// An item names its kind (ItemKinds.def) and is placed first in the layout
// ("first"), first in a group ("in"), below or right of another item; "indent"
// and "spacing" go with the placement. "value", "help", "enabled", "visible"
// and "choices" give its initial state.
#pragma once

#include "DialogLayout.h"

#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <optional>

namespace StandIn
{
// Builds layout `id` from a description; throws std::runtime_error naming what is wrong.
DialogLayout LayoutFromJson(int32_t id, const nlohmann::json& description);
// The description of a layout resource in `folder`; nothing when there is no such file.
// Throws std::runtime_error naming the file when it is not a regular file of
// bounded size and nesting holding valid JSON.
std::optional<nlohmann::json> ReadLayoutResource(const std::filesystem::path& folder, int16_t resourceID);
} // namespace StandIn
