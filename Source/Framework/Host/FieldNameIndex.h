// Every field's name of one record format, indexed: a look-up by name in one
// step instead of a walk of the field list. The index is shared by every
// wrapper of the format and made again when the format's block changes in any
// byte (a field added, deleted or renamed), so it never answers for a format
// that is not what it was read from.
#pragma once

#include "QXTypes.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class FieldNameIndex
{
public:
    // The index of the format as its block is now.
    static std::shared_ptr<const FieldNameIndex> Of(Handle format);

    // The number of the first field named `name` (to its first NUL), ASCII
    // letter case ignored, as TSmartFormat::FindFieldNoCase finds it; 0 for none.
    short Find(const char* name) const;

private:
    static std::string Folded(const char* text, std::size_t length);
    // Looked up by a folded name in a buffer of the caller's, with no text made.
    struct Hash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const { return std::hash<std::string_view>{}(text); }
    };

    Handle fFormat = nullptr;
    const void* fLayout = nullptr;
    std::vector<char> fBlock;
    std::unordered_map<std::string, short, Hash, std::equal_to<>> fFields;
};
