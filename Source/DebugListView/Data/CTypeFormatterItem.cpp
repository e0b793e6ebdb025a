/*
 * Reads a type description held as XML nodes and uses it to turn raw bytes into a value and
 * printable text. A CTypeFormatterItem wraps one item, bitfield or group node, and its getters
 * read attributes and child element texts through the TypeDescription helpers.
 * CTypeFormatterIterator walks a node's children, starting at Set and moving on with each Next.
 * FormatItemData looks the item's type up in kItemTypes, whose reader decodes the bytes and
 * records how many it used. FormatBitFieldData reads an integer and collects a name and help text
 * for each of its bits.
 */
#include "CTypeFormatterItem.h"

#include "CUtils.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Tools/CRGBColor.h"

#include <cerrno>
#include <cfloat>
#include <cinttypes>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace DebugListView::Data
{
using Quadrix::Filing::IXMLFileNode;
using NodePtr = QXCOMPtr<IXMLFileNode>;

// ---- The description's nodes ----

namespace TypeDescription
{
// Adopts a node handed out through an out-parameter: the node goes into the holder first, and only
// then is the reference the out-parameter carried released. A null node gives an empty holder.
NodePtr Take(IXMLFileNode* node)
{
    NodePtr held;
    held = node;
    if (node != nullptr) node->Release();
    return held;
}

// Empty for a null node, or when the host cannot give the name.
TXString NameOf(IXMLFileNode* node)
{
    TXString name;
    TXStringOut out(name);
    if (node == nullptr || node->GetNodeName(out) != 0) name.Clear();
    return name;
}

// Element names match ignoring case, so Item and ITEM both match item.
bool IsNamed(IXMLFileNode* node, const char* name)
{
    return node != nullptr && NameOf(node).CompareNoCase(name) == 0;
}

// The description writes its attribute names as the element's documentation
// does, or all in lower case.
bool Attribute(IXMLFileNode* node, const char* name, TXString& value)
{
    if (node == nullptr) return false;
    TXString text;
    TXStringOut out(text);
    if (node->GetNodeAttributeValue(name, out) != 0)
    {
        TXString lower(name);
        lower.MakeLower();
        // The lower-case name is tried only when it differs, so loopVar is looked up as loopVar
        // and then as loopvar. The value found is trimmed, and value is left untouched when false
        // is returned.
        if (lower == name || node->GetNodeAttributeValue(lower, out) != 0) return false;
    }
    text.TrimLeft();
    text.TrimRight();
    value = text;
    return true;
}

NodePtr FirstChild(IXMLFileNode* node)
{
    IXMLFileNode* child = nullptr;
    // Take runs even when the call fails, so anything the call handed out is still released; the
    // result is empty on failure or for a null node.
    const bool found = node != nullptr && node->GetFirstChildNode(&child) == 0;
    NodePtr held = Take(child);
    return found ? held : NodePtr();
}

NodePtr NextSibling(IXMLFileNode* node)
{
    IXMLFileNode* sibling = nullptr;
    const bool found = node != nullptr && node->GetNextSiblingNode(&sibling) == 0;
    NodePtr held = Take(sibling);
    return found ? held : NodePtr();
}

NodePtr Child(IXMLFileNode* node, const char* name)
{
    // Returns the first child whose name matches, ignoring case; later children of the same name
    // are never reached.
    for (NodePtr child = FirstChild(node); child.Get() != nullptr; child = NextSibling(child))
        if (IsNamed(child, name)) return child;
    return {};
}

// Accepts what strtoll reads in base 10, including leading whitespace and a sign, followed only by
// spaces or tabs and within int32_t. So "12 " gives 12, while "12a", "" and "3000000000" give
// false and leave value untouched.
bool ParseDecimal(const TXString& text, int32_t& value)
{
    const char* start = text.GetCharPtr();
    char* end = nullptr;
    // errno is cleared so that an ERANGE seen below can only come from this call.
    errno = 0;
    const long long parsed = std::strtoll(start, &end, 10);
    if (end == start || errno == ERANGE || parsed < INT32_MIN || parsed > INT32_MAX) return false;
    while (*end == ' ' || *end == '\t')
        ++end;
    if (*end != '\0') return false;
    value = static_cast<int32_t>(parsed);
    return true;
}
} // namespace TypeDescription

using namespace TypeDescription;

namespace
{
TXString Trimmed(TXString text)
{
    text.TrimLeft();
    text.TrimRight();
    return text;
}

// The text of a child element; "<unknown>" when the element is there but its
// text cannot be read; false when there is no such child.
bool ChildText(IXMLFileNode* node, const char* name, TXString& text)
{
    const NodePtr child = Child(node, name);
    if (child.Get() == nullptr) return false;
    TXString value;
    TXStringOut out(value);
    text = child->GetNodeValue(out) == 0 ? Trimmed(value) : TXString("<unknown>");
    return true;
}

// Copies rather than casts, so the bytes may sit at any alignment; the value is taken in the
// host's byte order.
template <class T> T Read(const unsigned char* data)
{
    T value;
    std::memcpy(&value, data, sizeof value);
    return value;
}

// The attribute lets the compiler check each call's arguments against its format string.
TXString Printed(const char* format, ...) __attribute__((format(printf, 1, 2)));
TXString Printed(const char* format, ...)
{
    TXString text;
    va_list args;
    va_start(args, format);
    text.VFormat(format, args);
    va_end(args);
    return text;
}

// ---- Item types: how each reads its value and prints it ----

// `n` is the number written after the type's name where the name is a prefix.
// False when the data is too short for the type.
using Reader = bool (*)(const unsigned char* data, std::size_t available, int32_t n,
                        STypeFormatterValue& out);

// Reads a T only when the data holds all of it, and then records sizeof(T) as the bytes the item
// uses.
template <class T>
bool Fixed(const unsigned char* data, std::size_t available, STypeFormatterValue& out, T& value)
{
    if (available < sizeof(T)) return false;
    value = Read<T>(data);
    out.size = sizeof(T);
    return true;
}

// Shown is the type handed to printf and must match the format, so small integers are widened to
// int or unsigned. For hex16, the bytes 34 12 on a little-endian host give 0x1234.
template <class T, class Shown>
bool Number(const unsigned char* data, std::size_t available, STypeFormatterValue& out, const char* format)
{
    T value{};
    if (!Fixed(data, available, out, value)) return false;
    out.value = QXVariant(value);
    out.text = Printed(format, static_cast<Shown>(value));
    return true;
}

bool Limited(const unsigned char* data, std::size_t available, STypeFormatterValue& out, const char* name)
{
    double value = 0;
    if (!Fixed(data, available, out, value)) return false;
    out.value = QXVariant(value);
    // Values at or beyond the largest double, infinities included, print the sentinel's name
    // instead of a number; otherwise a WorldCoord of 1.5 prints as 1.500000 mm.
    if (value >= DBL_MAX)
        out.text = Printed("%s", name);
    else if (value <= -DBL_MAX)
        out.text = Printed("- %s", name);
    else
        out.text = Printed(std::strcmp(name, "kMaxOutOfRangeWorldCoord") == 0 ? "%f mm" : "%f", value);
    return true;
}

struct SItemType
{
    const char* name;
    bool prefix; // followed by a decimal number N
    Reader read;
};

// Looked up in order; "cstring" must come before "PStr".
constexpr SItemType kItemTypes[] = {
    {"sint8", false, [](auto d, auto a, int32_t, auto& o) { return Number<int8_t, int>(d, a, o, "%d"); }},
    {"uint8", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint8_t, unsigned>(d, a, o, "%u"); }},
    {"sint16", false, [](auto d, auto a, int32_t, auto& o) { return Number<int16_t, int>(d, a, o, "%d"); }},
    {"uint16", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint16_t, unsigned>(d, a, o, "%u"); }},
    {"sint32", false, [](auto d, auto a, int32_t, auto& o) { return Number<int32_t, int>(d, a, o, "%d"); }},
    {"uint32", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint32_t, unsigned>(d, a, o, "%u"); }},
    {"hex8", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint8_t, unsigned>(d, a, o, "0x%.2X"); }},
    {"hex16", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint16_t, unsigned>(d, a, o, "0x%.4X"); }},
    {"hex32", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint32_t, unsigned>(d, a, o, "0x%.8X"); }},
    {"double", false,
     [](auto d, auto a, int32_t, auto& o) { return Limited(d, a, o, "kMaxOutOfRangeDouble"); }},
    {"WorldCoord", false,
     [](auto d, auto a, int32_t, auto& o) { return Limited(d, a, o, "kMaxOutOfRangeWorldCoord"); }},
    {"tdType", false,
     [](const unsigned char* d, std::size_t a, int32_t, STypeFormatterValue& o)
     {
         // The code is a signed byte, printed together with its name from CUtils in parentheses.
         int8_t code = 0;
         if (!Fixed(d, a, o, code)) return false;
         o.value = QXVariant(static_cast<char>(code));
         o.text = Printed("%d (%s)", code, CUtils::Instance().GetTDType(code).GetCharPtr());
         return true;
     }},
    {"RefNumber", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<int32_t, int>(d, a, o, "RefNumber: %d"); }},
    // A handle in the data is as wide as a pointer of the host that wrote it.
    {"BlankHandle", false,
     [](const unsigned char* d, std::size_t a, int32_t, STypeFormatterValue& o)
     {
         uintptr_t word = 0;
         if (!Fixed(d, a, o, word)) return false;
         const Handle h = reinterpret_cast<Handle>(word);
         o.value = QXVariant(h);
         int32_t size = 0;
         // The host is asked for the size only of a non-null word; a null word, or one whose size
         // comes back zero, prints as the bare number with no object type.
         if (h != nullptr) QXFC::SDK().GetHandleSize(h, size);
         if (size != 0)
         {
             const short type = QXFC::SDK().GetObjectType(h);
             o.text = Printed("BlankHandle: 0x%.8" PRIXPTR " : %s(%d)", word,
                              CUtils::Instance().GetTDType(type).GetCharPtr(), type);
         }
         else
             o.text = Printed("BlankHandle: 0x%.8" PRIXPTR, word);
         return true;
     }},
    // Up to its NUL or the end of the data; its size counts the NUL when there is one.
    {"cstring", false,
     [](const unsigned char* d, std::size_t a, int32_t, STypeFormatterValue& o)
     {
         const void* nul = std::memchr(d, 0, a);
         const std::size_t length = nul != nullptr ? static_cast<const unsigned char*>(nul) - d : a;
         // Capped so that the length plus the NUL still fits in a uint32_t size. For the bytes a,
         // b, 0, x the value is ab and the size is 3.
         if (length > UINT32_MAX - 1) return false;
         o.value = QXVariant(reinterpret_cast<const char*>(d), static_cast<uint32_t>(length));
         o.size = static_cast<uint32_t>(length + (nul != nullptr ? 1 : 0));
         return true;
     }},
    {"PStr", true,
     [](const unsigned char* d, std::size_t a, int32_t n, STypeFormatterValue& o)
     {
         // PStrN takes a length byte and N bytes of room, whatever the length byte says: the size
         // is always N + 1 and the length is capped at N. So PStr31 with length byte 5 gives five
         // characters and a size of 32.
         if (static_cast<std::size_t>(n) + 1 > a) return false;
         const uint32_t length = std::min<uint32_t>(d[0], static_cast<uint32_t>(n));
         o.value = QXVariant(reinterpret_cast<const char*>(d + 1), length);
         o.size = static_cast<uint32_t>(n) + 1;
         return true;
     }},
    {"ColorRef", false,
     [](const unsigned char* d, std::size_t a, int32_t, STypeFormatterValue& o)
     {
         uint16_t index = 0;
         if (!Fixed(d, a, o, index)) return false;
         o.value = QXVariant(index);
         const QXFC::Tools::CRGBColor color(index);
         o.text = Printed("ColorRef: %u RGB(%u;%u;%u)", unsigned{index}, unsigned{color.GetRed()},
                          unsigned{color.GetGreen()}, unsigned{color.GetBlue()});
         return true;
     }},
    {"OpacityRef", false,
     [](auto d, auto a, int32_t, auto& o) { return Number<uint8_t, unsigned>(d, a, o, "OpacityRef: 0x%X"); }},
    {"byte[", true,
     [](const unsigned char*, std::size_t a, int32_t n, STypeFormatterValue& o)
     {
         // byte[N] only skips N bytes and gives no value; byte[16] uses 16 bytes and prints <no
         // data>.
         if (static_cast<std::size_t>(n) > a) return false;
         o.size = static_cast<uint32_t>(n);
         o.text = "<no data>";
         return true;
     }},
    {"Boolean", false,
     [](const unsigned char* d, std::size_t a, int32_t, STypeFormatterValue& o)
     {
         uint8_t value = 0;
         if (!Fixed(d, a, o, value)) return false;
         // Any nonzero byte counts as true.
         o.value = QXVariant(value != 0);
         o.text = value != 0 ? "TRUE" : "FALSE";
         return true;
     }},
};

