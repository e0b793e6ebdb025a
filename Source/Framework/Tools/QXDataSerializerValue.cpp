/*
 * Implements a serializer value that keeps its bytes inline when they fit in eight, and otherwise
 * on the heap in a lazily made Extra that also holds the name, text and choices. Each setter
 * stores bytes and records a TextKind. StoreText turns the bytes into text only when
 * GetValueAsString or SetData asks, then marks the text kStored. Readers pick a conversion from
 * the byte count, the choices and the text-only mark. Multi-byte numbers from an image go through
 * the context, whose byte-order state the first such read may settle.
 */
#include "Framework/Tools/QXDataSerializerValue.h"

#include "Framework/Tools/TXStringExt.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <cstring>
#include <iterator>
#include <limits>

namespace QXFC::Tools
{
namespace
{
// Copies through memcpy, so the bytes need no alignment for T; the caller must supply at least
// sizeof(T) bytes.
template <class T> T Load(const uint8_t* bytes)
{
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return value;
}

// Reads choice texts up to the first null pointer, so the list must end with one; a null first
// gives no choices. Earlier choices are kept and these are appended.
void AppendChoices(std::vector<TXString>& choices, const char* first, va_list rest)
{
    for (const char* choice = first; choice != nullptr; choice = va_arg(rest, const char*))
        choices.emplace_back(choice);
}

// Characters that are not hexadecimal digits count as 0, so "Z1" gives the byte 0x01.
int HexDigit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return 0;
}

// A double truncated to 32 bits as the old compiler did: out of range gives the
// most negative integer.
int32_t Truncated(double d)
{
    // The negated test also sends NaN to the minimum; -2147483648.5 passes the bounds and
    // truncates to the minimum.
    if (!(d > -2147483649.0 && d < 2147483648.0)) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

// "Value<slot>", the name a value of that slot is given when it has none.
bool IsAutomaticName(const char* name, uint32_t slot)
{
    if (std::strncmp(name, "Value", 5) != 0) return false;
    char digits[16];
    // The last array element is held back so the terminator always fits. For slot 7 only "Value7"
    // matches; "Value07" does not.
    const auto [end, error] = std::to_chars(std::begin(digits), std::end(digits) - 1, slot);
    if (error != std::errc()) return false;
    *end = '\0';
    return std::strcmp(name + 5, digits) == 0;
}

// The minimum is returned unchanged because its negation does not fit in int32_t.
int32_t Magnitude(int32_t v)
{
    return v == std::numeric_limits<int32_t>::min() ? v : (v < 0 ? -v : v);
}
} // namespace

// The context is held by pointer and never owned or deleted by the value.
QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context) : fContext(&context)
{
}

QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, const void* bytes,
                                             uint32_t count)
    : fContext(&context)
{
    SetValue(bytes, count);
}

#define QX_VALUE_CONSTRUCTOR(Type)                                                                           \
    QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, Type value)               \
        : fContext(&context)                                                                                 \
    {                                                                                                        \
        SetValue(value);                                                                                     \
    }
QX_VALUE_CONSTRUCTOR(signed char)
QX_VALUE_CONSTRUCTOR(unsigned char)
QX_VALUE_CONSTRUCTOR(short)
QX_VALUE_CONSTRUCTOR(unsigned short)
QX_VALUE_CONSTRUCTOR(long)
QX_VALUE_CONSTRUCTOR(unsigned long)
QX_VALUE_CONSTRUCTOR(int)
QX_VALUE_CONSTRUCTOR(unsigned int)
QX_VALUE_CONSTRUCTOR(double)
QX_VALUE_CONSTRUCTOR(const TXString&)
#undef QX_VALUE_CONSTRUCTOR

QXDataSerializerValue::QXDataSerializerValue(QXDataSerializerContext& context, unsigned long index,
                                             const char* choice, ...)
    : fContext(&context)
{
    // The Extra is made before any choice is read, so it exists even for an empty list. With
    // choices "A","B", index 1 stores the text "B" and index 5 stores the 4-byte number 5.
    std::vector<TXString>& choices = Extras().choices;
    va_list rest;
    va_start(rest, choice);
    AppendChoices(choices, choice, rest);
    va_end(rest);
    if (index < choices.size())
        SetValue(TXString(choices[index]));
    else
        SetValue(index);
}

