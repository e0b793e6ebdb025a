// The parameter definitions ("Prm#" 128) and choice lists ("Chc#") a plug-in
// carries in its resources, read in their byte layouts. A resource is taken only
// when its size holds the entries its count announces, and an entry only when
// its universal name is the field's: another plug-in's resources are not ours.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace QXFC::QXObjects::ParamResources
{
inline constexpr int16_t kParamDefsID = 128;
inline constexpr uint8_t kChoiceParamKind = 8;

// "Prm#" 128: a 16-bit count, then 388-byte entries from byte 2.
inline constexpr std::size_t kParamCountOffset = 0;
inline constexpr std::size_t kParamEntriesOffset = 2;
inline constexpr std::size_t kParamEntrySize = 388;
inline constexpr std::size_t kParamUniversalNameOffset = 0; // length-prefixed, up to 63 characters
inline constexpr std::size_t kParamLocalizedNameOffset = 64;
inline constexpr std::size_t kParamKindOffset = 385;
inline constexpr std::size_t kParamChoicesIDOffset = 386;
static_assert(kParamChoicesIDOffset + 2 == kParamEntrySize);

// "Chc#": a 16-bit count, then 512-byte entries from byte 2.
inline constexpr std::size_t kChoiceEntriesOffset = 2;
inline constexpr std::size_t kChoiceEntrySize = 512;
inline constexpr std::size_t kChoiceUniversalOffset = 0;
inline constexpr std::size_t kChoiceLocalizedOffset = 256;

struct ParamEntry
{
    TXString universalName;
    TXString localizedName;
    uint8_t kind = 0;
    int16_t choicesID = 0;
};

struct Choice
{
    TXString universal;
    TXString localized;
};

// What "Prm#" 128 holds: nothing when the host has no such resource (or an
// empty one, or one too short for its count).
std::optional<std::vector<ParamEntry>> ReadParamDefs();
// Choice list `id`; nothing when it is missing or malformed.
std::optional<std::vector<Choice>> ReadChoices(int16_t id);
} // namespace QXFC::QXObjects::ParamResources