// The number after a prefix type's name: its leading digits ("16" of "byte[16]"),
// between 0 and 255 for a text of at most that many characters, else up to
// the largest 32-bit count.
bool PrefixNumber(const TXString& rest, int32_t largest, int32_t& n)
{
    const char* start = rest.GetCharPtr();
    // The digits must start right after the name, so a sign or a space gives false; whatever
    // follows the digits, such as the closing bracket, is not checked.
    if (*start < '0' || *start > '9') return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(start, &end, 10);
    if (errno == ERANGE || parsed > largest) return false;
    n = static_cast<int32_t>(parsed);
    return true;
}

const SItemType* FindItemType(const TXString& type, int32_t& n)
{
    for (const SItemType& kind : kItemTypes)
    {
        const uint32_t length = static_cast<uint32_t>(std::strlen(kind.name));
        if (!kind.prefix)
        {
            if (type.CompareNoCase(kind.name) == 0) return &kind;
            continue;
        }
        if (type.GetLength() < length || type.Mid(0, length).CompareNoCase(kind.name) != 0) continue;
        // Only PStr starts with P, and its count must fit in its one length byte.
        const int32_t largest = kind.name[0] == 'P' ? 255 : INT32_MAX;
        // A prefix entry whose name matches ends the search even when its number is bad: pstr63
        // gives PStr with n 63, but PStr300 gives null because 300 exceeds 255.
        return PrefixNumber(type.Mid(length, type.GetLength() - length), largest, n) ? &kind : nullptr;
    }
    return nullptr;
}

