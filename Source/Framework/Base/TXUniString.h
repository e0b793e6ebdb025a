// TXUniString: UTF-16 text, made from 8-bit text through the encoding
// conversions and edited so that no character cluster is split. Positions and
// lengths count UTF-16 units. On an allocation failure an edit keeps what fitted
// and reports false.
#pragma once

#include "Framework/Base/TDebugObject.h"

#include <cstdarg>
#include <cstdint>

class TXString;

class TXUniString : public TDebugObject
{
public:
    TXUniString();
    explicit TXUniString(uint32_t capacityFor);
    TXUniString(const TXUniString& other);
    TXUniString(TXUniString&& other) noexcept;
    TXUniString(const unsigned short* text);
    TXUniString(const unsigned short* text, uint32_t n);
    TXUniString(unsigned short c, uint32_t n);
    TXUniString(uint32_t encoding, const char* text);
    TXUniString(uint32_t encoding, const unsigned char* text);
    // From text in the application encoding.
    TXUniString(const char* text);
    TXUniString(const unsigned char* text);
    TXUniString(const TXString& text);
    ~TXUniString() override;

    TXUniString& operator=(const TXUniString& other);
    TXUniString& operator=(TXUniString&& other) noexcept;
    TXUniString& operator=(const unsigned short* text);

    // Empties the text with room for `n` units.
    bool Init(uint32_t n);
    bool SetValue(const TXUniString& other);
    bool SetValue(const unsigned short* text);
    // Copies into `out` what fits in `capacity` units without splitting a cluster, and terminates.
    void GetValue(unsigned short* out, uint32_t capacity, uint32_t* outLength = nullptr) const;

    uint32_t GetLength() const { return fLength; }
    uint32_t GetCapacity() const { return fCapacity; }
    bool IsEmpty() const { return fLength == 0; }
    const unsigned short* GetData() const { return fBuffer; }
    operator const unsigned short*() const { return fBuffer; }
    unsigned short operator[](uint32_t index) const { return index < fLength ? fBuffer[index] : 0; }

    bool Append(const TXUniString& other);
    bool Append(const unsigned short* text);
    bool Append(const unsigned short* text, uint32_t n);
    bool Append(unsigned short c, uint32_t n);
    TXUniString& operator<<(int32_t value);
    bool GrowLength(uint32_t n, unsigned short c);
    bool GrowBuffer(uint32_t n);
    void Truncate(uint32_t n);
    void Clear(bool keepBuffer = false);
    void FreeExtra();

    bool Insert(uint32_t pos, const TXUniString& text);
    bool Insert(uint32_t pos, const unsigned short* text);
    bool Insert(uint32_t pos, const unsigned short* text, uint32_t n);
    bool Insert(uint32_t pos, unsigned short c, uint32_t n);
    void Delete(uint32_t pos, uint32_t count);
    // Replaces every occurrence, never rescanning inserted text; false when an insertion did not fit.
    bool Replace(const unsigned short* find, const unsigned short* with, bool ignoreCase = false);
    bool Replace(const unsigned short* find, uint32_t findLength, const unsigned short* with,
                 uint32_t withLength, bool ignoreCase = false);

    // The first occurrence from `start`: its start in `from` and its end in `to`.
    bool Find(const TXUniString& what, uint32_t start, bool ignoreCase, uint32_t* from, uint32_t* to) const;
    bool Find(const unsigned short* what, uint32_t start, bool ignoreCase, uint32_t* from,
              uint32_t* to) const;
    bool Find(const unsigned short* what, uint32_t whatLength, uint32_t start, bool ignoreCase,
              uint32_t* from, uint32_t* to) const;
    // Forward from `start`, or backward within the first `start` units.
    bool Find(unsigned short c, bool forward, uint32_t start, bool ignoreCase, uint32_t* from,
              uint32_t* to) const;

    void TrimLeft();
    void TrimRight();
    void MakeUpper();
    void MakeLower();

    bool IsEqual(const TXUniString& other, bool ignoreCase = false) const;
    bool IsEqual(const unsigned short* other, uint32_t length, bool ignoreCase = false) const;
    int32_t Compare(const TXUniString& other, bool ignoreCase = false) const;
    int32_t Compare(const unsigned short* other, uint32_t length, bool ignoreCase = false) const;

    TXUniString Mid(uint32_t start, uint32_t count) const;

    // printf-style: %s takes 8-bit text in the application encoding, %S and %ls UTF-16
    // text, %c an 8-bit character, %C and %lc a UTF-16 unit. The whole result is kept;
    // on a failure the text is unchanged.
    bool Format(const unsigned short* format, ...);
    bool Format(const char* format, ...);
    bool VFormat(const unsigned short* format, va_list args);

    int32_t atoi() const;

private:
    bool ReallocBuffer(uint32_t n);
    void Assign8Bit(uint32_t encoding, const char* text, uint32_t length);
    // Room for `n` more units; false when it could not be made.
    bool MakeRoom(uint32_t n);
    void Terminate(uint32_t length);
    bool Owns(const unsigned short* p) const;

    unsigned short* fBuffer;
    uint32_t fCapacity; // units, the terminator included
    uint32_t fLength;
};

TXUniString operator+(const TXUniString& a, const TXUniString& b);
TXUniString operator+(const TXUniString& a, const unsigned short* b);
TXUniString operator+(const unsigned short* a, const TXUniString& b);
TXUniString operator+(const TXUniString& a, unsigned short b);
TXUniString operator+(unsigned short a, const TXUniString& b);