// Context and text-only mark are copied here because operator= leaves them alone; name, choices
// and vacant mark start as defaults.
QXDataSerializerValue::QXDataSerializerValue(const QXDataSerializerValue& other)
    : fContext(other.fContext), fTextOnly(other.fTextOnly)
{
    *this = other;
}

QXDataSerializerValue& QXDataSerializerValue::operator=(const QXDataSerializerValue& other)
{
    if (this == &other) return *this;
    AssignBytes(other.GetBytes(), other.fCount);
    fFromImage = other.fFromImage;
    fTextKind = other.fTextKind;
    // Only a stored text is copied, since other kinds are remade from the copied bytes on request;
    // a stored text without an Extra counts as empty.
    if (fTextKind == TextKind::kStored)
    {
        if (other.fExtra)
            Extras().text = other.fExtra->text;
        else if (fExtra)
            fExtra->text.Clear();
    }
    return *this;
}

QXDataSerializerValue::~QXDataSerializerValue() = default;

// Unlike operator=, this takes the context, name number, pending and vacant marks and the whole
// Extra. The other's bytes longer than eight leave with that Extra, so such a value must not be
// read afterwards.
void QXDataSerializerValue::TakeAll(QXDataSerializerValue&& other) noexcept
{
    fContext = other.fContext;
    fCount = other.fCount;
    fNameNumber = other.fNameNumber;
    fTextKind = other.fTextKind;
    fTextOnly = other.fTextOnly;
    fFromImage = other.fFromImage;
    fNamePending = other.fNamePending;
    fVacant = other.fVacant;
    std::memcpy(fInline, other.fInline, kInlineBytes);
    fExtra = std::move(other.fExtra);
}

// The method is const yet creates the Extra; fExtra is mutable so that const readers can make text
// and names lazily.
QXDataSerializerValue::Extra& QXDataSerializerValue::Extras() const
{
    if (!fExtra) fExtra = std::make_unique<Extra>();
    return *fExtra;
}

const std::vector<TXString>& QXDataSerializerValue::GetEnumValues() const
{
    // With no Extra, a shared empty list is returned, so callers get a valid reference without
    // allocating.
    static const std::vector<TXString> kNone;
    return fExtra ? fExtra->choices : kNone;
}

void QXDataSerializerValue::AssignBytes(const void* bytes, uint32_t count)
{
    // The heap copy is made before the old buffer is released, so source bytes inside the value's
    // own buffer survive. Short strings drop any heap buffer because GetBytes chooses fInline by
    // fCount alone.
    if (count > kInlineBytes)
    {
        auto heap = std::make_unique<uint8_t[]>(count);
        std::memcpy(heap.get(), bytes, count);
        Extras().bytes = std::move(heap);
    }
    else
    {
        if (fExtra) fExtra->bytes.reset();
        // A zero count skips memcpy, so a null source is never passed to it.
        if (count > 0) std::memcpy(fInline, bytes, count);
    }
    fCount = count;
}

void QXDataSerializerValue::SetValue(const void* bytes, uint32_t count)
{
    fTextOnly = false;
    fFromImage = false;
    // A null pointer stores zero bytes whatever the count says.
    AssignBytes(bytes, bytes != nullptr ? count : 0);
    fTextKind = TextKind::kHex; // made when someone asks
}

template <class T> void QXDataSerializerValue::SetNumber(T stored, TextKind kind)
{
    fTextOnly = false;
    fFromImage = false;
    AssignBytes(&stored, sizeof stored);
    fTextKind = kind;
}

