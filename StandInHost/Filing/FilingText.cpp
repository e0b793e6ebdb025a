#include "FilingText.h"

#include "Text/HostText.h"
#include "TextServices.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <unordered_map>
#include <vector>

namespace StandIn::FilingText
{
// Thirty-two bytes at a time, then eight, the last eight read once more: every
// name and text of a document read is asked, and every line of a text file written.
bool IsASCII(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* const bytes = text.data();
    const std::size_t size = text.size();
    if (size < 8)
    {
        for (std::size_t i = 0; i < size; ++i)
            if (static_cast<unsigned char>(bytes[i]) >= 0x80) return false;
        return true;
    }
    std::size_t i = 0;
    for (; i + 32 <= size; i += 32)
    {
        uint64_t words[4];
        std::memcpy(words, bytes + i, sizeof words);
        if (((words[0] | words[1] | words[2] | words[3]) & kHighBits) != 0) return false;
    }
    uint64_t word;
    for (; i + 8 <= size; i += 8)
    {
        std::memcpy(&word, bytes + i, 8);
        if ((word & kHighBits) != 0) return false;
    }
    std::memcpy(&word, bytes + size - 8, 8);
    return (word & kHighBits) == 0;
}

namespace
{

// UTF-16 of text in `encoding`; empty when the text is not valid in it.
std::u16string ToUnits(std::string_view text, QXText::TextEncoding encoding)
{
    std::u16string units(text.size() + 1, u'\0');
    size_t written = 0;
    if (QXText::Convert(HostText::Converter(encoding, true), text.data(), text.size(), units.data(),
                        units.size() * 2, 0, nullptr, &written) != QXText::kStatusOK)
        return {};
    units.resize(written / 2);
    return units;
}

// Text in `encoding` of UTF-16; the conversion's status.
int32_t FromUnits(const std::u16string& units, QXText::TextEncoding encoding, uint32_t flags,
                  std::string& text)
{
    text.assign(units.size() * 4 + 4, '\0');
    size_t written = 0;
    const int32_t status =
        QXText::Convert(HostText::Converter(encoding, false), units.data(), units.size() * 2, text.data(),
                        text.size(), flags, nullptr, &written);
    text.resize(written);
    return status;
}

// What one character converts to, learnt from the converters once: a
// document's texts repeat few characters, and a conversion costs far more
// than a look-up. The encodings are stateless, so a text converts as its
// characters do one by one; a character the converters refuse sends the
// whole text through them, which decides what such a text gives.
struct SCharacter
{
    bool valid = false;         // the converters took it
    bool representable = false; // no fallback was needed
    std::string converted;
};

class CCharacters
{
public:
    // The cache of the current application encoding, emptied when that changes.
    static CCharacters& Current()
    {
        static CCharacters cache;
        const QXText::TextEncoding encoding = QXText::GetApplicationEncoding();
        if (encoding != cache.fEncoding)
        {
            cache.fFromUTF8.clear();
            cache.fToUTF8.clear();
            cache.fEncoding = encoding;
            // Bytes of a double-byte encoding are no characters by themselves.
            cache.fSingleByte = true;
            for (int byte = 0x80; byte <= 0xFF; ++byte)
            {
                const char c = static_cast<char>(byte);
                if (QXText::CharacterByteType(&c, 0, QXText::kScriptApplication) != QXText::kSingleByte)
                    cache.fSingleByte = false;
            }
        }
        return cache;
    }

    // The character of UTF-8 `sequence` (2 to 4 bytes) in the application encoding.
    const SCharacter& FromUTF8(std::string_view sequence)
    {
        uint32_t key = 0;
        for (const char c : sequence)
            key = key << 8 | static_cast<unsigned char>(c);
        const auto [found, added] = fFromUTF8.try_emplace(key);
        if (added)
        {
            const std::u16string units = ToUnits(sequence, QXText::kEncodingUTF8);
            SCharacter& character = found->second;
            if (!units.empty())
            {
                const int32_t status =
                    FromUnits(units, fEncoding, QXText::kUseFallbacks, character.converted);
                character.valid = status == QXText::kStatusOK || status == QXText::kStatusUsedFallbacks;
                character.representable = status == QXText::kStatusOK;
            }
        }
        return found->second;
    }

