// Functions over 8-bit text in its two forms: NUL-terminated (`char*`) and
// length-prefixed (`unsigned char*`: a length byte, then at most 255 characters).
// Copy and append stay within the caller's capacity in bytes (counting the length
// byte or the terminator); a null destination or a capacity of 0 does nothing, and
// a null source counts as empty. Truncation is silent.
#pragma once

#include "Framework/Base/StringCaseCompare.h"

#include <cstdarg>
#include <cstddef>
#include <cstdint>

// ---- Copy ----
void StringCopy(const char* from, unsigned char* to, uint32_t capacity);
void StringCopy(const unsigned char* from, unsigned char* to, uint32_t capacity);
void StringCopy(const void* data, uint32_t length, unsigned char* to, uint32_t capacity);
void StringCopy(const unsigned char* from, char* to, uint32_t capacity);
void StringCopy(const char* from, char* to, uint32_t capacity);
void StringCopy(const void* data, uint32_t length, char* to, uint32_t capacity);

// ---- Append ----
void StringCat(unsigned char* to, const unsigned char* from, uint32_t capacity);
void StringCat(unsigned char* to, const char* from, uint32_t capacity);
void StringCat(unsigned char* to, const void* data, uint32_t length, uint32_t capacity);
// Returns where the appended text starts.
char* StringCat(char* to, const unsigned char* from, uint32_t capacity);
// These return `to`.
char* StringCat(char* to, const char* from, uint32_t capacity);
char* StringCat(char* to, const void* data, uint32_t length, uint32_t capacity);

// ---- Insert and delete ----
// `position` is 1-based (the index of the first moved character); a position past
// the end inserts at the end. Inserts what fits in 255 characters.
void StringInsert(const unsigned char* what, unsigned char* into, unsigned char position);
// 1-based; a count reaching past the end deletes through the last character.
void StringDelete(unsigned char* text, unsigned char position, unsigned char count);
// 0-based.
void StringDelete(char* text, uint32_t position, uint32_t count);

// ---- Comparison ----
bool StringEqual(const unsigned char* a, const unsigned char* b);
bool StringEqual(const unsigned char* a, const char* b);
bool StringEqual(const char* a, const char* b);
// By the host's rules of the application encoding.
bool StringEqualIgnoringCase(const unsigned char* a, const unsigned char* b);
bool StringEqualIgnoringCase(const unsigned char* a, const char* b);
bool StringEqualIgnoringCase(const char* a, const char* b);
short StringCompare(const unsigned char* a, const unsigned char* b);
short StringCompare(const unsigned char* a, const char* b);
short StringCompare(const char* a, const char* b);
short StringCompareIgnoringCase(const unsigned char* a, const unsigned char* b);
short StringCompareIgnoringCase(const unsigned char* a, const char* b);
short StringCompareIgnoringCase(const char* a, const char* b);

// ---- Printing ----
// Bounded by the output's capacity in bytes; the result is vsnprintf's (the length
// the whole text would have). The length-prefixed forms keep at most 255 characters.
int vpsprintf(char* out, uint32_t capacity, const char* format, va_list args);
int vpsprintf(unsigned char* out, uint32_t capacity, const char* format, va_list args);
int psprintf(char* out, uint32_t capacity, const char* format, ...) __attribute__((format(printf, 3, 4)));
int psprintf(unsigned char* out, uint32_t capacity, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int psprintf(char* out, uint32_t capacity, const unsigned char* format, ...);
int psprintf(unsigned char* out, uint32_t capacity, const unsigned char* format, ...);

// The same into an array, whose size is the capacity.
template <size_t N>
int psprintf(char (&out)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));
template <size_t N>
int psprintf(unsigned char (&out)[N], const char* format, ...) __attribute__((format(printf, 2, 3)));

template <size_t N> int psprintf(char (&out)[N], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, N, format, args);
    va_end(args);
    return result;
}

template <size_t N> int psprintf(unsigned char (&out)[N], const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const int result = vpsprintf(out, N, format, args);
    va_end(args);
    return result;
}
