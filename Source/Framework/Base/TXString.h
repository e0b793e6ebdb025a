// TXString: the 8-bit text of the host interface, in the host's application
// encoding. One buffer is read both as a length-prefixed string (byte 0 holds
// min(length, 255)) and as a NUL-terminated one (from byte 1). Buffers of up to
// 125 bytes live in an area inside the object; larger ones come from the main
// memory partition. Searching, cutting and case mapping never split a double-byte
// character. Allocation failures leave the text as it was.
#pragma once

#include "Framework/Base/TDebugObject.h"

#include <concepts>
#include <cstdarg>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>
#include <type_traits>

// How the host answers an empty entry of a string list.
enum EEmptyHandling : short
{
    kEmptyAllowed = 1,    // the empty text
    kEmptyNotAllowed = 2, // a text of one blank
};

class TXString : public TDebugObject
{
public:
    TXString();
    TXString(const char* text);
    TXString(const unsigned char* pascalText);
    explicit TXString(char c);
    TXString(const TXString& other);
    TXString(TXString&& other) noexcept;
    ~TXString() override;

    TXString& operator=(const TXString& other);
    TXString& operator=(TXString&& other) noexcept;
    TXString& operator=(const char* text);
    TXString& operator=(const unsigned char* pascalText);

    // Empties the text with room for `expectedLength` characters.
    bool Init(uint32_t expectedLength);
    void SetEqual(const TXString& other);
    // `n` bytes of `text`, zero-filled past its end.
    void SetEqual(const char* text, uint32_t n);
    void SetEqual(char c, uint32_t n);
    void itoa(int32_t value);

    // ---- Size and buffer ----
    uint32_t GetLength() const { return fLength; }
    uint32_t GetCapacity() const { return fCapacity; }
    bool IsEmpty() const { return fLength == 0; }
    // True while the buffer is the area inside the object.
    bool IsInInlineArea() const;
    const char* GetCharPtr() const { return fText; }
    operator const char*() const { return fText; }
    operator const unsigned char*() const { return fBuffer; }

    // Inline: most calls find the room already there.
    bool EnsureBufferSize(uint32_t length)
    {
        // A buffer is at least 2 bytes and at most the longest text's.
        if (fBuffer != nullptr && length <= fCapacity - 2) [[likely]]
            return true;
        return GrowBuffer(length);
    }
    bool SetLength(uint32_t n);
    bool SetLength(uint32_t n, char fill);
    void Clear(bool keepBuffer = false);
    void Truncate(uint32_t n);
    void FreeExtra();
    // After writing characters directly: the text is the first `n` (or up to its first 0).
    void UpdateLength(uint32_t n);
    void UpdateLength();
    // Room for `n` characters, handed out in length-prefixed form; null when it cannot be made.
    unsigned char* GetUnsafeUnsignedCharPtr(uint32_t n);

    // ---- Copy out ----
    void CopyInto(char* out) const;
    void CopyInto(unsigned char* out) const;
    void CopyInto(unsigned short* out) const;
    uint32_t GetSizeForUniCharRepresentation() const;

    // ---- Characters ----
    char& GetCharRef(uint32_t index, bool allowEnd = false);
    char& operator[](uint32_t index) { return GetCharRef(index); }
    char operator[](uint32_t index) const { return index < fLength ? fText[index] : 0; }
    void SetAt(uint32_t index, char c);

    // ---- Appending ----
    // Inline: texts are often built one character at a time.
    TXString& operator<<(char c)
    {
        const uint32_t n = fLength;
        if (n + 2 >= fCapacity) return AppendGrowing(c);
        unsigned char* buffer = fBuffer;
        buffer[n + 1] = static_cast<unsigned char>(c);
        buffer[n + 2] = 0;
        if (n < 255) buffer[0] = static_cast<unsigned char>(n + 1);
        fLength = n + 1;
        return *this;
    }
    TXString& operator<<(const char* text);
    TXString& operator<<(const unsigned char* pascalText);
    TXString& operator<<(const TXString& other);
    template <std::integral T>
    requires(!std::same_as<T, char> && !std::same_as<T, bool>) TXString& operator<<(T value)
    {
        if constexpr (std::is_signed_v<T>)
            return AppendNumber(static_cast<long long>(value));
        else
            return AppendNumber(static_cast<unsigned long long>(value));
    }

    // ---- Editing ----
    void Insert(uint32_t pos, const char* text);
    void Insert(uint32_t pos, const unsigned char* pascalText);
    void Insert(uint32_t pos, const TXString& text);
    void Insert(uint32_t pos, char c, uint32_t count = 1);
    void Delete(uint32_t pos, uint32_t count = 1);
    // Replaces every occurrence, never rescanning inserted text; the position reached or -1.
    int32_t Replace(const char* find, const char* with, bool ignoreCase = false);
    int32_t Replace(const char* find, char with, bool ignoreCase = false);
    void MakeUpper();
    void MakeLower();
    void MakeReverse();
    void TrimLeft();
    void TrimRight();

    // ---- Substrings ----
    TXString Mid(uint32_t start, uint32_t count) const;
    TXString Span(bool notOneOf, const char* set) const;
    TXString Span(bool notOneOf, const unsigned char* set) const;

