// Reading an element of the host's XML documents into texts of the module.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXStringOut.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace KXFR::Data::XMLReading
{
// The element's name into `name`, whose buffer a loop over siblings reuses;
// empty when it cannot be read.
inline void NameOf(Quadrix::Filing::IXMLFileNode& node, TXString& name)
{
    TXStringOut out(name);
    if (node.GetNodeName(out) != 0) name.Clear();
}

// The element's name; empty when it cannot be read.
inline TXString NameOf(Quadrix::Filing::IXMLFileNode& node)
{
    TXString name;
    NameOf(node, name);
    return name;
}

// The element's text into `value`; false, `value` then undefined, when it cannot be read.
inline bool ValueOf(Quadrix::Filing::IXMLFileNode& node, TXString& value)
{
    TXStringOut out(value);
    return node.GetNodeValue(out) == 0;
}

// What a read met that the writer does not write again: each kind once, with
// how often it came. The file is read whole; the user is told before saving.
class CNotKept
{
public:
    void Note(const TXString& what);
    // "<Extra> in <Item> (2 times)", "3 comments...": each kind a part, none when
    // nothing was left out.
    std::vector<TXString> Parts(uint32_t comments) const;
    // The parts in one text: "<Extra> in <Item> (2 times), 3 comments...".
    TXString Text(uint32_t comments) const;

private:
    // In the order first met, and by text: a file of many kinds is read in linear time.
    std::vector<std::pair<TXString, uint32_t>> fNotes;
    std::unordered_map<std::string, std::size_t> fIndex;
};

// The kinds a read names, in the user's language.
// "<element> in <parent>": an element the writer does not write there.
TXString ElementIn(const TXString& element, const TXString& parent);
// "a second <element> in <parent>": the reader takes the first of a name only.
TXString SecondElementIn(const TXString& element, const TXString& parent);
TXString ItemWithoutName();
TXString NoteWithoutTag();
TXString ClassWithoutName();
TXString SecondItemNamed(const TXString& name);
TXString SecondNoteTagged(const TXString& tag);

// "<name>"
inline TXString Element(const TXString& name)
{
    return TXString("<") + name + ">";
}
} // namespace KXFR::Data::XMLReading