struct SBitFieldType
{
    const char* name;
    uint32_t size;
};
// Sizes are in bytes; a bit field's type must match one of these names, ignoring case.
constexpr SBitFieldType kBitFieldTypes[] = {
    {"sint8", 1}, {"uint8", 1}, {"sint16", 2}, {"uint16", 2}, {"sint32", 4}, {"uint32", 4},
};

// Keeps the data type so the message can name it, and drops any value or size a reader set before
// it failed.
STypeFormatterValue TooShort(STypeFormatterValue value)
{
    value.value = QXVariant();
    value.size = 0;
    value.text = Printed("<not enough data for %s>", value.dataType.GetCharPtr());
    return value;
}
} // namespace

// ---- CTypeFormatterItem ----

CTypeFormatterItem::CTypeFormatterItem() = default;

CTypeFormatterItem::CTypeFormatterItem(const TXString& typeName) : fTypeName(typeName)
{
}

CTypeFormatterItem::CTypeFormatterItem(IXMLFileNode* node)
{
    fNode = node;
}

CTypeFormatterItem::CTypeFormatterItem(const CTypeFormatterItem& other) : fNode(other.fNode)
{
}

CTypeFormatterItem& CTypeFormatterItem::operator=(const CTypeFormatterItem& other)
{
    fNode = other.fNode;
    return *this;
}

