// A 16-byte identifier. Byte 0 gives the first two hexadecimal digits of the
// text form {XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX} (upper case). New
// identifiers are random (version 4) ones from the system's random source.
#pragma once

#include "Framework/Base/TXString.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>

namespace QXFC::Tools
{
class UUID
{
public:
    // A new random identifier.
    UUID();
    // Each word least significant byte first: a gives bytes 0 to 3, ... d 12 to 15.
    UUID(uint32_t a, uint32_t b, uint32_t c, uint32_t d);
    // The first `count` bytes (at most 16); the rest 0.
    UUID(const uint8_t* bytes, std::size_t count);
    // The 32-bit and both 16-bit fields most significant byte first, then the 8 bytes.
    explicit UUID(const QXIID& iid);
    // The braced text form, hexadecimal digits of either case; any other text
    // gives a new random identifier.
    explicit UUID(const TXString& text);
    UUID(const UUID&) = default;
    UUID& operator=(const UUID&) = default;

    bool operator==(const UUID& other) const;
    bool operator!=(const UUID& other) const { return !(*this == other); }

    void GetUUID(uint32_t& a, uint32_t& b, uint32_t& c, uint32_t& d) const;
    // `count` bytes: the identifier's, then 0 from position 16 on.
    void GetUUID(uint8_t* bytes, std::size_t count) const;
    void GetUUID(QXIID& iid) const;

    operator TXString() const { return ToString(true); }
    TXString ToString(bool withBraces) const;

    // 24 characters: each of the four words as six base-N digits of `alphabet`,
    // least significant first. Empty for an empty alphabet.
    TXString Encode(const TXString& alphabet) const;

    static constexpr std::size_t kTextLength = 38;

private:
    void Generate();
    // Reads the 16 digit pairs of a text form starting at `first`.
    void ParseDigits(const char* text, std::size_t first);

    uint8_t fBytes[16] = {};
};
} // namespace QXFC::Tools
