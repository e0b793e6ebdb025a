// Text encodings and their conversion, on the C library's iconv.
#include "TextServices.h"
#include "TextServicesControl.h"

#include <iconv.h>

#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

namespace
{
// One row per supported encoding; shiftJISLeadBytes marks the encodings in which CharacterByteType
// looks for two-byte characters.
struct EncodingInfo
{
    QXText::TextEncoding number;
    const char* iconvName;
    bool shiftJISLeadBytes;
};

// Each QX_ENCODING entry in Encodings.def becomes one row, in file order.
constexpr EncodingInfo kEncodings[] = {
#define QX_ENCODING(number, name, sjis) {number, name, sjis},
#include "Encodings.def"
};

// FixCodePoints and the fallback path read UTF-16 units with memcpy into a uint16_t, which matches
// UTF-16LE only on a little-endian machine.
static_assert(std::endian::native == std::endian::little, "UTF-16 is exchanged in native order");
constexpr const char* kUTF16 = "UTF-16LE";

// Both settings start as Mac Roman and change only through StandIn::TextControl.
QXText::TextEncoding gSystemEncoding = QXText::kEncodingMacRoman;
size_t gConvertersMade = 0;
QXText::TextEncoding gApplicationEncoding = QXText::kEncodingMacRoman;
// Raised on every settings change, even one that sets the same encoding again, and read through
// QXText::gEncodingGeneration so callers can tell that a cached result is stale.
uint32_t gGeneration = 0;

// Linear scan that returns null for an encoding missing from the table, which makes
// IsKnownEncoding false and CreateConverter fail.
const EncodingInfo* Find(QXText::TextEncoding encoding)
{
    for (const EncodingInfo& info : kEncodings)
        if (info.number == encoding) return &info;
    return nullptr;
}

// Code points where the platform's table and iconv's differ for the same byte:
// iconv's is swapped in before encoding and the platform's after decoding.
struct CodePointFix
{
    QXText::TextEncoding encoding;
    uint16_t platform;
    uint16_t iconv;
};

constexpr CodePointFix kCodePointFixes[] = {
    {QXText::kEncodingMacRoman, 0x2206, 0x0394}, // 0xC6: increment, not Greek capital delta
    {QXText::kEncodingMacRoman, 0xF8FF, 0xE01E}, // 0xF0: the Apple logo
    {QXText::kEncodingMacIcelandic, 0x2206, 0x0394},
    {QXText::kEncodingMacIcelandic, 0xF8FF, 0xE01E},
};

bool HasCodePointFixes(QXText::TextEncoding encoding)
{
    for (const CodePointFix& fix : kCodePointFixes)
        if (fix.encoding == encoding) return true;
    return false;
}

// Replaces, in `count` UTF-16 units, the platform's code points by iconv's or back.
void FixCodePoints(QXText::TextEncoding encoding, unsigned char* units, size_t count, bool toIconv)
{
    // Units are copied through memcpy, so the buffer needs no alignment; each unit gets at most
    // one replacement, from the first matching row.
    for (size_t i = 0; i < count; ++i)
    {
        uint16_t unit;
        std::memcpy(&unit, units + 2 * i, 2);
        for (const CodePointFix& fix : kCodePointFixes)
            if (fix.encoding == encoding && unit == (toIconv ? fix.platform : fix.iconv))
            {
                unit = toIconv ? fix.iconv : fix.platform;
                std::memcpy(units + 2 * i, &unit, 2);
                break;
            }
    }
}

bool IsLeadByte(unsigned char c)
{
    // Example: 0x82 and 0xE0 are lead bytes, while 0x41 and 0xA0 are not.
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// Japanese is fixed and system and application follow their settings; every other script falls
// back to Mac Roman.
QXText::TextEncoding ScriptEncoding(int16_t script)
{
    switch (script)
    {
    case QXText::kScriptSystem:
        return gSystemEncoding;
    case QXText::kScriptApplication:
        return gApplicationEncoding;
    case QXText::kScriptJapanese:
        return QXText::kEncodingMacJapanese;
    default:
        return QXText::kEncodingMacRoman;
    }
}
} // namespace

// Owns an iconv descriptor for one direction; the encoding is kept to choose which code-point
// fixes apply.
struct QXText::Converter
{
    iconv_t cd;
    bool toUnicode;
    QXText::TextEncoding encoding;
};

namespace StandIn::TextControl
{
void SetSystemEncoding(QXText::TextEncoding encoding)
{
    gSystemEncoding = encoding;
    ++gGeneration;
}

void SetApplicationEncoding(QXText::TextEncoding encoding)
{
    gApplicationEncoding = encoding;
    ++gGeneration;
}

void Reset()
{
    gSystemEncoding = QXText::kEncodingMacRoman;
    gApplicationEncoding = QXText::kEncodingMacRoman;
    ++gGeneration;
}

size_t ConvertersMade()
{
    return gConvertersMade;
}

const char* IconvName(QXText::TextEncoding encoding)
{
    const EncodingInfo* info = Find(encoding);
    return info != nullptr ? info->iconvName : nullptr;
}
} // namespace StandIn::TextControl

namespace QXText
{
const uint32_t& gEncodingGeneration = gGeneration;

TextEncoding GetSystemEncoding()
{
    return gSystemEncoding;
}

TextEncoding GetApplicationEncoding()
{
    return gApplicationEncoding;
}

bool IsKnownEncoding(TextEncoding encoding)
{
    return Find(encoding) != nullptr;
}

Converter* CreateConverter(TextEncoding encoding, bool toUnicode)
{
    const EncodingInfo* info = Find(encoding);
    if (info == nullptr) return nullptr;
    // With toUnicode set the converter goes from the encoding to UTF-16LE, otherwise the reverse.
    // If iconv does not know the name it returns (iconv_t)-1 and no converter is made.
    iconv_t cd = toUnicode ? iconv_open(kUTF16, info->iconvName) : iconv_open(info->iconvName, kUTF16);
    if (cd == reinterpret_cast<iconv_t>(-1)) return nullptr;
    // Counted only once iconv_open succeeds; the caller owns the result and must release it with
    // DisposeConverter.
    ++gConvertersMade;
    return new Converter{cd, toUnicode, encoding};
}

void DisposeConverter(Converter* converter)
{
    if (converter == nullptr) return;
    iconv_close(converter->cd);
    delete converter;
}

int32_t Convert(Converter* converter, const void* in, size_t inBytes, void* out, size_t outBytes,
                uint32_t flags, size_t* bytesRead, size_t* bytesWritten)
{
    size_t readCount = 0;
    size_t writtenCount = 0;
    int32_t status = kStatusOK;
    // Null arguments are reported as an unsupported encoding, with nothing read or written.
    if (converter == nullptr || (inBytes != 0 && in == nullptr) || (outBytes != 0 && out == nullptr))
        status = kStatusUnsupportedEncoding;
    else
    {
        // Resets iconv's shift state so each call starts fresh, with nothing carried over from an
        // earlier call that failed part way through.
        iconv(converter->cd, nullptr, nullptr, nullptr, nullptr);
        const bool fixes = HasCodePointFixes(converter->encoding);
        std::vector<unsigned char> fixedInput;
        // The input is const, so fixes toward iconv go into a copy; an odd trailing byte is copied
        // but not fixed.
        if (fixes && !converter->toUnicode)
        {
            fixedInput.assign(static_cast<const unsigned char*>(in),
                              static_cast<const unsigned char*>(in) + inBytes);
            FixCodePoints(converter->encoding, fixedInput.data(), inBytes / 2, true);
            in = fixedInput.data();
        }
        char* src = const_cast<char*>(static_cast<const char*>(in));
        char* dst = static_cast<char*>(out);
        size_t srcLeft = inBytes;
        size_t dstLeft = outBytes;
        // iconv aborts on a null output even when it has no room: there is none.
        if (dst == nullptr && srcLeft > 0) status = kStatusOutputBufferFull;
        while (srcLeft > 0 && dst != nullptr)
        {
            // A result other than -1 means all of the input was consumed.
            if (iconv(converter->cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<size_t>(-1)) break;
            if (errno == E2BIG)
            {
                status = kStatusOutputBufferFull;
                break;
            }
            // A character the target cannot hold: from UTF-16, a fallback replaces it when asked for.
            if (errno == EILSEQ && !converter->toUnicode && (flags & kUseFallbacks) != 0 && srcLeft >= 2)
            {
                uint16_t unit;
                std::memcpy(&unit, src, 2);
                // A high surrogate is skipped together with its pair as one character. Example:
                // with 6 bytes left starting with 0xD83D, 4 are skipped, one '?' is written and 2
                // bytes go back to iconv.
                const size_t skip = (unit >= 0xD800 && unit <= 0xDBFF && srcLeft >= 4) ? 4 : 2;
                if (dstLeft == 0)
                {
                    status = kStatusOutputBufferFull;
                    break;
                }
                *dst++ = '?';
                --dstLeft;
                src += skip;
                srcLeft -= skip;
                status = kStatusUsedFallbacks;
                continue;
            }
            // An unmappable character from UTF-16 without fallbacks is an undefined element; any
            // other iconv error, such as an invalid or truncated sequence, is malformed input.
            status =
                errno == EILSEQ && !converter->toUnicode ? kStatusUndefinedElement : kStatusMalformedInput;
            break;
        }
        // The shift-state flush runs only after success, and whatever it writes counts in
        // bytesWritten.
        if (status == kStatusOK || status == kStatusUsedFallbacks)
        {
            // Flush any shift state.
            if (iconv(converter->cd, nullptr, nullptr, &dst, &dstLeft) == static_cast<size_t>(-1))
                status = kStatusOutputBufferFull;
        }
        // Counts come from what iconv left: with 10 input bytes and 4 left, 6 were read. They stay
        // exact after a failure part way through.
        readCount = inBytes - srcLeft;
        writtenCount = outBytes - dstLeft;
        // Only the bytes actually written are fixed back to the platform's code points.
        if (fixes && converter->toUnicode)
            FixCodePoints(converter->encoding, static_cast<unsigned char*>(out), writtenCount / 2, false);
    }
    if (bytesRead != nullptr) *bytesRead = readCount;
    if (bytesWritten != nullptr) *bytesWritten = writtenCount;
    return status;
}

// Tells whether the byte at offset stands alone, starts or ends a two-byte character, walking from
// the start of text because a trail byte cannot be told from a lead byte on its own. Encodings
// without Shift-JIS lead bytes always answer kSingleByte.
int16_t CharacterByteType(const char* text, int32_t offset, int16_t script)
{
    if (text == nullptr || offset < 0) return kSingleByte;
    const EncodingInfo* info = Find(ScriptEncoding(script));
    if (info == nullptr || !info->shiftJISLeadBytes) return kSingleByte;
    const auto* bytes = reinterpret_cast<const unsigned char*>(text);
    int32_t i = 0;
    while (i < offset)
        i += IsLeadByte(bytes[i]) ? 2 : 1;
    // Example: for bytes 41 82 A0 at offset 2, the byte 0x41 steps the walk to 1 and the lead 0x82
    // steps it to 3, past 2, so offset 2 is kLastByte. At offset 1 the walk stops on 1, and 0x82
    // gives kFirstByte.
    if (i > offset) return kLastByte;
    return IsLeadByte(bytes[offset]) ? kFirstByte : kSingleByte;
}
} // namespace QXText