void QXDataSerializerValue::SetValue(signed char value)
{
    SetNumber(value, TextKind::kSignedChar);
}
void QXDataSerializerValue::SetValue(unsigned char value)
{
    SetNumber(value, TextKind::kUnsignedChar);
}
void QXDataSerializerValue::SetValue(short value)
{
    SetNumber(value, TextKind::kShort);
}
void QXDataSerializerValue::SetValue(unsigned short value)
{
    SetNumber(value, TextKind::kUnsignedShort);
}
void QXDataSerializerValue::SetValue(long value)
{
    // The value is always stored as 4 bytes whatever the platform's long size, so the 4-byte case
    // of GetSIntValue and GetUIntValue reads it back.
    SetNumber(static_cast<int32_t>(value), TextKind::kLong);
}
void QXDataSerializerValue::SetValue(unsigned long value)
{
    SetNumber(static_cast<uint32_t>(value), TextKind::kUnsignedLong);
}
void QXDataSerializerValue::SetValue(double value)
{
    SetNumber(value, TextKind::kDouble);
}

void QXDataSerializerValue::SetValue(const TXString& value)
{
    fTextOnly = false;
    fFromImage = false;
    const TXString copy(value); // the value may be this value's own text
    // The terminator is stored too, so "ab" gives fCount 3; the text readers drop that last byte.
    AssignBytes(copy.GetCharPtr(), copy.GetLength() + 1);
    fTextKind = TextKind::kText;
}

void QXDataSerializerValue::SetData(const void* bytes, uint32_t count)
{
    StoreText(); // the text stays what it was
    fFromImage = false;
    AssignBytes(bytes, bytes != nullptr ? count : 0);
}

void QXDataSerializerValue::SetEnumValues(const char* choice, ...)
{
    va_list rest;
    va_start(rest, choice);
    AppendChoices(Extras().choices, choice, rest);
    va_end(rest);
}

void QXDataSerializerValue::SetAutomaticName(uint32_t number)
{
    // An explicit name is cleared; GetName formats the automatic one on first request.
    if (fExtra) fExtra->name.Clear();
    fNameNumber = number;
    fNamePending = true;
}

void QXDataSerializerValue::SetFromImage(const uint8_t* bytes, uint32_t count, uint32_t slot)
{
    // The bytes keep the image's order; Reading swaps multi-byte numbers by the context when they
    // are read, and the text is the hex of the raw bytes.
    AssignBytes(bytes, count);
    fTextKind = TextKind::kHex;
    fFromImage = true;
    fNameNumber = slot;
    fNamePending = true;
}

void QXDataSerializerValue::SetFromText(const TXString& text, const char* name, uint32_t slot)
{
    // The bytes are the text's and its terminator, as SetValue gives them; the
    // text, the same characters, is made from them when asked for.
    const char* chars = text.GetCharPtr() != nullptr ? text.GetCharPtr() : "";
    AssignBytes(chars, text.GetLength() + 1);
    fTextKind = TextKind::kText;
    fTextOnly = true;
    fFromImage = false;
    // A name equal to "Value<slot>" stays pending instead of stored, so it makes no Extra.
    if (name == nullptr || IsAutomaticName(name, slot))
    {
        fNameNumber = slot;
        fNamePending = true;
    }
    else
        SetName(name);
}

// EnsureSwappedBytes may settle an undecided order, so one read can fix how every later read of
// the same serializer is swapped.
template <class T> T QXDataSerializerValue::Reading(T plain) const
{
    // Values set in this process are native; only an image's bytes may be foreign.
    return fFromImage ? fContext->EnsureSwappedBytes(plain, eDataSerializerReading) : plain;
}

int32_t QXDataSerializerValue::ChoiceIndex() const
{
    // A match needs the bytes to form one terminated text with no inner zero. "Red" plus
    // terminator has fCount 4 and length 3 and passes; "Re", zero, "d", zero has length 2 and
    // fails. Matching ignores case, and the first match wins.
    if (!fExtra || fExtra->choices.empty() || fCount == 0) return -1;
    const std::vector<TXString>& choices = fExtra->choices;
    const uint8_t* bytes = GetBytes();
    if (bytes[fCount - 1] != 0) return -1;
    const TXString text(reinterpret_cast<const char*>(bytes));
    if (text.GetLength() + 1 != fCount) return -1;
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].CompareNoCase(text) == 0) return static_cast<int32_t>(i);
    return -1;
}

