// Every field of one record format, indexed: the fields' entries as one read of
// the field list gives them, and a look-up by name in one step instead of a walk
// of the list. The index is shared by every wrapper of the format and made again
// when the format's block changes in any byte (a field added, deleted, renamed or
// restyled), so it never answers for a format that is not what it was read from.
#pragma once

#include "Framework/Host/TSmartFormat.h"
#include "QXTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class FieldNameIndex
{
public:
    // The index of the format as its block is now.
    static std::shared_ptr<const FieldNameIndex> Of(Handle format);

    // What TSmartFormat::GetFieldEntries answers for the block: whether it
    // verifies as a format, and every field's entry in order.
    bool Verified() const { return fVerified; }
    const std::vector<TSmartFormat::FieldEntry>& Entries() const { return fEntries; }

    // The number of the first field named `name` (to its first NUL), ASCII
    // letter case ignored, as TSmartFormat::FindFieldNoCase finds it; 0 for none.
    short Find(const char* name) const;

private:
    // Names are at most 63 characters; each slot holds one folded to upper case.
    static constexpr std::size_t kLongestName = 63;
    struct Slot
    {
        uint32_t hash = 0;
        short field = 0; // 0: empty
        uint8_t length = 0;
        char name[kLongestName] = {};
    };
    static char Fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }
    // From the length and a few folded letters (names of one format often share
    // their beginnings, rarely their ends): a look-up reads the name once more only
    // to compare it.
    static uint32_t HashOf(const char* text, std::size_t length)
    {
        if (length == 0) return 0;
        const auto at = [text](std::size_t i)
        { return static_cast<uint32_t>(static_cast<unsigned char>(Fold(text[i]))); };
        const uint32_t letters =
            at(0) << 24 | at(length / 2) << 16 | at(length - 1) << 8 | at(length > 1 ? length - 2 : 0);
        const uint32_t hash = (letters ^ static_cast<uint32_t>(length) * 2654435761u) * 2246822519u;
        return hash ^ hash >> 16; // the slot is taken from the low bits: every letter counts there
    }
    void Add(const std::string& name, short field);

    Handle fFormat = nullptr;
    const void* fLayout = nullptr;
    std::vector<char> fBlock;
    bool fVerified = false;
    std::vector<TSmartFormat::FieldEntry> fEntries;
    std::vector<std::string> fNames; // by field, as stored
    std::vector<Slot> fSlots;        // open addressing, a power of two at least twice the names
};