CTypeFormatterItem::~CTypeFormatterItem() = default;

short CTypeFormatterItem::GetType() const
{
    // A missing node, an item element and an element of any other name all count as items.
    if (fNode.Get() == nullptr || IsNamed(fNode, "item")) return kItem;
    if (IsNamed(fNode, "bitfield")) return kBitField;
    if (IsNamed(fNode, "group")) return kGroup;
    return kItem;
}

TXString CTypeFormatterItem::GetDataType() const
{
    // An item made from a bare type name answers with that name; otherwise the type attribute is
    // returned, empty when it is absent.
    if (fNode.Get() == nullptr) return fTypeName;
    TXString type;
    Attribute(fNode, "type", type);
    return type;
}

TXString CTypeFormatterItem::GetID() const
{
    // Empty when there is no node or no such attribute.
    TXString text;
    Attribute(fNode, "id", text);
    return text;
}

TXString CTypeFormatterItem::GetLoopVar() const
{
    TXString text;
    Attribute(fNode, "loopVar", text);
    return text;
}

TXString CTypeFormatterItem::GetBase() const
{
    TXString text;
    Attribute(fNode, "base", text);
    return text;
}

TXString CTypeFormatterItem::GetName() const
{
    TXString text;
    // Gives <unknown> when the name element exists but its text cannot be read, and empty when
    // there is no name element.
    ChildText(fNode, "name", text);
    return text;
}

TXString CTypeFormatterItem::GetHelp() const
{
    TXString text;
    ChildText(fNode, "help", text);
    return text;
}

CTypeFormatterIterator CTypeFormatterItem::GetIteratorChildren() const
{
    // The iterator starts on the first child, or is empty for a missing node.
    CTypeFormatterIterator children;
    children.Set(fNode);
    return children;
}