    // The UTF-8 of one byte at or above 0x80 of a single-byte application
    // encoding; null for a double-byte one.
    const SCharacter* ToUTF8(unsigned char byte)
    {
        if (!fSingleByte) return nullptr;
        const auto [found, added] = fToUTF8.try_emplace(byte);
        if (added)
        {
            const char c = static_cast<char>(byte);
            const std::u16string units = ToUnits(std::string_view(&c, 1), fEncoding);
            SCharacter& character = found->second;
            if (!units.empty())
            {
                const int32_t status =
                    FromUnits(units, QXText::kEncodingUTF8, QXText::kUseFallbacks, character.converted);
                character.valid = status == QXText::kStatusOK || status == QXText::kStatusUsedFallbacks;
                character.representable = status == QXText::kStatusOK;
            }
        }
        return &found->second;
    }

private:
    QXText::TextEncoding fEncoding = ~QXText::TextEncoding{0};
    bool fSingleByte = false;
    std::unordered_map<uint32_t, SCharacter> fFromUTF8;
    std::unordered_map<unsigned char, SCharacter> fToUTF8;
};

// The byte count of the UTF-8 sequence `lead` starts, or 0 for a byte that
// starts none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xC0 && lead < 0xE0) return 2;
    if (lead >= 0xE0 && lead < 0xF0) return 3;
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    return 0;
}

// UTF-8 into the application encoding through the cache, fallbacks into
// `out` when given; false when a character needs the whole-text conversion.
bool FromUTF8ByCharacter(std::string_view utf8, std::string* out, bool& representable)
{
    CCharacters& characters = CCharacters::Current();
    representable = true;
    if (out != nullptr) out->reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
    {
        const auto c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80)
        {
            if (out != nullptr) out->push_back(utf8[i]);
            ++i;
            continue;
        }
        const std::size_t length = SequenceLength(c);
        if (length == 0 || i + length > utf8.size()) return false;
        for (std::size_t k = 1; k < length; ++k)
            if ((static_cast<unsigned char>(utf8[i + k]) & 0xC0) != 0x80) return false;
        const SCharacter& character = characters.FromUTF8(utf8.substr(i, length));
        if (!character.valid) return false;
        representable = representable && character.representable;
        if (out != nullptr) out->append(character.converted);
        i += length;
    }
    return true;
}
} // namespace

void ToUTF8(std::string_view text, std::string& utf8)
{
    if (IsASCII(text))
        utf8.assign(text);
    else
        utf8 = ToUTF8(text);
}

std::string ToUTF8(std::string_view text)
{
    if (IsASCII(text)) return std::string(text);
    {
        CCharacters& characters = CCharacters::Current();
        std::string utf8;
        utf8.reserve(text.size() * 2);
        bool known = true;
        for (std::size_t i = 0; i < text.size() && known; ++i)
        {
            const auto c = static_cast<unsigned char>(text[i]);
            if (c < 0x80)
            {
                utf8.push_back(text[i]);
                continue;
            }
            const SCharacter* character = characters.ToUTF8(c);
            known = character != nullptr && character->valid;
            if (known) utf8.append(character->converted);
        }
        if (known) return utf8;
    }
    const std::u16string units = ToUnits(text, QXText::GetApplicationEncoding());
    if (units.empty())
    {
        std::string kept(text);
        for (char& c : kept)
            if (static_cast<unsigned char>(c) >= 0x80) c = '?';
        return kept;
    }
    std::string utf8;
    FromUnits(units, QXText::kEncodingUTF8, QXText::kUseFallbacks, utf8);
    return utf8;
}

bool Representable(std::string_view utf8)
{
    if (IsASCII(utf8)) return true;
    bool representable = true;
    if (FromUTF8ByCharacter(utf8, nullptr, representable)) return representable;
    const std::u16string units = ToUnits(utf8, QXText::kEncodingUTF8);
    if (units.empty()) return false;
    std::string text;
    // No fallbacks: a character without a byte fails the conversion.
    return FromUnits(units, QXText::GetApplicationEncoding(), 0, text) == QXText::kStatusOK;
}

std::size_t FirstUnrepresentableLine(std::string_view utf8)
{
    // Lines are looked at only when the whole text has a character it lacks.
    if (Representable(utf8)) return static_cast<std::size_t>(-1);
    std::size_t line = 0;
    for (std::size_t start = 0; start <= utf8.size(); ++line)
    {
        const std::size_t end = std::min(utf8.find('\n', start), utf8.size());
        if (!Representable(utf8.substr(start, end - start))) return line;
        start = end + 1;
    }
    return static_cast<std::size_t>(-1);
}

std::string FromUTF8(std::string_view utf8)
{
    if (IsASCII(utf8)) return std::string(utf8);
    std::string text;
    bool representable = true;
    if (FromUTF8ByCharacter(utf8, &text, representable)) return text;
    text.clear();
    FromUnits(ToUnits(utf8, QXText::kEncodingUTF8), QXText::GetApplicationEncoding(), QXText::kUseFallbacks,
              text);
    return text;
}
} // namespace StandIn::FilingText
