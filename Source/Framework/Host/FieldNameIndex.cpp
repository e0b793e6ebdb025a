#include "Framework/Host/FieldNameIndex.h"

#include "Framework/Host/HostHandles.h"
#include "Framework/Host/RecordVersion.h"
#include "Framework/Host/TSmartFormat.h"

#include <array>
#include <cstring>

std::string FieldNameIndex::Folded(const char* text, std::size_t length)
{
    std::string folded(text, length);
    for (char& c : folded)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return folded;
}

std::shared_ptr<const FieldNameIndex> FieldNameIndex::Of(Handle format)
{
    // A few formats in turn (a layer's controls and their links): each keeps its index.
    static std::array<std::shared_ptr<const FieldNameIndex>, 4> recent;
    static std::size_t next = 0;
    const void* layout = &CurrentFormatLayout();
    const int32_t size = format != nullptr && *format != nullptr ? HandleSize(format) : 0;
    for (const auto& index : recent)
        if (index != nullptr && index->fFormat == format && index->fLayout == layout &&
            index->fBlock.size() == static_cast<std::size_t>(size) &&
            (size == 0 || std::memcmp(index->fBlock.data(), *format, static_cast<std::size_t>(size)) == 0))
            return index;

    auto index = std::make_shared<FieldNameIndex>();
    index->fFormat = format;
    index->fLayout = layout;
    if (size > 0) index->fBlock.assign(*format, *format + size);
    std::vector<std::string> names;
    TSmartFormat(format).GetFieldNames(names);
    for (std::size_t i = 0; i < names.size(); ++i)
        index->fFields.emplace(Folded(names[i].data(), names[i].size()),
                               static_cast<short>(i + 1)); // the first wins
    recent[next] = index;
    next = (next + 1) % recent.size();
    return index;
}

short FieldNameIndex::Find(const char* name) const
{
    // Stored names are at most 63 characters: a longer one names no field.
    char folded[64];
    std::size_t length = 0;
    for (const char* c = name != nullptr ? name : ""; *c != 0; ++c, ++length)
    {
        if (length == sizeof folded) return 0;
        folded[length] = *c >= 'a' && *c <= 'z' ? static_cast<char>(*c - 32) : *c;
    }
    const auto found = fFields.find(std::string_view(folded, length));
    return found != fFields.end() ? found->second : short{0};
}
