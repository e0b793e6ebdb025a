/*
 * Reads a text resource into the host's XML document once, at construction, through a buffer
 * object that the XML service pulls bytes from. Lookups then fetch the root node anew each time
 * and walk its "definition" children in document order, so the first match wins. The type
 * hierarchy is built by repeated definition searches that follow each "base" attribute. Node-type
 * codes are matched by turning each definition's "tdType" name into a code through CUtils.
 */
#include "CTypeFormatterManager.h"

#include "CUtils.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "ResourceTypes.h"

#include <algorithm>
#include <cstring>

namespace DebugListView::Data
{
using namespace TypeDescription;
using Quadrix::Filing::IXMLFileNode;
using NodePtr = QXCOMPtr<IXMLFileNode>;

// ---- The resource buffer ----

CTypeFormatterManager::CXMLDefinitionBuffer::CXMLDefinitionBuffer(short resource)
    : fResource(QXFC::SDK().GetResource(kResType_Text, resource, true))
{
}

CTypeFormatterManager::CXMLDefinitionBuffer::~CXMLDefinitionBuffer()
{
    if (fResource != nullptr) QXFC::SDK().ReleaseResource(fResource);
}

int32_t CTypeFormatterManager::CXMLDefinitionBuffer::GetDataSize(uint32_t& size)
{
    if (fResource == nullptr) return 0;
    int32_t bytes = 0;
    QXFC::SDK().GetHandleSize(fResource, bytes);
    // A negative reported size is treated as zero, so the XML service sees an empty buffer.
    fSize = bytes > 0 ? static_cast<uint32_t>(bytes) : 0;
    size = fSize;
    return 0;
}

int32_t CTypeFormatterManager::CXMLDefinitionBuffer::CopyDataInto(void* buffer, uint32_t size)
{
    // A zero-byte request succeeds even without a resource.
    if (size == 0) return 0;
    // fPosition only grows by sizes already checked against the bytes left, so fSize - fPosition
    // cannot wrap. For example, with fSize 100 and fPosition 90, a request for 20 exceeds the 10
    // bytes left and fails.
    if (fResource == nullptr || *fResource == nullptr || buffer == nullptr || size > fSize - fPosition)
        return Quadrix::Filing::kFilingBadArgument;
    std::memcpy(buffer, *fResource + fPosition, size);
    fPosition += size;
    return 0;
}

int32_t CTypeFormatterManager::CXMLDefinitionBuffer::SetData(const void*, uint32_t)
{
    // Every write attempt returns a nonzero code, so the XML service cannot store anything into
    // the resource.
    return 6;
}

// ---- The manager ----

CTypeFormatterManager& CTypeFormatterManager::Instance()
{
    // Built on the first call with the default resource, and kept until the program exits.
    static CTypeFormatterManager manager;
    return manager;
}

CTypeFormatterManager::CTypeFormatterManager(short resource)
{
    // If the query fails, fDocument stays empty, and the null checks in the lookups then make
    // every search find nothing.
    if (fDocument.Query(Quadrix::Filing::IID_XMLFile) != 0) return;
    // The buffer lives only for the read, so the resource is released as soon as the constructor
    // returns.
    CXMLDefinitionBuffer buffer(resource);
    // A failed read leaves the document without a root: nothing is found.
    fDocument->ReadBuffer(&buffer, 0);
}

CTypeFormatterManager::~CTypeFormatterManager() = default;

NodePtr CTypeFormatterManager::FindDefinition(const TXString& type) const
{
    if (fDocument.Get() == nullptr) return {};
    IXMLFileNode* raw = nullptr;
    const bool found = fDocument->GetRootNode(&raw) == 0;
    // The reference is adopted before the result is checked, so anything the host handed out is
    // released on both paths.
    const NodePtr root = Take(raw);
    if (!found) return {};
    for (NodePtr node = FirstChild(root); node.Get() != nullptr; node = NextSibling(node))
    {
        TXString name;
        if (IsNamed(node, "definition") && Attribute(node, "type", name) && name.CompareNoCase(type) == 0)
            return node;
    }
    return {};
}

CTypeFormatterIterator CTypeFormatterManager::GetFormatterIterator(const TXString& type) const
{
    CTypeFormatterIterator elements;
    const NodePtr definition = FindDefinition(type);
    if (definition.Get() != nullptr) elements.Set(definition);
    return elements;
}

void CTypeFormatterManager::GetItemTypeHierarchy(const TXString& type, std::vector<TXString>& hierarchy) const
{
    // From the given type up through its bases, then appended outermost first.
    std::vector<TXString> chain;
    TXString current = type;
    // "XXX" ends the walk like an empty base.
    while (!current.IsEmpty() && current.CompareNoCase("XXX") != 0)
    {
        // This stops cycles. If A has base B and B has base A, the chain becomes A, B; A is then
        // seen again, and the result is B, A.
        const bool seen =
            std::any_of(chain.begin(), chain.end(),
                        [&](const TXString& earlier) { return earlier.CompareNoCase(current) == 0; });
        if (seen) break;
        const NodePtr definition = FindDefinition(current);
        if (definition.Get() == nullptr) break;
        chain.push_back(current);
        TXString base;
        if (!Attribute(definition, "base", base)) break;
        current = base;
    }
    // For C with base B and B with base A, the chain is C, B, A, and A, B, C are appended.
    hierarchy.insert(hierarchy.end(), chain.rbegin(), chain.rend());
}

TXString CTypeFormatterManager::FindTypeFromTDType(short code) const
{
    if (fDocument.Get() == nullptr) return {};
    IXMLFileNode* raw = nullptr;
    const bool found = fDocument->GetRootNode(&raw) == 0;
    const NodePtr root = Take(raw);
    if (!found) return {};
    for (NodePtr node = FirstChild(root); node.Get() != nullptr; node = NextSibling(node))
    {
        TXString tdType;
        if (!IsNamed(node, "definition") || !Attribute(node, "tdType", tdType)) continue;
        // An unknown tdType name converts to 0, so such definitions match code 0.
        if (CUtils::Instance().GetTDType(tdType) != code) continue;
        TXString type;
        // The search ends at this definition even if it has no "type" attribute.
        Attribute(node, "type", type);
        return type;
    }
    return {};
}
} // namespace DebugListView::Data
