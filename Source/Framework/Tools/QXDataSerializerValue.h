// One value of a data serializer: an untyped byte string with a text form. The
// setter fixes the kind; the reader chooses the conversion. Numbers are held in
// native byte order; only bytes read from an image may be in the other order, and
// the context decides that order once for the whole serializer.
#pragma once

#include "Framework/Base/TXString.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <type_traits>
#include <vector>

namespace QXFC::Tools
{
// The direction of a number conversion.
enum EDataSerializerSwapContext
{
    eDataSerializerReading = 0, // may swap
    eDataSerializerWriting = 1, // never swaps
};

// The byte order of the images one serializer reads: undetermined (-1), swapped
// (0) or as read (1). Decided by the first number whose two readings differ, and
// kept thereafter.
class QXDataSerializerContext
{
public:
    QXDataSerializerContext() = default;
    QXDataSerializerContext(const QXDataSerializerContext&) = delete;
    QXDataSerializerContext& operator=(const QXDataSerializerContext&) = delete;
    virtual ~QXDataSerializerContext() = default;

    // Where the groups of one serializer keep their slots: blocks of the same few
    // sizes, made and dropped together, which the general heap serves slowly and
    // unevenly once it is fragmented.
    std::pmr::memory_resource* Memory() { return &fMemory; }

    int32_t GetState() const { return fState; }
    // An image's root record holds the size of the whole image, and the reader
    // knows how many bytes it was given: the order whose reading of that size is
    // the count (or, failing both, the only one that fits in it) is the writer's.
    // Leaves the state alone when the size cannot tell.
    void SettleOrderFromRootSize(uint32_t plainSize, uint32_t available);
    // A number as read from an image, in native order. While the order is not
    // settled, the correct reading of a size or count is the smaller of its two
    // readings, which decides the order.
    template <class T> T EnsureSwappedBytes(T plain, EDataSerializerSwapContext direction);
    static uint16_t SwapBytes(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
    static uint32_t SwapBytes(uint32_t v) { return __builtin_bswap32(v); }
    static uint64_t SwapBytes(uint64_t v) { return __builtin_bswap64(v); }

private:
    friend class QXDataSerializer; // puts the state back when a read fails
    int32_t fState = -1;
    std::pmr::unsynchronized_pool_resource fMemory{std::pmr::pool_options{0, 64 * 1024}};
};

class QXDataSerializerValue
{
public:
    explicit QXDataSerializerValue(QXDataSerializerContext& context);
    QXDataSerializerValue(QXDataSerializerContext& context, const void* bytes, uint32_t count);
    QXDataSerializerValue(QXDataSerializerContext& context, signed char value);
    QXDataSerializerValue(QXDataSerializerContext& context, unsigned char value);
    QXDataSerializerValue(QXDataSerializerContext& context, short value);
    QXDataSerializerValue(QXDataSerializerContext& context, unsigned short value);
    // The old interface's long: always 4 bytes. int is the same kind on this build.
    QXDataSerializerValue(QXDataSerializerContext& context, long value);
    QXDataSerializerValue(QXDataSerializerContext& context, unsigned long value);
    QXDataSerializerValue(QXDataSerializerContext& context, int value);
    QXDataSerializerValue(QXDataSerializerContext& context, unsigned int value);
    QXDataSerializerValue(QXDataSerializerContext& context, double value);
    QXDataSerializerValue(QXDataSerializerContext& context, const TXString& value);
    // An enumeration: the choice texts end with a null pointer. Holds the text of
    // choice `index`, or the number `index` when there is no such choice.
    QXDataSerializerValue(QXDataSerializerContext& context, unsigned long index, const char* choice, ...);
    // A copy has no name and no choices.
    QXDataSerializerValue(const QXDataSerializerValue& other);
    QXDataSerializerValue(QXDataSerializerValue&& other) noexcept = default;
    // Takes the bytes and the text; keeps this value's context, name, mark and choices.
    QXDataSerializerValue& operator=(const QXDataSerializerValue& other);
    ~QXDataSerializerValue();

    void SetValue(const void* bytes, uint32_t count);
    void SetValue(signed char value);
    void SetValue(unsigned char value);
    void SetValue(short value);
    void SetValue(unsigned short value);
    void SetValue(long value);
    void SetValue(unsigned long value);
    void SetValue(int value) { SetValue(static_cast<long>(value)); }
    void SetValue(unsigned int value) { SetValue(static_cast<unsigned long>(value)); }
    void SetValue(double value);
    void SetValue(const TXString& value);
    // Replaces the bytes only.
    void SetData(const void* bytes, uint32_t count);
    // Appends choices, ending with a null pointer.
    void SetEnumValues(const char* choice, ...);
    const std::vector<TXString>& GetEnumValues() const;

