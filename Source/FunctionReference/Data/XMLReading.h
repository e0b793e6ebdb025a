// Reading an element of the host's XML documents into texts of the module.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Base/TXStringOut.h"
#include "Quadrix/FilingInterfaces.h"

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
} // namespace KXFR::Data::XMLReading
