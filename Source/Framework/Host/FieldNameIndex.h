// Every field of one record format, indexed: the fields' entries as one read of
// the field list gives them, and a look-up by name in one step instead of a walk
// of the list. The index is shared by every wrapper of the format and made again
// when the format's block changes in any byte (a field added, deleted, renamed or
// restyled), so it never answers for a format that is not what it was read from.
#pragma once

#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Host/TSmartFormat.h"
#include "QXTypes.h"

#include <array>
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
    static char Fold(char c) { return static_cast<char>(FoldUpperASCII(static_cast<unsigned char>(c))); }
    // Over every folded letter: names of one format often differ in one place
    // only ("Row1Height", "Row2Height"), which a hash of a few letters would miss.
    static uint32_t HashOf(const char* text, std::size_t length)
    {
        uint32_t hash = 2166136261u; // FNV-1a
        for (std::size_t i = 0; i < length; ++i)
            hash = (hash ^ FoldUpperASCII(static_cast<unsigned char>(text[i]))) * 16777619u;
        return hash ^ hash >> 16; // the slot is taken from the low bits
    }
    void Add(const std::string& name, short field);
    short Search(const char* text) const;

    Handle fFormat = nullptr;
    const void* fLayout = nullptr;
    std::vector<char> fBlock;
    bool fVerified = false;
    std::vector<TSmartFormat::FieldEntry> fEntries;
    std::vector<std::string> fNames; // by field, as stored
    std::vector<Slot> fSlots;        // open addressing, a power of two at least twice the names
    // Callers mostly pass the same constant texts: where each text was last
    // found is kept by its address, and taken again while the text there is still
    // the field's name as stored (one plain comparison, no hashing or folding).
    struct Recent
    {
        const char* text = nullptr;
        short field = 0;
    };
    mutable std::array<Recent, 256> fRecent{};
};