STypeFormatterValue CTypeFormatterItem::FormatItemData(const void* data, std::size_t available) const
{
    STypeFormatterValue result;
    // An empty result comes back when there is no node, the node is not an item, or data is null.
    if (fNode.Get() == nullptr || GetType() != kItem || data == nullptr) return result;
    result.dataType = GetDataType();
    int32_t n = 0;
    const SItemType* kind = FindItemType(result.dataType, n);
    if (kind == nullptr)
    {
        // An unknown type still sets the data type, so the text can name it.
        result.text = Printed("<unknown type from item> : %s", result.dataType.GetCharPtr());
        return result;
    }
    // size is how many bytes the reader consumed; TooShort resets it to 0.
    if (!kind->read(static_cast<const unsigned char*>(data), available, n, result)) return TooShort(result);
    return result;
}

STypeFormatterValue CTypeFormatterItem::FormatBitFieldData(const void* data, std::size_t available,
                                                           std::vector<TXString>& bitNames,
                                                           std::vector<TXString>& bitHelps) const
{
    // Cleared first so the lists are empty on every early return.
    bitNames.clear();
    bitHelps.clear();
    STypeFormatterValue result;
    if (fNode.Get() == nullptr || GetType() != kBitField || data == nullptr) return result;
    result.dataType = GetDataType();
    const SBitFieldType* kind = nullptr;
    for (const SBitFieldType& candidate : kBitFieldTypes)
        if (result.dataType.CompareNoCase(candidate.name) == 0) kind = &candidate;
    if (kind == nullptr)
    {
        result.text = Printed("<unknown type from bitfield> : %s", result.dataType.GetCharPtr());
        return result;
    }
    if (available < kind->size) return TooShort(result);

    // The field's bits as they stand, whatever the sign of its type.
    const auto* bytes = static_cast<const unsigned char*>(data);
    // Signedness comes from the first letter, the s of sint8, sint16 or sint32.
    const bool isSigned = result.dataType[0] == 's' || result.dataType[0] == 'S';
    uint32_t bits = 0;
    // The bits are read unsigned and the value is built with the type's signedness: for sint8, a
    // byte of FF gives the value -1 while the text still shows 0xFF.
    switch (kind->size)
    {
    case 1:
        bits = Read<uint8_t>(bytes);
        result.value =
            isSigned ? QXVariant(static_cast<char>(bits)) : QXVariant(static_cast<unsigned char>(bits));
        break;
    case 2:
        bits = Read<uint16_t>(bytes);
        result.value =
            isSigned ? QXVariant(static_cast<short>(bits)) : QXVariant(static_cast<unsigned short>(bits));
        break;
    default:
        bits = Read<uint32_t>(bytes);
        result.value = isSigned ? QXVariant(static_cast<int32_t>(bits)) : QXVariant(bits);
        break;
    }
    result.size = kind->size;
    result.text = Printed("0x%X", bits);

    // One name and help slot per bit, so 16 for a uint16; bits that no bit element names stay
    // empty strings.
    const std::size_t count = 8 * std::size_t{kind->size};
    bitNames.resize(count);
    bitHelps.resize(count);
    const NodePtr bitsNode = Child(fNode, "bits");
    for (NodePtr bit = FirstChild(bitsNode); bit.Get() != nullptr; bit = NextSibling(bit))
    {
        if (!IsNamed(bit, "bit")) continue;
        TXString numText;
        int32_t number = -1;
        // Only the field's own bits are named; any other number is ignored.
        if (!Attribute(bit, "num", numText) || !ParseDecimal(numText, number) || number < 0 ||
            static_cast<std::size_t>(number) >= count)
            continue;
        // A later bit element with the same number overwrites whatever name or help it carries; if
        // it lacks one of them, the earlier text is kept.
        ChildText(bit, "name", bitNames[static_cast<std::size_t>(number)]);
        ChildText(bit, "help", bitHelps[static_cast<std::size_t>(number)]);
    }
    return result;
}

// ---- CTypeFormatterIterator ----

CTypeFormatterIterator::CTypeFormatterIterator() = default;
CTypeFormatterIterator::~CTypeFormatterIterator() = default;

// Positions on the node's first child; the iterator is empty for a null node or a node without
// children.
void CTypeFormatterIterator::Set(IXMLFileNode* node)
{
    fCurrent = FirstChild(node);
}

// Past the last sibling the iterator becomes empty, and further calls leave it empty.
void CTypeFormatterIterator::Next()
{
    if (fCurrent.Get() != nullptr) fCurrent = NextSibling(fCurrent);
}
} // namespace DebugListView::Data