    // ---- Searching: 0-based positions, -1 when not found ----
    int32_t Find(char c, int32_t start = 0) const;
    int32_t FindNoSJISCheck(char c, int32_t start = 0) const;
    int32_t ReverseFind(char c, bool checkDoubleByte = true) const;
    int32_t Find(uint32_t start, const char* text, bool ignoreCase = false) const
    {
        // Inline so that the length of a literal is known where it is written,
        // and the search is std::string's own (a scan for the first byte, then a
        // comparison of that known length); only a match is checked against the
        // characters, out of line.
        const std::size_t n = text != nullptr ? std::strlen(text) : 0;
        if (ignoreCase || n == 0 || start >= fLength) return FindBytes(start, text, n, ignoreCase);
        const std::size_t at = std::string_view(fText, fLength).find(std::string_view(text, n), start);
        return at == std::string_view::npos ? -1 : MatchFrom(static_cast<uint32_t>(at), text, n);
    }
    int32_t Find(uint32_t start, const unsigned char* pascalText, bool ignoreCase = false) const;
    // By the bytes of `set` that are characters of their own.
    int32_t FindOneOf(const TXString& set) const;
    int32_t FindNotOneOf(const TXString& set) const;
    int32_t ReverseFindOneOf(const TXString& set) const;
    int32_t ReverseFindNotOneOf(const TXString& set) const;
    int32_t FindOneOf(const char* set) const { return FindOneOf(TXString(set)); }
    int32_t FindOneOf(const unsigned char* set) const { return FindOneOf(TXString(set)); }
    int32_t FindNotOneOf(const char* set) const { return FindNotOneOf(TXString(set)); }
    int32_t FindNotOneOf(const unsigned char* set) const { return FindNotOneOf(TXString(set)); }
    int32_t ReverseFindOneOf(const char* set) const { return ReverseFindOneOf(TXString(set)); }
    int32_t ReverseFindOneOf(const unsigned char* set) const { return ReverseFindOneOf(TXString(set)); }
    int32_t ReverseFindNotOneOf(const char* set) const { return ReverseFindNotOneOf(TXString(set)); }
    int32_t ReverseFindNotOneOf(const unsigned char* set) const { return ReverseFindNotOneOf(TXString(set)); }

    // ---- Comparison ----
    int32_t Compare(const char* text) const;
    int32_t Compare(const unsigned char* pascalText) const;
    int32_t Compare(const TXString& other) const { return Compare(other.fText); }
    int32_t CompareNoCase(const char* text) const;
    int32_t CompareNoCase(const unsigned char* pascalText) const;
    int32_t CompareNoCase(const TXString& other) const { return CompareNoCase(other.fText); }

    // ---- Numbers ----
    int32_t atoi() const;
    double atof() const;

    // ---- Formatting and resources ----
    // The whole printed result, however long; unchanged when printing fails.
    bool Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    bool Format(const unsigned char* format, ...);
    bool VFormat(const char* format, va_list args);
    // Entry `index` (from 1) of the host's string list `listID`; true when not empty.
    bool Load(short listID, short index, EEmptyHandling handling = kEmptyNotAllowed);
    // Formats with entry `index` of string list `listID` as the format (`index` is
    // an int only because a variadic function's last named parameter must be one).
    bool Format(short listID, int index, ...);

    // ---- Encodings and new lines ----
    bool UTF8ToMac();
    bool MacToUTF8();
    int32_t AnsiToMac() { return 0; }
    int32_t MacToAnsi(bool = false) { return 0; }
    void MacToWinNewLine();
    void WinToMacNewLine();

    friend bool operator==(const TXString& a, const TXString& b);
    friend bool operator==(const TXString& a, const char* b);
    friend bool operator<(const TXString& a, const TXString& b) { return a.Compare(b.fText) < 0; }

private:
    struct WithCapacity
    {
        uint32_t capacity;
    };
    explicit TXString(WithCapacity first);

    bool GrowBuffer(uint32_t length);
    bool ReallocBuffer(uint32_t newCapacity);
    void SetLengthField(uint32_t n);
    bool AssignBytes(const char* bytes, uint32_t n);
    bool AppendBytes(const char* bytes, uint32_t n);
    bool InsertBytes(uint32_t pos, const char* bytes, uint32_t n);
    bool Aliases(const void* p) const;
    TXString& AppendGrowing(char c);
    TXString& AppendNumber(long long value);
    TXString& AppendNumber(unsigned long long value);
    template <bool Reverse, bool InSet> int32_t ScanSet(const TXString& set) const;
    int32_t FindBytes(uint32_t start, const char* text, size_t n, bool ignoreCase) const;
    // `at` when the bytes found there lie between characters, else the next match that does.
    int32_t MatchFrom(uint32_t at, const char* text, size_t n) const;
    // Out of line, so that the common search saves few registers.
    __attribute__((noinline)) int32_t FindAfterLeadByte(char c, uint32_t at) const;
    bool Reencode(uint32_t fromEncoding, uint32_t toEncoding, uint32_t outBytes);

    uint32_t fCapacity;     // bytes of the buffer: length byte, characters and terminator
    uint32_t fLength;       // characters
    unsigned char* fBuffer; // length-prefixed form; one byte into its block
    char* fText;            // NUL-terminated form: fBuffer + 1
    unsigned char fInline[128];
};

TXString operator+(const TXString& a, const TXString& b);
TXString operator+(const TXString& a, char b);
TXString operator+(const TXString& a, const char* b);
TXString operator+(const TXString& a, const unsigned char* b);
TXString operator+(char a, const TXString& b);
TXString operator+(const char* a, const TXString& b);
TXString operator+(const unsigned char* a, const TXString& b);
