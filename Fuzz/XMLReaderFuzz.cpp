// Any bytes given to the stand-in host's XML reader: it reads or refuses them;
// a document it reads can be walked, written and read again.
#include "Filing/XMLDocument.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace
{
// Collects the text that the node getters hand out; each Assign replaces the previous text, so
// only the last call's bytes are kept.
class Sink final : public IHostTextOut
{
public:
    void Assign(const char* bytes, std::size_t length) override { text.assign(bytes, length); }
    std::string text;
};

// Visits a node and its following siblings in a loop, and children by recursion; below depth 64 a
// child is released unvisited, which bounds the stack on deeply nested input.
void Walk(Quadrix::Filing::IXMLFileNode* node, int depth)
{
    while (node != nullptr)
    {
        Sink sink;
        node->GetNodeName(sink);
        node->GetNodeValue(sink);
        node->GetNodeAttributeValue("id", sink);
        Quadrix::Filing::IXMLFileNode* child = nullptr;
        node->GetFirstChildNode(&child);
        if (depth < 64)
            Walk(child, depth + 1);
        else if (child != nullptr)
            child->Release();
        Quadrix::Filing::IXMLFileNode* next = nullptr;
        // The next sibling is fetched through the node, so it must be taken before that node is
        // released.
        node->GetNextSiblingNode(&next);
        node->Release();
        node = next;
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto* doc = new StandIn::XMLDocument();
    // Zero means the input was read; refused input only releases the document.
    if (doc->Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input") == 0)
    {
        Quadrix::Filing::IXMLFileNode* root = nullptr;
        if (doc->GetRootNode(&root) != 0) std::abort();
        Walk(root, 0);
        std::string written;
        // A document that was read must serialize and parse again, or the run aborts.
        if (!doc->Serialize(written)) std::abort();
        auto* again = new StandIn::XMLDocument();
        if (again->Parse(written, "fuzz input written") != 0) std::abort();
        again->Release();
    }
    doc->Release();
    return 0;
}
