// TXUniStringArray: a growable array of TXUniString objects. String objects are
// made for the whole capacity and recycled when emptied.
#pragma once

#include "Framework/Base/TXUniString.h"

#include <cstdint>

class TXUniStringArray
{
public:
    static constexpr uint32_t kDefaultGrowStep = 10;

    explicit TXUniStringArray(uint32_t initialCapacity = 1, uint32_t growStep = kDefaultGrowStep);
    TXUniStringArray(const TXUniStringArray& other);
    TXUniStringArray& operator=(const TXUniStringArray& other);
    ~TXUniStringArray();

    bool Init(uint32_t initialCapacity, uint32_t growStep);
    bool GrowBuffer(uint32_t n);
    bool ReallocBuffer(uint32_t n);
    bool FreeExtra();

    uint32_t GetSize() const { return fSize; }
    uint32_t GetCapacity() const { return fCapacity; }
    // The string at `i` below the size; beyond it, an empty stand-in.
    const TXUniString& GetAt(uint32_t i) const;
    const TXUniString& operator[](uint32_t i) const { return GetAt(i); }

    bool Append(const TXUniString& text);
    bool Append(const unsigned short* text);
    bool Append(const unsigned short* text, uint32_t n);
    bool Append(unsigned short c, uint32_t n);
    bool Append(const TXUniStringArray& other);
    // False when `i` is not below the size.
    bool SetItem(uint32_t i, const TXUniString& text);
    bool SetItem(uint32_t i, const unsigned short* text);
    bool SetItem(uint32_t i, const unsigned short* text, uint32_t n);
    bool SetItem(uint32_t i, unsigned short c, uint32_t n);
    bool SetSize(uint32_t n);
    void Erase(uint32_t start, uint32_t count);
    void Clear(bool keepBuffer = false);

    // From `start`, the first string equal to `what`: `found` tells, `index` holds it or the size.
    void Find(const TXUniString& what, uint32_t start, bool ignoreCase, bool* found, uint32_t* index) const;
    void Find(const unsigned short* what, uint32_t start, bool ignoreCase, bool* found,
              uint32_t* index) const;
    void Find(const unsigned short* what, uint32_t whatLength, uint32_t start, bool ignoreCase, bool* found,
              uint32_t* index) const;

private:
    template <class Setter> bool AppendWith(Setter set);
    void Destroy();

    TXUniString** fItems;
    uint32_t fCapacity;
    uint32_t fSize;
    uint32_t fGrowStep;
};
