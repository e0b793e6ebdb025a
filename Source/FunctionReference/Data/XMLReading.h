// Reading an element of the host's XML documents into texts of the module.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXStringOut.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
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
    void Note(const TXString& what)
    {
        for (auto& [known, count] : fNotes)
            if (known.Compare(what) == 0)
            {
                ++count;
                return;
            }
        fNotes.emplace_back(what, 1);
    }
    // "<Extra> in <Item> (2 times)", "3 comments...": each kind a part, none when
    // nothing was left out.
    std::vector<TXString> Parts(uint32_t comments) const
    {
        std::vector<TXString> parts;
        for (const auto& [what, count] : fNotes)
        {
            TXString part = what;
            if (count > 1) part << " (" << count << " times)";
            parts.push_back(part);
        }
        if (comments == 1) parts.emplace_back("a comment or processing instruction");
        if (comments > 1)
        {
            TXString many;
            many << comments << " comments or processing instructions";
            parts.push_back(many);
        }
        return parts;
    }
    // The parts in one text: "<Extra> in <Item> (2 times), 3 comments...".
    TXString Text(uint32_t comments) const
    {
        TXString text;
        for (const TXString& part : Parts(comments))
        {
            if (!text.IsEmpty()) text << ", ";
            text << part;
        }
        return text;
    }

private:
    std::vector<std::pair<TXString, uint32_t>> fNotes;
};

// "<name>"
inline TXString Element(const TXString& name)
{
    return TXString("<") + name + ">";
}
} // namespace KXFR::Data::XMLReading
