// Drawings made with the dialog builder's previous version: one parametric
// object of an old "DB5" kind per control and one for the dialog, their
// parameters addressed by position. No plug-in of theirs is loaded, so the host
// knows their formats from the table here and never regenerates them.
#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>

namespace StandIn
{
class HostSession;

// Places the objects a scenario's "drawing" lists on the current layer:
//   [ { "object": "DB5 Check Box", "at": [X, Y], "params": { "0": 7, "1": "kOpen" } } ]
// Each parameter is given by its index as text, with a value of the type its
// format holds there (a whole number, a text, true or false, a number). A
// runtime error naming the object (from 1) and the parameter for anything else,
// with nothing placed. Answers the number of objects placed.
std::size_t PlaceEarlierLayoutObjects(HostSession& session, const nlohmann::json& drawing);
} // namespace StandIn
