/*
 * Builds the messages that tell what a read did not keep, from string list 11001. Note counts each
 * distinct text: `fIndex` maps its bytes to its slot in `fNotes`, so kinds stay in the order first
 * met. Parts adds a count to each repeated kind and then a summary of the comments. Text joins the
 * parts with ", ". The other functions load or format single entries of the list.
 */
#include "XMLReading.h"

namespace KXFR::Data::XMLReading
{
namespace
{
constexpr short kNotKeptStrings = 11001;

enum : short
{
    kOneComment = 98,
    kComments = 99,
    kTimes = 100,
    kElementIn = 101,
    kSecond = 102,
    kItemWithoutName = 103,
    kNoteWithoutTag = 104,
    kSecondItemNamed = 105,
    kSecondNoteTagged = 106,
    kClassWithoutName = 107,
};

TXString Loaded(short index)
{
    TXString text;
    text.Load(kNotKeptStrings, index, kEmptyAllowed);
    return text;
}
} // namespace

void CNotKept::Note(const TXString& what)
{
    // The key is the exact bytes, so texts differing only in case count as separate kinds;
    // try_emplace stores the next slot only for a new text.
    const auto [at, fresh] =
        fIndex.try_emplace(std::string(what.GetCharPtr(), what.GetLength()), fNotes.size());
    if (fresh)
        fNotes.emplace_back(what, 1);
    else
        ++fNotes[at->second].second;
}

std::vector<TXString> CNotKept::Parts(uint32_t comments) const
{
    std::vector<TXString> parts;
    for (const auto& [what, count] : fNotes)
    {
        TXString part = what;
        // A kind met once stays bare; otherwise the list's "times" entry is formatted with the
        // text and its count.
        if (count > 1) part.Format(kNotKeptStrings, kTimes, what.GetCharPtr(), static_cast<unsigned>(count));
        parts.push_back(part);
    }
    // Notes {A: 2, B: 1} with 3 comments give the formatted A, the bare "B", then the plural
    // comments text with 3; 0 comments add nothing.
    if (comments == 1) parts.push_back(Loaded(kOneComment));
    if (comments > 1)
    {
        TXString many;
        many.Format(kNotKeptStrings, kComments, static_cast<unsigned>(comments));
        parts.push_back(many);
    }
    return parts;
}

TXString CNotKept::Text(uint32_t comments) const
{
    TXString text;
    for (const TXString& part : Parts(comments))
    {
        // The separator goes only between parts, so no parts give an empty text.
        if (!text.IsEmpty()) text << ", ";
        text << part;
    }
    return text;
}

TXString ElementIn(const TXString& element, const TXString& parent)
{
    TXString text;
    // Both names are wrapped first, e.g. "Extra" and "Item" become "<Extra>" and "<Item>".
    text.Format(kNotKeptStrings, kElementIn, Element(element).GetCharPtr(), Element(parent).GetCharPtr());
    return text;
}

TXString SecondElementIn(const TXString& element, const TXString& parent)
{
    TXString text;
    text.Format(kNotKeptStrings, kSecond, ElementIn(element, parent).GetCharPtr());
    return text;
}

TXString ItemWithoutName()
{
    return Loaded(kItemWithoutName);
}

TXString NoteWithoutTag()
{
    return Loaded(kNoteWithoutTag);
}

TXString ClassWithoutName()
{
    return Loaded(kClassWithoutName);
}

TXString SecondItemNamed(const TXString& name)
{
    TXString text;
    text.Format(kNotKeptStrings, kSecondItemNamed, name.GetCharPtr());
    return text;
}

TXString SecondNoteTagged(const TXString& tag)
{
    TXString text;
    text.Format(kNotKeptStrings, kSecondNoteTagged, tag.GetCharPtr());
    return text;
}
} // namespace KXFR::Data::XMLReading