    int32_t GetSIntValue() const;
    uint32_t GetUIntValue() const;
    operator signed char() const { return static_cast<signed char>(GetSIntValue()); }
    operator short() const { return static_cast<short>(GetSIntValue()); }
    operator long() const { return GetSIntValue(); }
    operator unsigned char() const { return static_cast<unsigned char>(GetUIntValue()); }
    operator unsigned short() const { return static_cast<unsigned short>(GetUIntValue()); }
    operator unsigned long() const { return GetUIntValue(); }
    operator double() const;
    operator TXString() const { return GetTXStringValue(); }
    TXString GetTXStringValue() const;

    uint32_t GetBytesCount() const { return fCount; }
    const uint8_t* GetBytes() const { return fCount <= kInlineBytes ? fInline : fExtra->bytes.get(); }
    // Copies the bytes when they fit in `size`; otherwise nothing.
    void CopyInto(void* target, uint32_t size) const;

    const TXString& GetValueAsString() const;
    // Sets the value from a text, inferring its kind: hexadecimal bytes, a long,
    // a double or a text.
    void SetValueAsString(const TXString& text);
    // Marks the value as read from its text; the bytes stay as they are.
    void SetValueUnknownType(const TXString& text);
    bool IsTextOnly() const { return fTextOnly; }
    // An empty slot of a group, which holds no value.
    bool IsVacant() const { return fVacant; }

    const TXString& GetName() const;
    void SetName(const TXString& name);
    QXDataSerializerContext& GetContext() const { return *fContext; }

private:
    friend class QXDataSerializerGroup; // keeps its slots, empty ones too, in one array

    // How the value text follows from the bytes; kStored: it is in fExtra->text
    // (set from outside, or made once and kept).
    enum class TextKind : uint8_t
    {
        kStored,
        kHex,
        kSignedChar,
        kUnsignedChar,
        kShort,
        kUnsignedShort,
        kLong,
        kUnsignedLong, // shown as the signed 32-bit pattern
        kDouble,
        kText,
    };
    // What few values carry: long bytes, explicit names and texts, choices.
    struct Extra
    {
        std::unique_ptr<uint8_t[]> bytes;
        TXString name;
        TXString text;
        std::vector<TXString> choices;
    };
    static constexpr uint32_t kInlineBytes = 8;

    // Everything of `other`, name and choices too (a slot taking a new value).
    void TakeAll(QXDataSerializerValue&& other) noexcept;
    // Named "Value<number>" until renamed; the text is made when first asked.
    void SetAutomaticName(uint32_t number);
    // Bytes of an image, whose byte order is the context's, in slot `slot`.
    void SetFromImage(const uint8_t* bytes, uint32_t count, uint32_t slot);
    // As a value of `text` marked of unknown kind, named `name` (null, or the
    // automatic name of slot `slot`: automatically), without making its texts
    // until they are asked for.
    void SetFromText(const TXString& text, const char* name, uint32_t slot);

    Extra& Extras() const;
    void AssignBytes(const void* bytes, uint32_t count);
    template <class T> void SetNumber(T stored, TextKind kind);
    // The text made from the bytes, stored so that a reference to it can be handed out.
    void StoreText() const;
    // The choice whose text the bytes hold exactly; -1 when none.
    int32_t ChoiceIndex() const;
    // Multi-byte numbers: as set in this process, or by the context's order.
    template <class T> T Reading(T plain) const;

    QXDataSerializerContext* fContext;
    uint32_t fCount = 0;
    uint32_t fNameNumber = 0;
    mutable TextKind fTextKind = TextKind::kStored;
    bool fTextOnly : 1 = false;
    bool fFromImage : 1 = false;
    mutable bool fNamePending : 1 = false;
    bool fVacant : 1 = false;
    uint8_t fInline[kInlineBytes] = {};
    mutable std::unique_ptr<Extra> fExtra;
};

inline void QXDataSerializerContext::SettleOrderFromRootSize(uint32_t plainSize, uint32_t available)
{
    const uint32_t swapped = SwapBytes(plainSize);
    if (swapped == plainSize) return;
    if (plainSize == available)
        fState = 1;
    else if (swapped == available)
        fState = 0;
    else if ((plainSize < available) != (swapped < available))
        fState = plainSize < available ? 1 : 0;
}

template <class T>
T QXDataSerializerContext::EnsureSwappedBytes(T plain, EDataSerializerSwapContext direction)
{
    if (direction == eDataSerializerWriting) return plain;
    using U = std::make_unsigned_t<T>;
    const T swapped = static_cast<T>(SwapBytes(static_cast<U>(plain)));
    if (swapped == plain) return plain;
    if (fState == -1) fState = swapped >= plain ? 1 : 0;
    return fState == 0 ? swapped : plain;
}
} // namespace QXFC::Tools