int32_t QXDataSerializerValue::GetSIntValue() const
{
    if (fTextOnly) return GetValueAsString().atoi();
    // Choices first: a short choice's text is also a 2- or 4-byte number.
    if (const int32_t choice = ChoiceIndex(); choice >= 0) return choice;
    // Only sizes 1, 2 and 4 are read as numbers. Other sizes are parsed from the text, or read as
    // 0 when the value has choices.
    switch (fCount)
    {
    case 4:
        return Reading(Load<int32_t>(GetBytes()));
    case 2:
        return Reading(Load<int16_t>(GetBytes()));
    case 1:
        // One byte needs no swapping and is sign-extended here; the unsigned reader zero-extends
        // it.
        return static_cast<signed char>(GetBytes()[0]);
    default:
        return GetEnumValues().empty() ? GetValueAsString().atoi() : 0;
    }
}

uint32_t QXDataSerializerValue::GetUIntValue() const
{
    if (fTextOnly) return static_cast<uint32_t>(GetValueAsString().atoi());
    if (const int32_t choice = ChoiceIndex(); choice >= 0) return static_cast<uint32_t>(choice);
    switch (fCount)
    {
    case 4:
        return Reading(Load<uint32_t>(GetBytes()));
    case 2:
        return Reading(Load<uint16_t>(GetBytes()));
    case 1:
        return GetBytes()[0];
    default:
        return GetEnumValues().empty() ? static_cast<uint32_t>(GetValueAsString().atoi()) : 0;
    }
}

QXDataSerializerValue::operator double() const
{
    // Only an 8-byte value is read as raw bits; every other size goes through its text.
    if (fTextOnly || fCount != 8) return GetValueAsString().atof();
    const uint64_t plainBits = Load<uint64_t>(GetBytes());
    if (!fFromImage) return std::bit_cast<double>(plainBits);
    const double plain = std::bit_cast<double>(plainBits);
    const double swapped = std::bit_cast<double>(QXDataSerializerContext::SwapBytes(plainBits));
    // Reads the state without settling it: 0 means swapped, 1 means as read.
    switch (fContext->GetState())
    {
    case 0:
        return swapped;
    case 1:
        return plain;
    default:
        // Undecided: the reading nearer zero, without deciding the order.
        return Magnitude(Truncated(swapped)) < Magnitude(Truncated(plain)) ? swapped : plain;
    }
}

TXString QXDataSerializerValue::GetTXStringValue() const
{
    if (fTextOnly) return GetValueAsString();
    TXString text;
    // Drops the final byte as the terminator; zero bytes give an empty text.
    if (fCount > 0) text.SetEqual(reinterpret_cast<const char*>(GetBytes()), fCount - 1);
    return text;
}

void QXDataSerializerValue::CopyInto(void* target, uint32_t size) const
{
    // Nothing is copied for an empty value or for a target shorter than fCount.
    if (target != nullptr && fCount <= size && fCount > 0) std::memcpy(target, GetBytes(), fCount);
}

