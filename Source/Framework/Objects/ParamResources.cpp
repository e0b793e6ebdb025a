/*
 * Loads a plug-in resource's bytes into a std::string, then parses them as a 16-bit count followed
 * by fixed-size entries. Count rejects any resource shorter than the entries it announces, so each
 * later At and PascalAt read falls inside the copied bytes. ReadParamDefs and ReadChoices each
 * return a vector, or nothing when the resource is missing, empty or short.
 */
#include "Framework/Objects/ParamResources.h"

#include "Framework/HostAccess/HostCalls.h"
#include "ResourceTypes.h"

#include <cstring>

namespace QXFC::QXObjects::ParamResources
{
namespace
{
constexpr ResType kParamDefsType = MakeResType("Prm#");
constexpr ResType kChoicesType = MakeResType("Chc#");

// A resource's bytes, released at once.
std::optional<std::string> Load(ResType type, int16_t id)
{
    Handle h = reinterpret_cast<Handle>(HX_GetResource(gCBP, type, id, 1));
    if (h == nullptr) return std::nullopt;
    std::optional<std::string> bytes;
    int32_t size = 0;
    HX_GetHandleSize(gCBP, h, &size);
    // The bytes are copied before the release, so the result outlives the handle. A null master
    // pointer or zero size yields nothing.
    if (*h != nullptr && size > 0) bytes = std::string(*h, static_cast<std::size_t>(size));
    HX_ReleaseResource(gCBP, h);
    return bytes;
}

template <class T> T At(const std::string& bytes, std::size_t offset)
{
    T value{};
    // Copies sizeof(T) bytes at any offset into a value, so no aligned access is needed.
    std::memcpy(&value, bytes.data() + offset, sizeof value);
    return value;
}

// A length-prefixed text in a slot of `capacity` bytes (length byte included).
TXString PascalAt(const std::string& bytes, std::size_t offset, std::size_t capacity)
{
    // The length byte is clamped to capacity - 1, so text never runs past its slot. A length byte
    // of 200 in a 64-byte slot gives 63 characters.
    const std::size_t length = std::min<std::size_t>(static_cast<uint8_t>(bytes[offset]), capacity - 1);
    TXString text;
    text.SetEqual(bytes.data() + offset + 1, static_cast<uint32_t>(length));
    return text;
}

// The count at the start, when the resource holds that many entries.
std::optional<std::size_t> Count(const std::string& bytes, std::size_t first, std::size_t entrySize)
{
    // Fewer bytes than `first` cannot even hold the count.
    if (bytes.size() < first) return std::nullopt;
    const int16_t count = At<int16_t>(bytes, 0);
    // A count of 3 in "Prm#" needs at least 2 + 3 * 388 = 1166 bytes. A count of 0 passes and
    // gives an empty vector, not nothing.
    if (count < 0 || bytes.size() < first + entrySize * static_cast<std::size_t>(count)) return std::nullopt;
    return static_cast<std::size_t>(count);
}
} // namespace

std::optional<std::vector<ParamEntry>> ReadParamDefs()
{
    const auto bytes = Load(kParamDefsType, kParamDefsID);
    if (!bytes) return std::nullopt;
    const auto count = Count(*bytes, kParamEntriesOffset, kParamEntrySize);
    if (!count) return std::nullopt;
    std::vector<ParamEntry> entries;
    for (std::size_t i = 0; i < *count; ++i)
    {
        const std::size_t entry = kParamEntriesOffset + kParamEntrySize * i;
        // The universal name's capacity is the localized name's offset, 64, so it stops where that
        // name begins.
        entries.push_back({PascalAt(*bytes, entry + kParamUniversalNameOffset, kParamLocalizedNameOffset),
                           PascalAt(*bytes, entry + kParamLocalizedNameOffset, 256),
                           At<uint8_t>(*bytes, entry + kParamKindOffset),
                           At<int16_t>(*bytes, entry + kParamChoicesIDOffset)});
    }
    return entries;
}

std::optional<std::vector<Choice>> ReadChoices(int16_t id)
{
    const auto bytes = Load(kChoicesType, id);
    if (!bytes) return std::nullopt;
    const auto count = Count(*bytes, kChoiceEntriesOffset, kChoiceEntrySize);
    if (!count) return std::nullopt;
    std::vector<Choice> choices;
    for (std::size_t j = 0; j < *count; ++j)
    {
        const std::size_t entry = kChoiceEntriesOffset + kChoiceEntrySize * j;
        // Each half of a 512-byte choice entry is a 256-byte length-prefixed text: universal at 0,
        // localized at 256.
        choices.push_back({PascalAt(*bytes, entry + kChoiceUniversalOffset, 256),
                           PascalAt(*bytes, entry + kChoiceLocalizedOffset, 256)});
    }
    return choices;
}
} // namespace QXFC::QXObjects::ParamResources
