/*
 * Implements QXVariant, keeping every value in one buffer taken from the host SDK and described by
 * fType, fBytesCount and fBufferSize. Assignment operators free the old value and store the new
 * one in its own kind. The Set methods keep the variant's current kind, converting through
 * GetTXString and SetTXString when the kind or width differs. Getters read the stored bytes
 * directly when the kind and width match, and otherwise parse the text form. An array builds an
 * ElementList inside fBuffer that points to copies of its elements, each placed in its own SDK
 * block.
 */
#include "Framework/Base/QXVariant.h"

#include "Framework/Base/QXAllocator.h"
#include "Framework/HostAccess/SDKAccess.h"

#include <bit>
#include <cfloat>
#include <cinttypes>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <type_traits>
#include <vector>

// Stored numbers are the low-order bytes of the value's own representation.
static_assert(std::endian::native == std::endian::little);

// A vector of owned element pointers whose own storage comes from qxallocator. The vector object
// itself is placement-constructed inside the variant's fBuffer by MakeList and is destroyed
// explicitly in Free.
class QXVariant::ElementList : public std::vector<QXVariant*, QXFC::qxallocator<QXVariant*>>
{
};

// Shared by every out-of-range or non-array GetElement call, so all callers see the same object.
QXVariant QXVariant::sEmpty;

namespace
{
// Size of the tag that precedes a tagged buffer's data; fBytesCount counts only the data after it.
constexpr uint32_t kTagSize = 4;
// Fixed byte size of a stored internal name, matching the 64-byte array of GetInternalName; names
// keep at most 63 characters.
constexpr uint32_t kInternalNameSize = 64;

unsigned char* AllocateBlock(size_t size)
{
    // May return null; every caller checks for it and leaves the variant empty or unchanged.
    return static_cast<unsigned char*>(QXFC::SDK().AllocateBlock(size));
}

void ReleaseBlock(void* block)
{
    if (block != nullptr) QXFC::SDK().ReleaseBlock(block);
}

// A double out of a float's range becomes an infinity, as the hardware would.
float NarrowToFloat(double d)
{
    // NaN fails both comparisons and goes straight to the cast.
    if (d > FLT_MAX) return HUGE_VALF;
    if (d < -FLT_MAX) return -HUGE_VALF;
    return static_cast<float>(d);
}

// atoi's reading of a text, saturating instead of overflowing.
int64_t ParseInteger(const TXString& text)
{
    // Skips leading spaces and stops at the first non-digit, so "12abc" gives 12 and "" or "true"
    // gives 0; strtoll clamps out-of-range text to INT64_MIN or INT64_MAX.
    return std::strtoll(text.GetCharPtr(), nullptr, 10);
}

uint64_t Magnitude(int64_t v)
{
    // Negating in unsigned arithmetic avoids signed overflow: INT64_MIN gives 2^63.
    return v < 0 ? 0 - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
}

// The kind a value of T is held in when it has to be converted through its text.
template <class T> EQXVariantType OwnKind()
{
    // The bool and handle setters pass uint8_t and uintptr_t, so both are converted through the
    // unsigned kind; SetBool(true) on a double variant goes through "1" and stores 1.0.
    if constexpr (std::is_same_v<T, double>)
        return kQXVariantDouble;
    else if constexpr (std::is_same_v<T, float>)
        return kQXVariantFloat;
    else if constexpr (std::is_signed_v<T>)
        return kQXVariantSigned;
    else
        return kQXVariantUnsigned;
}

QXVariant* NewElement(const QXVariant& value)
{
    // The copy constructor runs in SDK memory, so DeleteElement must run the destructor before
    // releasing the block.
    void* block = AllocateBlock(sizeof(QXVariant));
    return block != nullptr ? new (block) QXVariant(value) : nullptr;
}

void DeleteElement(QXVariant* element)
{
    element->~QXVariant();
    ReleaseBlock(element);
}
} // namespace

// ---- Construction ----

QXVariant::QXVariant()
{
    Init();
}

QXVariant::QXVariant(EQXVariantType type)
{
    Init();
    fType = type;
}