void QXDataSerializerValue::StoreText() const
{
    // Once stored, the text no longer follows the bytes; SetData relies on this to keep the old
    // text.
    if (fTextKind == TextKind::kStored) return;
    TXString& text = Extras().text;
    const uint8_t* bytes = GetBytes();
    switch (fTextKind)
    {
    case TextKind::kHex:
    {
        static constexpr char kHex[] = "0123456789ABCDEF";
        // Room for "0x" and two digits per byte: the 3 bytes 0A 1B FF give "0x0A1BFF", 8
        // characters.
        text.Init(2 + 2 * fCount);
        text << "0x";
        for (uint32_t i = 0; i < fCount; ++i)
            text << kHex[bytes[i] >> 4] << kHex[bytes[i] & 0xF];
        break;
    }
    case TextKind::kSignedChar:
        text.Format("%d", static_cast<int>(static_cast<signed char>(bytes[0])));
        break;
    case TextKind::kUnsignedChar:
        text.Format("%d", static_cast<int>(bytes[0]));
        break;
    case TextKind::kShort:
        text.Format("%d", static_cast<int>(Load<int16_t>(bytes)));
        break;
    case TextKind::kUnsignedShort:
        text.Format("%d", static_cast<int>(Load<uint16_t>(bytes)));
        break;
    case TextKind::kLong:
    case TextKind::kUnsignedLong:
        text.Format("%d", static_cast<int>(Load<int32_t>(bytes)));
        break;
    case TextKind::kDouble:
        // "%f" always writes six decimals, so 2.5 becomes "2.500000".
        text.Format("%f", Load<double>(bytes));
        break;
    case TextKind::kText:
        // fCount - 1 leaves out the stored terminator.
        text.SetEqual(reinterpret_cast<const char*>(bytes), fCount - 1);
        break;
    case TextKind::kStored:
        break;
    }
    fTextKind = TextKind::kStored;
}

const TXString& QXDataSerializerValue::GetValueAsString() const
{
    StoreText();
    static const TXString kNoText;
    // A kStored kind with no Extra, as on a fresh value, yields the shared empty text.
    return fExtra ? fExtra->text : kNoText;
}

void QXDataSerializerValue::SetValueAsString(const TXString& source)
{
    const TXString text(source); // the source may be this value's own text
    fCount = 0;
    if (fExtra) fExtra->bytes.reset();
    const uint32_t length = text.GetLength();
    if (length == 0)
    {
        SetValue(text);
        return;
    }
    // Only a lowercase x counts as the prefix. Digits are read in pairs, and an odd last digit is
    // dropped, so "0xABC" gives the single byte 0xAB.
    if (length >= 2 && text[0u] == '0' && text[1u] == 'x')
    {
        std::vector<uint8_t> bytes;
        bytes.reserve((length - 2) / 2);
        for (uint32_t i = 2; i + 1 < length; i += 2)
            bytes.push_back(static_cast<uint8_t>(HexDigit(text[i]) << 4 | HexDigit(text[i + 1])));
        SetValue(bytes.data(), static_cast<uint32_t>(bytes.size()));
        return;
    }
    const char first = text[0u];
    // A numeric text is a digit or sign followed only by digits and points. "-12" becomes a long
    // and "3.5" a double; ".5" stays text because a leading point is not numeric; "1.2.3" counts
    // as numeric and goes to atof.
    bool numeric = TXStringExt::IsDigit(first) || first == '+' || first == '-';
    bool hasPoint = first == '.';
    for (uint32_t i = 1; i < length; ++i)
    {
        const char c = text[i];
        if (c == '.')
            hasPoint = true;
        else if (!TXStringExt::IsDigit(c))
            numeric = false;
    }
    if (numeric && !hasPoint)
        SetValue(static_cast<long>(text.atoi()));
    else if (numeric)
        SetValue(text.atof());
    else
        SetValue(text);
}

void QXDataSerializerValue::SetValueUnknownType(const TXString& text)
{
    // The bytes, image mark and name stay; the stored kind keeps StoreText from overwriting this
    // text.
    fTextOnly = true;
    const TXString copy(text); // the text may be this value's own
    Extras().text = copy;
    fTextKind = TextKind::kStored;
}

const TXString& QXDataSerializerValue::GetName() const
{
    // The automatic name is formatted once and then kept like an explicit name.
    if (fNamePending)
    {
        Extras().name.Format("Value%u", fNameNumber);
        fNamePending = false;
    }
    static const TXString kNoName;
    return fExtra ? fExtra->name : kNoName;
}

void QXDataSerializerValue::SetName(const TXString& name)
{
    // Clearing the pending mark keeps GetName from replacing this name with "Value<n>".
    fNamePending = false;
    const TXString copy(name); // the name may be this value's own
    Extras().name = copy;
}
} // namespace QXFC::Tools
