/*
 * Keeps an array of TXString objects in one raw block. The block's first kHeader bytes hold the
 * allocator's origin flag and the strings are built in place after them. Every slot up to the
 * capacity is always a constructed string, and slots past the size are empty strings. Growing
 * move-constructs the old strings into a new block, then releases the old block through Release.
 * Release also resets the size, so EnsureArraySize saves fSize and restores it.
 */
#include "Framework/Base/TXStringArray.h"

#include "Framework/Base/StringCaseCompare.h"
#include "Framework/Base/TXGenericArray.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <new>
#include <utility>

namespace
{
// The origin flag takes the block's first byte; the strings start aligned after it.
constexpr uint32_t kHeader = alignof(std::max_align_t);
// The strings start kHeader bytes into the block, so this offset must keep them aligned for
// TXString.
static_assert(kHeader >= alignof(TXString));
// Room for the text of a new empty string.
constexpr uint32_t kEmptyRoom = 30;

// This reverses the offset applied in EnsureArraySize, giving back the block's start with the
// origin flag at byte 0.
char* BlockOf(TXString* elements)
{
    return reinterpret_cast<char*>(elements) - kHeader;
}

// A shared string returned for indexes past the capacity. It is emptied on every call while
// keeping its buffer, so text written into it does not last past the next out-of-range access.
TXString& Outside()
{
    static TXString outside;
    outside.Clear(true);
    return outside;
}
} // namespace

TXStringArray::TXStringArray(uint32_t initialCapacity, uint32_t growStep)
    : fGrowStep(growStep), fSize(0), fCapacity(0), fElements(nullptr)
{
    EnsureArraySize(initialCapacity);
}

// The copy starts with no room and the other array's step. Append(other) then grows once for all
// of the other array's strings.
TXStringArray::TXStringArray(const TXStringArray& other) : TXStringArray(0, other.fGrowStep)
{
    Append(other);
}

TXStringArray& TXStringArray::operator=(const TXStringArray& other)
{
    if (this != &other)
    {
        Clear();
        fGrowStep = other.fGrowStep;
        Append(other);
    }
    return *this;
}

TXStringArray::~TXStringArray()
{
    // Release destroys every constructed slot, not only those below the size, and frees the block.
    Clear();
}

bool TXStringArray::Init(uint32_t initialCapacity, uint32_t growStep)
{
    // Clear frees the block, so the capacity drops to 0 before regrowing.
    Clear();
    fGrowStep = growStep;
    return EnsureArraySize(initialCapacity);
}

bool TXStringArray::EnsureArraySize(uint32_t n)
{
    if (fCapacity >= n) return true;
    const uint32_t step = fGrowStep != 0 ? fGrowStep : kDefaultGrowStep;
    // Example with step 10: a capacity of 0 asked for 1 gives 10; 10 asked for 11 gives max(11,
    // 20) = 20; 20 asked for 21 gives 40.
    const auto wholeSteps = [step](uint64_t count) { return (count + step - 1) / step * step; };
    const auto bytesFor = [](uint64_t count) { return count * sizeof(TXString) + kHeader; };
    // At least double the room, so that appending one string at a time moves each
    // string a bounded number of times; only the exact room when double does not fit.
    uint64_t capacity = wholeSteps(std::max<uint64_t>(n, uint64_t(fCapacity) * 2));
    // When doubling would make the block bigger than 32 bits can count, only the requested count
    // (rounded to whole steps) is tried.
    if (bytesFor(capacity) > UINT32_MAX) capacity = wholeSteps(n);
    const uint64_t bytes = bytesFor(capacity);
    if (bytes > UINT32_MAX) return false;
    char fromHost = kBlockFromSystem;
    auto* block = static_cast<char*>(TXGenericArray_Allocate(fromHost, static_cast<uint32_t>(bytes)));
    if (block == nullptr) return false;
    // The origin flag is stored in the block itself so that Release can pass it back to
    // TXGenericArray_Dispose.
    block[0] = fromHost;
    auto* elements = reinterpret_cast<TXString*>(block + kHeader);
    for (uint32_t i = 0; i < fCapacity; ++i)
        new (&elements[i]) TXString(std::move(fElements[i]));
    for (uint64_t i = fCapacity; i < capacity; ++i)
        (new (&elements[i]) TXString())->Init(kEmptyRoom);
    const uint32_t size = fSize;
    // Release destroys the moved-from strings and frees the old block. It also zeroes fSize, which
    // is why the size was saved first.
    Release();
    fElements = elements;
    fCapacity = static_cast<uint32_t>(capacity);
    fSize = size;
    return true;
}

