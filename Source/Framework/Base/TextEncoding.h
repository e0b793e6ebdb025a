// Conversion between 8-bit text encodings and UTF-16, and the UTF-16 text
// functions, on the platform's text services. Capacities of UTF-16 buffers count
// units, the terminator included; the conversions report truncation as false.
#pragma once

#include <cstdint>

class TXString;

uint32_t GetSystemEncoding();
uint32_t GetApplicationEncoding();
// True when the system encoding is Mac Icelandic.
bool UseIcelandicEncoding();

// Buffer sizes that always suffice.
inline uint32_t StringToUnicodeMaxChars(uint32_t n)
{
    return 3 * n + 1;
}
inline uint32_t UnicodeToStringMaxChars(uint32_t n)
{
    return 3 * n + 4;
}

// Converts `length` bytes into `out`, leaving room for a terminator there; writes none.
bool StringToUnicode(uint32_t encoding, const char* text, uint32_t length, unsigned short* out,
                     uint32_t capacity, uint32_t* outLength);
// These convert the whole text and terminate `out` when the result fits.
bool StringToUnicode(uint32_t encoding, const char* text, unsigned short* out, uint32_t capacity,
                     uint32_t* outLength);
bool StringToUnicode(uint32_t encoding, const unsigned char* text, unsigned short* out, uint32_t capacity,
                     uint32_t* outLength);

// Converts `length` units into `out`, leaving room for a terminator there; writes none.
// Characters the encoding lacks become fallbacks.
bool UnicodeToString(uint32_t encoding, const unsigned short* text, uint32_t length, char* out,
                     uint32_t capacity, uint32_t* outLength);
bool UnicodeToString(uint32_t encoding, const unsigned short* text, char* out, uint32_t capacity,
                     uint32_t* outLength);
// Into a length-prefixed text; true only when the whole result fit.
bool UnicodeToString(uint32_t encoding, const unsigned short* text, unsigned char* out, uint32_t capacity,
                     uint32_t* outLength);

uint32_t StringLength(const unsigned short* text);
// The first cluster break at or after `offset` (forward) or the last at or before it.
bool FindCharClusterBreak(const unsigned short* text, uint32_t length, uint32_t offset, bool forward,
                          uint32_t* result);
// Copies what fits into `toBytes` bytes without splitting a character cluster, and terminates.
void StringCopy(const unsigned short* from, unsigned short* to, uint32_t toBytes);
// Equal regardless of composition and width (and of case when asked).
uint32_t StringEqualOptions(bool ignoreCase);
bool StringEqual(const unsigned short* a, const unsigned short* b, bool ignoreCase);
bool StringEqual(const unsigned short* a, uint32_t lengthA, const unsigned short* b, uint32_t lengthB,
                 bool ignoreCase);

// The order in which the system sorts names: diacritics, case and the value of
// numbers aside first. A missing text sorts after a present one.
short OSStringCompare(const unsigned char* a, const unsigned char* b, bool = false);
// The same for two texts; an empty text sorts after a non-empty one.
short OSTXStringCompare(const TXString& a, const TXString& b);
