// One reference to a node the host's XML service handed out, released on scope exit
// (the releaser serves any host component reference held so).
#pragma once

#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <memory>

namespace QXFC::Tools
{
struct QXUnknownReleaser
{
    void operator()(IQXUnknown* object) const
    {
        if (object != nullptr) object->Release();
    }
};
using XMLNodeRef = std::unique_ptr<Quadrix::Filing::IXMLFileNode, QXUnknownReleaser>;

// Runs a call that hands out a node; a node of a failed call (non-zero answer) is
// released at once rather than trusted.
template <class Call> XMLNodeRef TakeXMLNode(Call call)
{
    Quadrix::Filing::IXMLFileNode* raw = nullptr;
    const int32_t result = call(&raw);
    XMLNodeRef node(raw);
    if (result != 0) node.reset();
    return node;
}
} // namespace QXFC::Tools
