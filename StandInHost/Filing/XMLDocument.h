// The host's XML documents, on libxml2. Reading honours the encoding a document
// declares; writing gives UTF-8. Texts cross to the module in the application
// encoding, so a document holding a character that encoding lacks is refused
// rather than read with a stand-in that a later save would write back. A failed
// read or write keeps its file, line (0 for a write) and reason. A node keeps its document alive; a node of a
// document that has since been replaced (CreateNew, a successful read) answers failures, and a deleted
// element stays in memory, detached, until its document goes. A document made
// by CreateNew is built as a BuiltTree rather than in libxml2's nodes.
#pragma once

#include "Filing/BuiltTree.h"
#include "Filing/RefCounted.h"
#include "Quadrix/FilingInterfaces.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace StandIn
{
class FilingService;

class XMLDocument final : public RefCounted<Quadrix::Filing::IXMLFile>
{
public:
    explicit XMLDocument(FilingService* service = nullptr) : fService(service) {}
    ~XMLDocument() override;
    XMLDocument(const XMLDocument&) = delete;
    XMLDocument& operator=(const XMLDocument&) = delete;

    int32_t CreateNew(const char* rootName) override;
    int32_t ReadFile(Quadrix::Filing::IFileIdentifier* file) override;
    int32_t ReadBuffer(Quadrix::Filing::IXMLFileIOBuffer* buffer, int32_t options) override;
    int32_t WriteFile(Quadrix::Filing::IFileIdentifier* file, int32_t options) override;
    int32_t WriteBuffer(Quadrix::Filing::IXMLFileIOBuffer* buffer, int32_t options) override;
    int32_t GetRootNode(Quadrix::Filing::IXMLFileNode** root) override;
    int32_t SetFeatures(bool indent, bool declaration) override;
    int32_t GetLastError(IHostTextOut& file, int32_t& line, IHostTextOut& reason) override;
    int32_t CountComments(uint32_t& count) override;

    // Parses bytes as a document, replacing this one on success. `file` names
    // them in the error (UTF-8; empty for a buffer).
    int32_t Parse(std::string_view bytes, const std::string& file);

    struct ReadError
    {
        std::string file; // UTF-8
        int32_t line = 0;
        std::string reason; // UTF-8
    };
    // The last read's or write's failure; empty reason when it succeeded.
    const ReadError& LastError() const { return fLastError; }
    // The document as written; false when there is none or it cannot be written.
    bool Serialize(std::string& out) const;
    // The same through libxml2's own writer, which Serialize follows byte for
    // byte where it writes the tree itself: tests compare the two.
    bool SerializeByLibxml2(std::string& out) const;

    // Elements handed out and texts read, by every document of the process:
    // tests of lazy reading count what a job reads.
    static uint64_t ElementReads() { return sElementReads; }
    static void CountElementRead() { ++sElementReads; }

    // For nodes.
    uint64_t Generation() const { return fGeneration; }
    _xmlDoc* Document() const { return fDocument; }
    BuiltTree* Built() const { return fBuilt.get(); }
    void Bury(_xmlNode* detached) { fDetached.push_back(detached); }

private:
    void Replace(_xmlDoc* document);
    int32_t Fail(const std::string& file, int32_t line, std::string reason);

    FilingService* fService;
    ReadError fLastError;
    static inline uint64_t sElementReads = 0;
    _xmlDoc* fDocument = nullptr;
    std::unique_ptr<BuiltTree> fBuilt; // instead of fDocument
    std::vector<_xmlNode*> fDetached;
    std::string fWritten; // the last write's text, or its last piece
    uint64_t fGeneration = 0;
    bool fIndent = true;
    bool fDeclaration = true;
};

// An element of a document, in libxml2's nodes or in a built tree.
template <class Place> class DocumentNode final : public RefCounted<Quadrix::Filing::IXMLFileNode>
{
public:
    DocumentNode(XMLDocument& document, Place* node);
    ~DocumentNode() override;
    DocumentNode(const DocumentNode&) = delete;
    DocumentNode& operator=(const DocumentNode&) = delete;

    int32_t GetNodeName(IHostTextOut& name) override;
    int32_t GetNodeValue(IHostTextOut& value) override;
    int32_t SetNodeValue(const char* value) override;
    int32_t DeleteNode() override;
    int32_t GetNodeAttributeValue(const char* name, IHostTextOut& value) override;
    int32_t SetNodeAttributeValue(const char* name, const char* value) override;
    int32_t CreateChildNode(const char* name, Quadrix::Filing::IXMLFileNode** child) override;
    int32_t GetChildNode(const char* name, Quadrix::Filing::IXMLFileNode** child) override;
    int32_t GetIndexedChildNode(const char* name, uint32_t index,
                                Quadrix::Filing::IXMLFileNode** child) override;
    int32_t GetFirstChildNode(Quadrix::Filing::IXMLFileNode** child) override;
    int32_t GetNextSiblingNode(Quadrix::Filing::IXMLFileNode** sibling) override;
    int32_t FindChildNode(const char* name, Quadrix::Filing::IXMLFileNode** child) override;

private:
    // Null when the document has been replaced or the element deleted.
    Place* Live() const;
    int32_t Hand(Place* found, Quadrix::Filing::IXMLFileNode** out);

    XMLDocument& fDocument;
    Place* fNode;
    uint64_t fGeneration;
    bool fDeleted = false;
};
using XMLNode = DocumentNode<_xmlNode>;
using BuiltNode = DocumentNode<BuiltTree::Element>;
} // namespace StandIn
