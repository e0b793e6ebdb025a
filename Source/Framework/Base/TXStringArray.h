// TXStringArray: a growable array of TXString, all of its strings constructed in
// place in one block (from the host while a callback block is known) that grows by
// whole multiples of the array's step, at least doubling its room each time.
#pragma once

#include "Framework/Base/PStr.h"
#include "Framework/Base/TXString.h"

#include <cstdint>

class TXStringArray
{
public:
    static constexpr uint32_t kDefaultGrowStep = 10;

    explicit TXStringArray(uint32_t initialCapacity = 0, uint32_t growStep = kDefaultGrowStep);
    TXStringArray(const TXStringArray& other);
    TXStringArray& operator=(const TXStringArray& other);
    virtual ~TXStringArray();

    bool Init(uint32_t initialCapacity, uint32_t growStep);
    // Room for `n` strings, at least twice the room held when it must grow; a step of 0
    // grows by the default step.
    bool EnsureArraySize(uint32_t n);

    uint32_t GetSize() const { return fSize; }
    uint32_t GetCapacity() const { return fCapacity; }
    bool IsEmpty() const { return fSize == 0; }
    // Any index below the capacity; beyond it, an empty stand-in string.
    TXString& GetAt(uint32_t i);
    const TXString& GetAt(uint32_t i) const;
    TXString& operator[](uint32_t i) { return GetAt(i); }
    const TXString& operator[](uint32_t i) const { return GetAt(i); }

    // Grows the array to i + 1 strings when needed.
    bool SetAt(uint32_t i, const TXString& text);
    bool SetAt(uint32_t i, const char* text);
    bool SetAt(uint32_t i, const unsigned char* text);
    bool Append(const TXString& text);
    bool Append(const char* text);
    bool Append(const unsigned char* text);
    bool Append(const PStr<255>& text);
    bool Append(const TXStringArray& other);
    bool SetSize(uint32_t n);
    void Erase(uint32_t start, uint32_t count);
    void Clear();

    // The index of the first string equal to `text`; -1 when none.
    int32_t Find(const char* text, bool caseSensitive = true) const;
    int32_t Find(const TXString& text, bool caseSensitive = true) const;
    // Ignoring case; 0 with `found` false when none.
    uint32_t FindString(const char* text, bool& found) const;

private:
    template <class Text> bool SetText(uint32_t i, const Text& text);
    void Release();

    uint32_t fGrowStep;
    uint32_t fSize;
    uint32_t fCapacity;
    TXString* fElements; // within a block whose first byte tells its origin
};