TXString& TXStringArray::GetAt(uint32_t i)
{
    return i < fCapacity ? fElements[i] : Outside();
}

const TXString& TXStringArray::GetAt(uint32_t i) const
{
    return i < fCapacity ? fElements[i] : Outside();
}

template <class Text> bool TXStringArray::SetText(uint32_t i, const Text& text)
{
    // UINT32_MAX is refused because i + 1 would wrap to 0 when growing.
    if (i == UINT32_MAX) return false;
    if (i < fCapacity)
        fElements[i] = text;
    else
    {
        // The text may be one of this array's strings, whose block growing frees.
        const TXString copy(text);
        if (!EnsureArraySize(i + 1)) return false;
        fElements[i] = copy;
    }
    // Setting past the end extends the size. The skipped slots keep whatever text they hold, which
    // is empty unless set earlier.
    if (i + 1 > fSize) fSize = i + 1;
    return true;
}

bool TXStringArray::SetAt(uint32_t i, const TXString& text)
{
    return SetText(i, text);
}

bool TXStringArray::SetAt(uint32_t i, const char* text)
{
    return SetText(i, text);
}

bool TXStringArray::SetAt(uint32_t i, const unsigned char* text)
{
    return SetText(i, text);
}

bool TXStringArray::Append(const TXString& text)
{
    return SetText(fSize, text);
}

bool TXStringArray::Append(const char* text)
{
    return SetText(fSize, text);
}

bool TXStringArray::Append(const unsigned char* text)
{
    return SetText(fSize, text);
}

bool TXStringArray::Append(const PStr<255>& text)
{
    return SetText(fSize, static_cast<const unsigned char*>(text));
}

bool TXStringArray::Append(const TXStringArray& other)
{
    const uint32_t count = other.fSize;
    if (!EnsureArraySize(fSize + count)) return false;
    for (uint32_t i = 0; i < count; ++i)
        if (!Append(TXString(other.fElements[i]))) return false;
    return true;
}

bool TXStringArray::SetSize(uint32_t n)
{
    // Shrinking erases the tail strings; growing only exposes already-empty constructed slots.
    if (n < fSize)
        Erase(n, fSize - n);
    else if (n > fSize)
    {
        if (!EnsureArraySize(n)) return false;
        fSize = n;
    }
    return true;
}

void TXStringArray::Erase(uint32_t start, uint32_t count)
{
    if (start >= fSize || count == 0) return;
    // Example: size 5, Erase(1, 10) gives n = min(4, 10) = 4. Nothing is moved, slots 1 to 4 are
    // cleared, and the size becomes 1.
    const uint32_t n = std::min(fSize - start, count);
    for (uint32_t i = start + n; i < fSize; ++i)
        fElements[i - n] = std::move(fElements[i]);
    // The vacated slots stay constructed but give up their buffers.
    for (uint32_t i = fSize - n; i < fSize; ++i)
        fElements[i].Clear(false);
    fSize -= n;
}

void TXStringArray::Release()
{
    if (fElements != nullptr)
    {
        for (uint32_t i = 0; i < fCapacity; ++i)
            fElements[i].~TXString();
        char* block = BlockOf(fElements);
        TXGenericArray_Dispose(block[0], block);
    }
    fElements = nullptr;
    fCapacity = 0;
    fSize = 0;
}

void TXStringArray::Clear()
{
    Release();
}

int32_t TXStringArray::Find(const char* text, bool caseSensitive) const
{
    // A null text is matched as the empty text.
    text = text != nullptr ? text : "";
    for (uint32_t i = 0; i < fSize; ++i)
    {
        const char* element = fElements[i].GetCharPtr();
        // stricmp comes from StringCaseCompare.h and compares ignoring case.
        if ((caseSensitive ? std::strcmp(element, text) : stricmp(element, text)) == 0)
            return static_cast<int32_t>(i);
    }
    return -1;
}

int32_t TXStringArray::Find(const TXString& text, bool caseSensitive) const
{
    return Find(text.GetCharPtr(), caseSensitive);
}

uint32_t TXStringArray::FindString(const char* text, bool& found) const
{
    const int32_t index = Find(text, false);
    found = index >= 0;
    return found ? static_cast<uint32_t>(index) : 0;
}