// Each value constructor starts empty and then uses the matching assignment, so construction and
// assignment store identical bytes.
QXVariant::QXVariant(char value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(unsigned char value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(short value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(unsigned short value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(int32_t value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(uint32_t value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(double value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(float value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(bool value) : QXVariant()
{
    *this = value;
}

QXVariant::QXVariant(const char* text) : QXVariant()
{
    *this = text;
}

QXVariant::QXVariant(const char* text, uint32_t length) : QXVariant()
{
    // A null text with a non-zero length still gives an empty text variant.
    StoreBytes(kQXVariantText, text, text != nullptr ? length : 0);
}

QXVariant::QXVariant(const unsigned char* text, uint32_t length) : QXVariant()
{
    // Never more than the text holds, whatever room the caller says it has.
    const uint32_t count = text != nullptr ? std::min<uint32_t>(text[0], length) : 0;
    // Skips the length byte; for example text[0] = 5 with length 3 stores 3 characters.
    StoreBytes(kQXVariantText, text != nullptr ? text + 1 : nullptr, count);
}

QXVariant::QXVariant(const TXString& text) : QXVariant()
{
    *this = text;
}

QXVariant::QXVariant(const void* data, uint32_t size, uint32_t tag) : QXVariant()
{
    if (data == nullptr) size = 0;
    // Checking against UINT32_MAX - 4 keeps size + kTagSize from wrapping; when the check or the
    // allocation fails, the variant stays empty.
    if (size > UINT32_MAX - kTagSize || !EnsureBuffeSize(size + kTagSize, 0)) return;
    std::memcpy(fBuffer, &tag, kTagSize);
    if (size != 0) std::memcpy(fBuffer + kTagSize, data, size);
    fType = kQXVariantTaggedBuffer;
    // The tag's four bytes stay out of the count; CopyFrom and GetBuffer add kTagSize back.
    fBytesCount = size;
}

QXVariant::QXVariant(char** handle) : QXVariant()
{
    *this = handle;
}

QXVariant::QXVariant(unsigned char* name) : QXVariant()
{
    *this = name;
}

QXVariant::QXVariant(const QXVariant& other) : QXVariant()
{
    CopyFrom(other);
}

QXVariant::~QXVariant()
{
    // Destroys any elements, then gives the buffer back to the SDK.
    Free(true);
}

// ---- Assignment ----

QXVariant& QXVariant::operator=(char value)
{
    // A char is stored as one signed byte whatever the platform's char signedness.
    return AssignSimple(kQXVariantSigned, static_cast<int8_t>(value));
}

QXVariant& QXVariant::operator=(unsigned char value)
{
    return AssignSimple(kQXVariantUnsigned, value);
}

QXVariant& QXVariant::operator=(short value)
{
    return AssignSimple(kQXVariantSigned, value);
}

QXVariant& QXVariant::operator=(unsigned short value)
{
    return AssignSimple(kQXVariantUnsigned, value);
}

QXVariant& QXVariant::operator=(int32_t value)
{
    return AssignSimple(kQXVariantSigned, value);
}

QXVariant& QXVariant::operator=(uint32_t value)
{
    return AssignSimple(kQXVariantUnsigned, value);
}

QXVariant& QXVariant::operator=(double value)
{
    return AssignSimple(kQXVariantDouble, value);
}

QXVariant& QXVariant::operator=(float value)
{
    return AssignSimple(kQXVariantFloat, value);
}

QXVariant& QXVariant::operator=(bool value)
{
    return AssignSimple(kQXVariantBool, static_cast<uint8_t>(value ? 1 : 0));
}

QXVariant& QXVariant::operator=(const TXString& text)
{
    StoreBytes(kQXVariantText, text.GetCharPtr(), text.GetLength());
    return *this;
}

QXVariant& QXVariant::operator=(const char* text)
{
    StoreBytes(kQXVariantText, text, text != nullptr ? static_cast<uint32_t>(std::strlen(text)) : 0);
    return *this;
}

QXVariant& QXVariant::operator=(const unsigned char* text)
{
    StoreBytes(kQXVariantText, text != nullptr ? text + 1 : nullptr, text != nullptr ? text[0] : 0);
    return *this;
}

QXVariant& QXVariant::operator=(char** handle)
{
    return AssignSimple(kQXVariantHandle, reinterpret_cast<uintptr_t>(handle));
}

QXVariant& QXVariant::operator=(unsigned char* name)
{
    // Caps at 63 characters so that SetInternalNameText always leaves at least one zero byte.
    const uint32_t length = name != nullptr ? std::min<uint32_t>(name[0], kInternalNameSize - 1) : 0;
    SetInternalNameText(name != nullptr ? name + 1 : nullptr, length);
    return *this;
}

QXVariant& QXVariant::operator=(const QXVariant& other)
{
    if (this == &other) return *this;
    if (fType == kQXVariantArray)
    {
        // other may be one of the elements about to be freed.
        const QXVariant copy(other);
        // Free would destroy the element other points to, so the local copy is taken before it.
        Free(false);
        CopyFrom(copy);
        return *this;
    }
    // A non-array variant owns no elements, so other cannot be freed here.
    Free(false);
    CopyFrom(other);
    return *this;
}

// ---- Storage ----

void QXVariant::Init()
{
    // Leaves any existing buffer unreleased, so calling it on a live variant loses that buffer.
    fType = kQXVariantEmpty;
    fBytesCount = 0;
    fBuffer = nullptr;
    fBufferSize = 0;
}

bool QXVariant::EnsureBuffeSize(uint32_t size, uint32_t count)
{
    // An existing buffer is kept only when it is strictly larger than size; an equal size still
    // reallocates.
    if (fType == kQXVariantArray || fBufferSize > size) return true;
    // For example size 10 with count 3 asks for 30 bytes; count 0 counts as 1.
    const uint64_t needed = uint64_t{size} * (count != 0 ? count : 1);
    if (needed > UINT32_MAX) return false;
    unsigned char* block = AllocateBlock(needed);
    if (block == nullptr) return false;
    // The old contents are carried over, so a partially filled buffer survives growing;
    // fBufferSize is at most size here, so the copy fits.
    if (fBuffer != nullptr) std::memcpy(block, fBuffer, fBufferSize);
    ReleaseBlock(fBuffer);
    fBuffer = block;
    fBufferSize = static_cast<uint32_t>(needed);
    return true;
}

void QXVariant::Free(bool releaseBuffer)
{
    fBytesCount = 0;
    if (ElementList* list = List())
    {
        for (QXVariant* element : *list)
            DeleteElement(element);
        // The list goes with its storage; the block stays as plain bytes.
        list->~ElementList();
    }
    fType = kQXVariantEmpty;
    // Without releasing, the bytes stay allocated for the next value; the array's list block is
    // reused as plain bytes.
    if (releaseBuffer) ReleaseBuffer();
}

void QXVariant::ReleaseBuffer()
{
    ReleaseBlock(fBuffer);
    fBuffer = nullptr;
    fBufferSize = 0;
}

void QXVariant::StoreBytes(EQXVariantType type, const void* bytes, uint32_t count)
{
    Free(false);
    if (count != 0)
    {
        // A failed copy leaves the variant empty, because Free already ran.
        if (bytes == nullptr || !EnsureBuffeSize(count, 0)) return;
        std::memcpy(fBuffer, bytes, count);
    }
    fType = type;
    fBytesCount = count;
}

void QXVariant::SetInternalNameText(const unsigned char* characters, uint32_t length)
{
    unsigned char name[kInternalNameSize] = {};
    if (characters != nullptr) std::memcpy(name, characters, std::min(length, kInternalNameSize));
    // All 64 bytes are stored with the text kind, zero padding included; GetTXString stops at the
    // first zero byte.
    StoreBytes(kQXVariantText, name, kInternalNameSize);
}

void QXVariant::CopyFrom(const QXVariant& other)
{
    if (other.fType == kQXVariantArray)
    {
        // An array without a list is an empty one; the list comes with the first element.
        ReleaseBuffer();
        fType = kQXVariantArray;
        for (uint32_t i = 0; i < other.GetElementCount(); ++i)
            AddElement(other.GetElement(i));
        return;
    }
    const uint32_t tag = other.fType == kQXVariantTaggedBuffer ? kTagSize : 0;
    // A tagged buffer's stored bytes include the tag, so its data count plus 4 are copied.
    const uint32_t stored = other.fBuffer != nullptr ? other.fBytesCount + tag : 0;
    StoreBytes(other.fType, other.fBuffer, stored);
    // Puts back the data-only count for tagged buffers; if StoreBytes failed, the type differs and
    // the variant stays empty.
    if (fType == other.fType) fBytesCount = other.fBytesCount;
}

// ---- Numbers ----

template <class T> void QXVariant::StoreSimple(EQXVariantType type, T value)
{
    if (fType == kQXVariantEmpty) fType = type;
    // Keeps a narrower stored width: a 1-byte signed variant given SetSint32(300) keeps only the
    // low byte 0x2C and reads back 44.
    const uint32_t count =
        fBytesCount == 0 || fBytesCount > sizeof(T) ? static_cast<uint32_t>(sizeof(T)) : fBytesCount;
    if (!EnsureBuffeSize(count, 0))
    {
        // On allocation failure the variant becomes empty rather than keeping a stale value.
        Free(false);
        return;
    }
    std::memcpy(fBuffer, &value, count);
    fBytesCount = count;
}

template <class T> QXVariant& QXVariant::AssignSimple(EQXVariantType type, T value)
{
    Free(false);
    StoreSimple(type, value);
    return *this;
}

template <class T> void QXVariant::SetForSimpleType(EQXVariantType type, T value)
{
    if (fType == kQXVariantEmpty) fType = type;
    // For example a 4-byte signed variant given SetSint8(5) is wider, so 5 goes through the text
    // "5" and SetTXString stores it back in 4 bytes.
    if (fType == type && fBytesCount <= sizeof(T))
    {
        StoreSimple(type, value);
        return;
    }
    // Another kind, or wider: convert through the text form.
    QXVariant own(OwnKind<T>());
    own.StoreSimple(OwnKind<T>(), value);
    // The text is parsed into the variant's current kind; an empty variant never reaches here,
    // because it took `type` above.
    SetTXString(own.GetTXString());
}

int64_t QXVariant::StoredInteger() const
{
    const uint32_t count = std::min<uint32_t>(fBytesCount, 8);
    uint64_t bits = 0;
    for (uint32_t i = 0; i < count; ++i)
        bits |= uint64_t{fBuffer[i]} << (8 * i);
    // A signed value keeps its sign however few bytes hold it.
    if (fType == kQXVariantSigned && count != 0 && count < 8 && (bits >> (8 * count - 1)) & 1)
        bits |= ~uint64_t{0} << (8 * count);
    return static_cast<int64_t>(bits);
}

int64_t QXVariant::TextAsInteger() const
{
    return ParseInteger(GetTXString());
}

template <class T> T QXVariant::GetIntegerSimpleType() const
{
    if ((fType == kQXVariantSigned || fType == kQXVariantUnsigned) && fBytesCount <= sizeof(T))
        return static_cast<T>(StoredInteger());
    // A 4-byte value 300 read with GetSint8 goes through the text "300" and is cast to int8_t,
    // giving 44.
    return static_cast<T>(TextAsInteger());
}

int8_t QXVariant::GetSint8() const
{
    return GetIntegerSimpleType<int8_t>();
}

uint8_t QXVariant::GetUint8() const
{
    return GetIntegerSimpleType<uint8_t>();
}

int16_t QXVariant::GetSint16() const
{
    return GetIntegerSimpleType<int16_t>();
}

uint16_t QXVariant::GetUint16() const
{
    return GetIntegerSimpleType<uint16_t>();
}

int32_t QXVariant::GetSint32() const
{
    return GetIntegerSimpleType<int32_t>();
}

uint32_t QXVariant::GetUint32() const
{
    return GetIntegerSimpleType<uint32_t>();
}

double QXVariant::GetDouble() const
{
    // Float promotes exactly; a double is read only at its full eight bytes.
    if (fType == kQXVariantFloat && fBytesCount == sizeof(float)) return GetFloat();
    if (fType == kQXVariantDouble && fBytesCount == sizeof(double))
    {
        double d;
        std::memcpy(&d, fBuffer, sizeof d);
        return d;
    }
    // GetTXString formats a double only when it has eight bytes, so this fallback cannot recurse.
    return std::strtod(GetTXString().GetCharPtr(), nullptr);
}

float QXVariant::GetFloat() const
{
    if (fType == kQXVariantFloat && fBytesCount == sizeof(float))
    {
        float f;
        std::memcpy(&f, fBuffer, sizeof f);
        return f;
    }
    return NarrowToFloat(GetDouble());
}

bool QXVariant::GetBool() const
{
    if (fType == kQXVariantBool && fBytesCount == 1) return fBuffer[0] != 0;
    // Casting to uint8_t means that 256 reads as false and that the text "true" parses to 0.
    return static_cast<uint8_t>(TextAsInteger()) != 0;
}

char** QXVariant::GetHandle() const
{
    if (fType == kQXVariantHandle && fBytesCount == sizeof(char**))
        return reinterpret_cast<char**>(static_cast<uintptr_t>(StoredInteger()));
    return reinterpret_cast<char**>(static_cast<uintptr_t>(TextAsInteger()));
}

int32_t QXVariant::GetInternalIndex() const
{
    // Only a 4-byte signed value is read directly; everything else goes through its text.
    if (fType == kQXVariantSigned && fBytesCount == 4) return static_cast<int32_t>(StoredInteger());
    return static_cast<int32_t>(TextAsInteger());
}

void QXVariant::SetSint8(int8_t value)
{
    SetForSimpleType(kQXVariantSigned, value);
}

void QXVariant::SetUint8(uint8_t value)
{
    SetForSimpleType(kQXVariantUnsigned, value);
}

void QXVariant::SetSint16(int16_t value)
{
    SetForSimpleType(kQXVariantSigned, value);
}

void QXVariant::SetUint16(uint16_t value)
{
    SetForSimpleType(kQXVariantUnsigned, value);
}

void QXVariant::SetSint32(int32_t value)
{
    SetForSimpleType(kQXVariantSigned, value);
}

void QXVariant::SetUint32(uint32_t value)
{
    SetForSimpleType(kQXVariantUnsigned, value);
}

void QXVariant::SetDouble(double value)
{
    SetForSimpleType(kQXVariantDouble, value);
}

void QXVariant::SetFloat(float value)
{
    SetForSimpleType(kQXVariantFloat, value);
}

void QXVariant::SetBool(bool value)
{
    SetForSimpleType(kQXVariantBool, static_cast<uint8_t>(value ? 1 : 0));
}

// ---- Text ----

TXString QXVariant::GetTXString() const
{
    TXString text;
    switch (fType)
    {
    case kQXVariantSigned:
        text.Format("%" PRId64, StoredInteger());
        break;
    case kQXVariantUnsigned:
        text.Format("%" PRIu64, static_cast<uint64_t>(StoredInteger()));
        break;
    case kQXVariantDouble:
        // A double or float of the wrong width prints as 0.000000.
        text.Format("%f", fBytesCount == sizeof(double) ? GetDouble() : 0.0);
        break;
    case kQXVariantFloat:
        text.Format("%f", fBytesCount == sizeof(float) ? double{GetFloat()} : 0.0);
        break;
    case kQXVariantBool:
        text.Format("%d", fBytesCount == 1 && fBuffer[0] != 0 ? 1 : 0);
        break;
    case kQXVariantText:
    case kQXVariantInternalName:
        // strnlen stops at the first zero byte, so a padded internal name yields only its
        // characters.
        if (fBytesCount != 0)
            text.SetEqual(
                reinterpret_cast<const char*>(fBuffer),
                static_cast<uint32_t>(strnlen(reinterpret_cast<const char*>(fBuffer), fBytesCount)));
        break;
    case kQXVariantHandle:
        text.Format("%" PRIuPTR, fBytesCount == sizeof(char**) ? static_cast<uintptr_t>(StoredInteger()) : 0);
        break;
    case kQXVariantTwoByteNumber:
        text.Format("%u", fBytesCount == 2 ? static_cast<unsigned>(StoredInteger() & 0xFFFF) : 0u);
        break;
    default:
        break;
    }
    return text;
}

void QXVariant::SetTXString(const TXString& text)
{
    switch (fType)
    {
    case kQXVariantSigned:
        // Integer kinds store at most 32 bits, within any narrower width StoreSimple keeps.
        StoreSimple(kQXVariantSigned, static_cast<int32_t>(ParseInteger(text)));
        break;
    case kQXVariantUnsigned:
        // Negative text stores its magnitude, so "-5" gives 5.
        StoreSimple(kQXVariantUnsigned, static_cast<uint32_t>(Magnitude(ParseInteger(text))));
        break;
    case kQXVariantDouble:
        StoreSimple(kQXVariantDouble, std::strtod(text.GetCharPtr(), nullptr));
        break;
    case kQXVariantFloat:
        StoreSimple(kQXVariantFloat, NarrowToFloat(std::strtod(text.GetCharPtr(), nullptr)));
        break;
    case kQXVariantBool:
    {
        // Accepts "true" in any case, or any text that parses to a non-zero integer.
        const bool value = text.CompareNoCase("true") == 0 || ParseInteger(text) != 0;
        StoreSimple(kQXVariantBool, static_cast<uint8_t>(value ? 1 : 0));
        break;
    }
    case kQXVariantText:
        *this = text;
        break;
    case kQXVariantHandle:
        StoreSimple(kQXVariantHandle, static_cast<uintptr_t>(Magnitude(ParseInteger(text))));
        break;
    case kQXVariantTwoByteNumber:
        // Two bytes, so that its own text form can read it back.
        StoreSimple(kQXVariantTwoByteNumber, static_cast<uint16_t>(ParseInteger(text)));
        break;
    case kQXVariantInternalName:
        // Text of 64 characters or more leaves the name unchanged.
        if (text.GetLength() < kInternalNameSize)
            SetInternalNameText(reinterpret_cast<const unsigned char*>(text.GetCharPtr()), text.GetLength());
        break;
    default:
        break;
    }
}

bool QXVariant::GetInternalName(unsigned char (&name)[64]) const
{
    const TXString text = GetTXString();
    // Only texts of 62 characters or fewer are copied; longer ones leave `name` untouched, and the
    // result still depends only on the kind.
    if (text.GetLength() < kInternalNameSize - 1)
    {
        name[0] = static_cast<unsigned char>(text.GetLength());
        std::memcpy(name + 1, text.GetCharPtr(), text.GetLength());
    }
    return fType == kQXVariantInternalName;
}

// ---- Tagged buffers ----

uint32_t QXVariant::GetBuffer(void* out, uint32_t capacity) const
{
    uint32_t tag = 0;
    return GetBuffer(out, capacity, tag);
}

uint32_t QXVariant::GetBuffer(void* out, uint32_t capacity, uint32_t& tag) const
{
    if (fType != kQXVariantTaggedBuffer) return 0;
    // With a null `out` the data size without the tag is returned, so callers can size their
    // buffer first.
    if (out == nullptr) return fBytesCount;
    const uint32_t count = std::min(fBytesCount, capacity);
    if (fBuffer != nullptr)
    {
        std::memcpy(&tag, fBuffer, kTagSize);
        std::memcpy(out, fBuffer + kTagSize, count);
    }
    return count;
}

// ---- Arrays ----

QXVariant::ElementList* QXVariant::List() const
{
    // An array with no buffer yet has no list and counts 0 elements.
    return fType == kQXVariantArray && fBuffer != nullptr ? reinterpret_cast<ElementList*>(fBuffer) : nullptr;
}

QXVariant::ElementList* QXVariant::MakeList()
{
    // The new block is taken before the old buffer is released, so a failed allocation keeps the
    // old bytes.
    unsigned char* block = AllocateBlock(sizeof(ElementList));
    if (block == nullptr) return nullptr;
    ReleaseBuffer();
    fBuffer = block;
    fBufferSize = sizeof(ElementList);
    return new (block) ElementList;
}

void QXVariant::AddElement(const QXVariant& value)
{
    if (fType != kQXVariantEmpty && fType != kQXVariantArray) return;
    // The copy is made first: value may be this variant or one of its elements.
    QXVariant* element = NewElement(value);
    if (element == nullptr) return;
    ElementList* list = List();
    if (list == nullptr) list = MakeList();
    if (list == nullptr)
    {
        DeleteElement(element);
        return;
    }
    // The kind becomes array only once a list exists, so a failed allocation leaves an empty
    // variant empty.
    fType = kQXVariantArray;
    try
    {
        list->push_back(element);
    }
    catch (...)
    {
        // push_back may throw through qxallocator; the copy is released before rethrowing, so
        // nothing leaks.
        DeleteElement(element);
        throw;
    }
}

uint32_t QXVariant::GetElementCount() const
{
    const ElementList* list = List();
    return list != nullptr ? static_cast<uint32_t>(list->size()) : 0;
}

QXVariant& QXVariant::GetElement(uint32_t index)
{
    if (index < GetElementCount()) return *(*List())[index];
    // Handed out writable: whatever a caller wrote into it last time is cleared.
    sEmpty.Free(true);
    return sEmpty;
}

const QXVariant& QXVariant::GetElement(uint32_t index) const
{
    return index < GetElementCount() ? *(*List())[index] : sEmpty;
}

void QXVariant::RemoveElement(uint32_t index)
{
    if (index >= GetElementCount()) return;
    ElementList& list = *List();
    DeleteElement(list[index]);
    // Later elements shift down by one index.
    list.erase(list.begin() + index);
}

void QXVariant::ClearElements()
{
    if (ElementList* list = List())
    {
        for (QXVariant* element : *list)
            DeleteElement(element);
        // The list and its block are kept, so the variant stays an array with 0 elements.
        list->clear();
    }
}
