// Where the controls of a layout file stand. The host's documents give no
// lines, so a message about a control finds its line by scanning the text: the
// line of each "Control" element the import walks (the children of the first
// "Controls" under the root), in the walk's order.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace DialogBuilder::Library::Serializator
{
// Lines count from 1, by line feeds, or by returns in a text without one. A text
// the scan cannot follow (not ASCII-based, or cut short) gives fewer lines than
// it holds controls: those after the last one found have none.
std::vector<uint32_t> ControlElementLines(std::string_view xml);
} // namespace DialogBuilder::Library::Serializator
