// The platform's text services: text encodings and their conversion to and from
// UTF-16, the byte classes of double-byte scripts, and the Unicode operations on
// UTF-16 text (character-cluster breaks, case mapping, comparison, search).
// Provided by the platform library libqxtext. UTF-16 text is in native byte order.
#pragma once

#include <cstddef>
#include <cstdint>

namespace QXText
{
// Text encodings by the platform's numbers.
using TextEncoding = uint32_t;
inline constexpr TextEncoding kEncodingMacRoman = 0;
inline constexpr TextEncoding kEncodingMacJapanese = 1;
inline constexpr TextEncoding kEncodingMacIcelandic = 37;
inline constexpr TextEncoding kEncodingWindowsLatin1 = 0x0500;
inline constexpr TextEncoding kEncodingShiftJIS = 0x0A01;
inline constexpr TextEncoding kEncodingUTF8 = 0x08000100;

// The encoding of the running system, and the one the host application keeps its 8-bit text in.
TextEncoding GetSystemEncoding();
TextEncoding GetApplicationEncoding();
bool IsKnownEncoding(TextEncoding encoding);

// Changes each time the system or application encoding does, so that a caller
// can keep what it derives from them and check it with one load, not a call.
extern const uint32_t& gEncodingGeneration;
inline uint32_t EncodingGeneration()
{
    return gEncodingGeneration;
}

// ---- Conversion ----

// Status codes of a conversion.
inline constexpr int32_t kStatusOK = 0;
inline constexpr int32_t kStatusUnsupportedEncoding = -8738;
inline constexpr int32_t kStatusMalformedInput = -8739;
inline constexpr int32_t kStatusUndefinedElement = -8740;
inline constexpr int32_t kStatusUsedFallbacks = -8783;
inline constexpr int32_t kStatusOutputBufferFull = -8785;

// Control flags of a conversion.
inline constexpr uint32_t kUseFallbacks =
    0x01; // unmappable characters become '?' (status kStatusUsedFallbacks)
inline constexpr uint32_t kLooseMappings = 0x20;

struct Converter;

// A converter from 8-bit text in `encoding` to UTF-16 (`toUnicode`) or back; null
// when the encoding is unknown or the converter cannot be made.
Converter* CreateConverter(TextEncoding encoding, bool toUnicode);
void DisposeConverter(Converter* converter);
// Converts `inBytes` bytes of input into at most `outBytes` bytes of output, reporting
// how many bytes were read and written. What fits is written even when the output
// runs full (kStatusOutputBufferFull).
int32_t Convert(Converter* converter, const void* in, size_t inBytes, void* out, size_t outBytes,
                uint32_t flags, size_t* bytesRead, size_t* bytesWritten);

// ---- Double-byte scripts ----

inline constexpr int16_t kScriptSystem = -1;
inline constexpr int16_t kScriptApplication = -2;
inline constexpr int16_t kScriptRoman = 0;
inline constexpr int16_t kScriptJapanese = 1;

inline constexpr int16_t kSingleByte = 0;
inline constexpr int16_t kFirstByte = -1;
inline constexpr int16_t kLastByte = 1;

// The class of the byte at `offset`, reading `text` from its start as characters of `script`.
int16_t CharacterByteType(const char* text, int32_t offset, int16_t script);

// ---- Unicode operations on UTF-16 text ----

// Character-cluster boundaries: forward, the first boundary after `start`; backward,
// the last boundary before `start`. The ends of the text are boundaries. False when
// the search cannot be made.
bool FindClusterBreak(const uint16_t* text, size_t length, size_t start, bool forward, size_t* result);

// Options of comparison and search.
inline constexpr uint32_t kCompareCaseInsensitive = 1;
inline constexpr uint32_t kCompareBackwards = 4;    // search only: the last occurrence
inline constexpr uint32_t kCompareNonliteral = 16;  // canonically equivalent sequences match
inline constexpr uint32_t kCompareNumerically = 64; // runs of digits compare by value
inline constexpr uint32_t kCompareDiacriticInsensitive = 128;
inline constexpr uint32_t kCompareWidthInsensitive = 256; // full- and half-width forms match

// Orders two texts (-1, 0, 1). False when the comparison cannot be made.
bool CompareText(const uint16_t* a, size_t lengthA, const uint16_t* b, size_t lengthB, uint32_t options,
                 int32_t* order);
// The first (or, with kCompareBackwards, the last) occurrence of `what` in `text`:
// its start and its end (one past). False when there is none.
bool FindText(const uint16_t* text, size_t length, const uint16_t* what, size_t whatLength, uint32_t options,
              size_t* from, size_t* to);
// Upper- or lower-cases in place, character by character, with no locale.
void MapCase(uint16_t* text, size_t length, bool upper);
// True for the characters of the general category "space separator".
bool IsSpaceSeparator(uint32_t codePoint);
} // namespace QXText
