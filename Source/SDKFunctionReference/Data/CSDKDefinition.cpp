/*
 * Turns spelled types into qualifier flags, a pass mode and a bare name. It keeps one table of
 * them in which a type's index is its id, and writes types back as plain text or wiki links.
 */
#include "CSDKDefinition.h"

#include "Framework/Tools/TXStringExt.h"

#include <array>

namespace SDKFR::Data
{
using QXFC::Tools::TXStringExt;

namespace
{
// The value types of the host interface that have pages of their own on the developer wiki.
constexpr std::array<const char*, 4> kWikiLinkedTypes = {"TXString", "WorldPt", "WorldPt3",
                                                         "TransformMatrix"};

// Drops a leading qualifier when the text starts with it as a whole word, so
// that "ConstIterator" stays a type name of its own.
bool TakeQualifier(TXString& text, const char* word)
{
    // The match ignores case but needs a word boundary. "ConstIterator" fails because 'I' follows,
    // while "const long*" becomes "long*".
    const uint32_t length = static_cast<uint32_t>(std::char_traits<char>::length(word));
    if (text.GetLength() < length || text.Mid(0, length).CompareNoCase(word) != 0) return false;
    if (text.GetLength() > length && TXStringExt::IsDigitOrAlpha(text[length])) return false;
    text.Delete(0, length);
    text.TrimLeft();
    text.TrimRight();
    return true;
}

TXString Spelled(const SSDKTypeDef& type, const TXString& name)
{
    TXString text;
    if (type.fIsConst) text << "const ";
    if (type.fIsUnsigned) text << "unsigned ";
    text << name;
    if (type.fPassMode == kPassByPointer) text << "*";
    if (type.fPassMode == kPassByReference) text << "&";
    return text;
}
} // namespace

TXString SSDKTypeDef::ToString() const
{
    return Spelled(*this, fName);
}

TXString SSDKTypeDef::ToWikiLink() const
{
    for (const char* linked : kWikiLinkedTypes)
    {
        if (fName.CompareNoCase(linked) == 0)
        {
            TXString link("[[SDK:");
            link << fName << "]]";
            // The link replaces only the name, so a const reference to TXString reads "const
            // [[SDK:TXString]]&".
            return Spelled(*this, link);
        }
    }
    return Spelled(*this, fName);
}

bool SSDKTypeDef::operator==(const SSDKTypeDef& other) const
{
    return fIsConst == other.fIsConst && fIsUnsigned == other.fIsUnsigned && fPassMode == other.fPassMode &&
           fName.CompareNoCase(other.fName) == 0;
}

CSDKDefinition::CSDKDefinition()
{
    SSDKTypeDef voidType;
    voidType.fName = "void";
    fTypes.push_back(voidType);
}

SSDKTypeDef CSDKDefinition::ParseType(const TXString& typeText)
{
    SSDKTypeDef type;
    TXString text(typeText);
    // "const" is taken only before "unsigned": "unsigned const int" keeps "const int" as its name.
    type.fIsConst = TakeQualifier(text, "const");
    type.fIsUnsigned = TakeQualifier(text, "unsigned");
    const uint32_t length = text.GetLength();
    // Only the last '*' or '&' is stripped, so "char**" gives the name "char*" with pointer mode.
    if (length > 0 && (text[length - 1] == '*' || text[length - 1] == '&'))
    {
        type.fPassMode = text[length - 1] == '*' ? kPassByPointer : kPassByReference;
        text.SetLength(length - 1);
    }
    type.fName = text;
    return type;
}

uint32_t CSDKDefinition::GetTypeID(const TXString& typeText)
{
    const SSDKTypeDef type = ParseType(typeText);
    // This is a linear search with ==, so names that differ only in case share one id. Types are
    // only ever appended, so an id stays valid.
    for (std::size_t i = 0; i < fTypes.size(); ++i)
        if (fTypes[i] == type) return static_cast<uint32_t>(i);
    fTypes.push_back(type);
    return static_cast<uint32_t>(fTypes.size() - 1);
}

bool CSDKDefinition::GetNextType(uint32_t& id) const
{
    // The id is incremented first. With three types, id 2 becomes 3 and the answer is false.
    ++id;
    return id < fTypes.size();
}
} // namespace SDKFR::Data
