// The type descriptions of the host's data structures, read once from the
// module's text resource 24001 (an XML document of "definition" elements)
// through the host's XML service.
#pragma once

#include "CTypeFormatterItem.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Quadrix/FilingInterfaces.h"
#include "QXTypes.h"

#include <cstdint>
#include <vector>

namespace DebugListView::Data
{
class CTypeFormatterManager
{
public:
    static constexpr short kDescriptionResource = 24001;

    // The manager of the module's own description, read on first use.
    static CTypeFormatterManager& Instance();
    // A manager of the description in text resource `resource`; an unreadable
    // description leaves it empty, and every search then finds nothing.
    explicit CTypeFormatterManager(short resource = kDescriptionResource);
    virtual ~CTypeFormatterManager();
    CTypeFormatterManager(const CTypeFormatterManager&) = delete;
    CTypeFormatterManager& operator=(const CTypeFormatterManager&) = delete;

    // Over the elements of the first definition of `type` (ignoring case); at
    // its end when there is none.
    CTypeFormatterIterator GetFormatterIterator(const TXString& type) const;
    // Appends the types from the outermost base down to `type`; nothing for
    // "XXX" or a type without a definition. A chain of bases that comes back on
    // itself ends where it would repeat.
    void GetItemTypeHierarchy(const TXString& type, std::vector<TXString>& hierarchy) const;
    // The type of the first definition whose "tdType" names `code`; empty when none.
    TXString FindTypeFromTDType(short code) const;

    // The resource's bytes as the XML service reads them. Releases the
    // resource when destroyed.
    class CXMLDefinitionBuffer : public Quadrix::Filing::IXMLFileIOBuffer
    {
    public:
        explicit CXMLDefinitionBuffer(short resource);
        ~CXMLDefinitionBuffer() override;
        CXMLDefinitionBuffer(const CXMLDefinitionBuffer&) = delete;
        CXMLDefinitionBuffer& operator=(const CXMLDefinitionBuffer&) = delete;

        // 0 for success. Without a resource the size is left alone.
        int32_t GetDataSize(uint32_t& size) override;
        // The next `size` bytes; a request past the end copies nothing and fails.
        int32_t CopyDataInto(void* buffer, uint32_t size) override;
        // Writing is not offered.
        int32_t SetData(const void* data, uint32_t size) override;

    private:
        Handle fResource = nullptr;
        uint32_t fSize = 0;
        uint32_t fPosition = 0;
    };

private:
    QXCOMPtr<Quadrix::Filing::IXMLFileNode> FindDefinition(const TXString& type) const;

    QXCOMPtr<Quadrix::Filing::IXMLFile> fDocument;
};
} // namespace DebugListView::Data
