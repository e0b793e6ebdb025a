#include "XMLDocument.h"

#include "Filing/FileIdentifier.h"
#include "Filing/FilingService.h"
#include "Filing/FilingText.h"
#include "Filing/ReplacingFile.h"

#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>
#include <libxml/xmlsave.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <unistd.h>

namespace StandIn
{
using namespace Quadrix::Filing;

namespace
{
// Above the sizes glibc's allocator keeps in lists of their own, so that asking
// for it merges the freed small pieces first.
constexpr std::size_t kMergeRequest = 4096;

// No network, no messages on stderr; entities are left as references, which
// the read then expands itself (never from outside the document). Short texts are kept inside their nodes
// rather than in an allocation each: most values of a large document are short.
constexpr int kParseOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT;

// libxml2 reports some errors (encodings, output) past the parse options: the
// results carry them here, so its messages stay off the terminal.
void IgnoreMessage(void*, const char*, ...)
{
}

void Quiet()
{
    static const bool once = []
    {
        xmlSetGenericErrorFunc(nullptr, &IgnoreMessage);
        return true;
    }();
    (void)once;
}

// A large request has glibc's allocator merge the small pieces freed so far
// into whole runs, so that the next tree is laid out in the order it is built
// (and later written and freed) instead of scattered over the old one's holes:
// that alone halves the time a large document takes to build, write and free.
// Volatile, as a request freed unused is otherwise left out by the compiler.
void MergeFreed()
{
    void* volatile merge = std::malloc(kMergeRequest);
    std::free(merge);
}

const xmlChar* X(const std::string& s)
{
    return reinterpret_cast<const xmlChar*>(s.c_str());
}

const char* C(const xmlChar* s)
{
    return reinterpret_cast<const char*>(s);
}

void Give(std::string_view utf8, IHostTextOut& out)
{
    // ASCII, what most texts are, is the same in every encoding the module has.
    if (FilingText::IsASCII(utf8))
    {
        out.Assign(utf8.data(), utf8.size());
        return;
    }
    const std::string text = FilingText::FromUTF8(utf8);
    out.Assign(text.data(), text.size());
}

// A name from the module as UTF-8: an ASCII name is the same, without a copy.
// Either way the view ends where a terminating zero follows.
std::string_view UTF8Name(const char* name, std::string& converted)
{
    if (FilingText::IsASCII(name)) return name;
    converted = FilingText::ToUTF8(name);
    return converted;
}

// An element name XML accepts (no namespace prefix), in UTF-8.
bool ValidName(const std::string& name)
{
    return !name.empty() && xmlValidateNCName(X(name), 0) == 0;
}

// ASCII that XML 1.0 can carry: the same bytes in UTF-8 as in the application
// encoding, so it needs no conversion; false for anything else.
bool PlainText(std::string_view text)
{
    for (const char c : text)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x80 || (u < 0x20 && u != '\t' && u != '\n' && u != '\r')) return false;
    }
    return true;
}

// A text node of the document; a short text is kept in the node itself, as
// libxml2's own compact parse keeps it (its frees and writes know the place).
xmlNodePtr NewText(xmlDocPtr document, std::string_view utf8)
{
    constexpr std::size_t kInNode = 2 * sizeof(void*);
    if (utf8.size() >= kInNode)
        return xmlNewDocTextLen(document, reinterpret_cast<const xmlChar*>(utf8.data()),
                                static_cast<int>(utf8.size()));
    xmlNodePtr text = xmlNewDocTextLen(document, nullptr, 0);
    if (text == nullptr) return nullptr;
    auto* inside = reinterpret_cast<xmlChar*>(&text->properties);
    std::memcpy(inside, utf8.data(), utf8.size());
    inside[utf8.size()] = 0;
    text->content = inside;
    return text;
}

// Text XML 1.0 can carry: valid UTF-8 without the control characters it forbids.
bool ValidText(const std::string& utf8)
{
    if (xmlCheckUTF8(X(utf8)) == 0) return false;
    for (const char c : utf8)
    {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r') return false;
    }
    return true;
}

xmlNodePtr FirstElement(xmlNodePtr node)
{
    while (node != nullptr && node->type != XML_ELEMENT_NODE)
        node = node->next;
    return node;
}

// The first element name, attribute or text of the tree that the application
// encoding cannot carry: its line, or 0 when there is none.
int32_t UnrepresentableLine(xmlNodePtr element)
{
    const auto line = [](xmlNodePtr node) { return static_cast<int32_t>(std::max(1L, xmlGetLineNo(node))); };
    if (!FilingText::Representable(C(element->name))) return line(element);
    for (xmlAttrPtr attribute = element->properties; attribute != nullptr; attribute = attribute->next)
    {
        if (!FilingText::Representable(C(attribute->name))) return line(element);
        for (xmlNodePtr value = attribute->children; value != nullptr; value = value->next)
            if (value->content != nullptr && !FilingText::Representable(C(value->content)))
                return line(element);
    }
    for (xmlNodePtr child = element->children; child != nullptr; child = child->next)
    {
        if (child->type == XML_ELEMENT_NODE)
        {
            if (const int32_t found = UnrepresentableLine(child)) return found;
        }
        else if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
                 child->content != nullptr)
        {
            const std::size_t within = FilingText::FirstUnrepresentableLine(C(child->content));
            if (within != static_cast<std::size_t>(-1))
            {
                // A text node's line is where it ends in libxml2; count back from there.
                const std::string_view text = C(child->content);
                const auto breaks = static_cast<int32_t>(std::count(text.begin(), text.end(), '\n'));
                const int32_t end = line(child);
                const int32_t start = end - breaks > 0 ? end - breaks : line(element);
                return start + static_cast<int32_t>(within);
            }
        }
    }
    return 0;
}

// True when the document's characters are ASCII alone, told from its bytes:
// ASCII without a zero (a zero is what a document in UTF-16 or UTF-32 has), in
// an encoding that reads ASCII bytes as ASCII, and with no character reference
// (which may name any character). Most documents are, and need no walk.
bool PlainASCII(std::string_view bytes, xmlDocPtr document)
{
    if (!FilingText::IsASCII(bytes) || std::memchr(bytes.data(), 0, bytes.size()) != nullptr ||
        bytes.find("&#") != std::string_view::npos)
        return false;
    if (document->encoding == nullptr) return true;
    static constexpr std::array<const char*, 6> kReadAsASCII = {"UTF-8",      "US-ASCII",     "ASCII",
                                                                "ISO-8859-1", "windows-1252", "ISO-8859-15"};
    return std::any_of(kReadAsASCII.begin(), kReadAsASCII.end(),
                       [&](const char* encoding)
                       { return xmlStrcasecmp(document->encoding, BAD_CAST encoding) == 0; });
}

// The first error or fatal error a parse reports, placed in the document.
struct FirstError
{
    xmlParserCtxtPtr document; // the parse of the document itself
    xmlError error{};
};

// Keeps a copy of the first error or fatal error reported. One met in an
// entity's text (a parse of its own, or an input pushed on the document's)
// counts from that text's start: it is placed on the document's line that
// refers to the entity, where the document's parse stands meanwhile.
void KeepFirstError(void* data, xmlErrorPtr error)
{
    auto* first = static_cast<FirstError*>(data);
    if (first->error.code != 0 || error == nullptr || error->level < XML_ERR_ERROR) return;
    xmlCopyError(error, &first->error);
    const xmlParserCtxtPtr document = first->document;
    if (document != nullptr && document->inputNr > 0 && document->inputTab[0] != nullptr &&
        ((error->ctxt != nullptr && error->ctxt != document) || document->inputNr > 1))
        first->error.line = document->inputTab[0]->line;
}

std::string Trimmed(const char* message)
{
    std::string text = message != nullptr ? message : "";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.pop_back();
    return text;
}

// Writes a document of elements, attributes and texts as libxml2's writer
// does with UTF-8 output (indenting by two spaces to at most 30 levels,
// elements holding a text written as they stand), without its per-call
// buffering and encoding steps: the reference database's save spent more than
// half its time there. False, with `out` to be dropped, for anything else in
// the tree (namespaces, comments, CDATA, entities, a DTD), which libxml2 writes.
bool WriteElementTree(xmlDocPtr document, bool indent, bool declaration, std::string& out)
{
    constexpr int kDeepestIndent = 30;
    xmlNodePtr root = document->children;
    if (root == nullptr || root->type != XML_ELEMENT_NODE || root->next != nullptr ||
        document->intSubset != nullptr || document->extSubset != nullptr || document->standalone != -1)
        return false;
    if (declaration)
    {
        const char* version = document->version != nullptr ? C(document->version) : "1.0";
        if (std::strchr(version, '"') != nullptr) return false;
        out += "<?xml version=\"";
        out += version;
        out += "\" encoding=\"UTF-8\"?>\n";
    }
    bool format = indent;
    xmlNodePtr unformatted = nullptr; // the element within which texts stop the indenting
    int level = 0;
    const auto indentation = [&]
    { out.append(2 * static_cast<std::size_t>(std::min(level, kDeepestIndent)), ' '); };
    for (xmlNodePtr node = root;;)
    {
        // The nodes of a built tree lie scattered in memory: the next ones are
        // fetched while this one is written.
        __builtin_prefetch(node->next);
        __builtin_prefetch(node->children);
        if (node->type == XML_ELEMENT_NODE)
        {
            if (node->ns != nullptr || node->nsDef != nullptr) return false;
            if (node != root && format) indentation();
            out += '<';
            out += C(node->name);
            for (xmlAttrPtr attribute = node->properties; attribute != nullptr; attribute = attribute->next)
            {
                if (attribute->type != XML_ATTRIBUTE_NODE || attribute->ns != nullptr) return false;
                out += ' ';
                out += C(attribute->name);
                out += "=\"";
                for (xmlNodePtr value = attribute->children; value != nullptr; value = value->next)
                {
                    if (value->type != XML_TEXT_NODE) return false;
                    if (value->content != nullptr) AppendXMLEscaped(out, C(value->content), true);
                }
                out += '"';
            }
            if (node->children == nullptr)
                out += "/>";
            else
            {
                for (xmlNodePtr child = node->children; format && child != nullptr; child = child->next)
                    if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE ||
                        child->type == XML_ENTITY_REF_NODE)
                    {
                        format = false;
                        unformatted = node;
                    }
                out += '>';
                if (format) out += '\n';
                ++level;
                node = node->children;
                continue;
            }
        }
        else if (node->type == XML_TEXT_NODE && xmlStrEqual(node->name, BAD_CAST "text"))
        {
            if (node->content != nullptr) AppendXMLEscaped(out, C(node->content), false);
        }
        else
            return false;
        // On to the next sibling, closing the elements left on the way up.
        for (;;)
        {
            if (node == root)
            {
                out += '\n';
                return true;
            }
            if (format) out += '\n';
            if (node->next != nullptr)
            {
                node = node->next;
                break;
            }
            node = node->parent;
            if (level > 0) --level;
            if (format) indentation();
            out += "</";
            out += C(node->name);
            out += '>';
            if (node == unformatted)
            {
                format = indent;
                unformatted = nullptr;
            }
        }
    }
}

// ---- Entities ----

// What the entity references of one document may expand to, together: far
// above what references to names and phrases hold, far below what a few
// nested declarations can make.
constexpr std::size_t kEntityExpansionLimit = std::size_t{16} << 20;

int32_t LineOf(xmlNodePtr node)
{
    return static_cast<int32_t>(std::max(1L, xmlGetLineNo(node)));
}

// The node after `node` and everything below it in document order, within `top`; null at the end.
xmlNodePtr After(xmlNodePtr node, xmlNodePtr top)
{
    while (node != top && node->next == nullptr)
        node = node->parent;
    return node == top ? nullptr : node->next;
}

// Replaces every entity reference the parse left in a document by the entity's
// content, so that a reader of values loses no text. Only internal entities of
// the document's own subset are expanded, with the references in them; a
// reference to an external or undeclared entity, an entity that refers to
// itself, or more text than kEntityExpansionLimit refuses the document, naming
// the line of the reference in it. Every walk is a loop: nothing nests deeper
// than the document itself.
class EntityExpander
{
public:
    explicit EntityExpander(xmlDocPtr document) : mDocument(document) {}
    ~EntityExpander()
    {
        for (auto& [entity, holder] : mOpen)
            xmlFreeNode(holder);
        for (auto& [entity, flat] : mFlat)
            xmlFreeNode(flat.holder);
    }
    EntityExpander(const EntityExpander&) = delete;
    EntityExpander& operator=(const EntityExpander&) = delete;

    // False, with Line() and Reason() set, when the document is refused.
    bool Expand(xmlNodePtr root)
    {
        std::size_t total = 0;
        return ExpandUnder(root, 0, &total);
    }
    int32_t Line() const { return mLine; }
    const std::string& Reason() const { return mReason; }

private:
    struct Flat
    {
        xmlNodePtr holder; // an element whose children are the content, without references
        std::size_t size;  // the bytes of its texts
    };

    bool Refuse(int32_t line, std::string reason)
    {
        mLine = line;
        mReason = std::move(reason);
        return false;
    }

    // The entity a reference names when it may be expanded; else null, refused.
    xmlEntityPtr Declared(xmlNodePtr reference, int32_t line)
    {
        const std::string name = std::string("&") + C(reference->name) + ";";
        xmlEntityPtr entity = xmlGetDocEntity(mDocument, reference->name);
        if (entity == nullptr)
            Refuse(line, "the entity " + name + " is not declared in the document");
        else if (entity->etype != XML_INTERNAL_GENERAL_ENTITY &&
                 entity->etype != XML_INTERNAL_PREDEFINED_ENTITY)
            Refuse(line, "the entity " + name + " lies outside the document, which is never read");
        else
            return entity;
        return nullptr;
    }

    // A new element holding a copy of the entity's nodes: as the parse laid
    // them out, or, for an entity met only in attribute values, made from its text.
    xmlNodePtr Holder(xmlEntityPtr entity)
    {
        xmlNodePtr holder = xmlNewDocNode(mDocument, nullptr, BAD_CAST "entity", nullptr);
        if (holder == nullptr) return nullptr;
        xmlNodePtr content = nullptr;
        if (entity->etype == XML_INTERNAL_PREDEFINED_ENTITY)
            content = xmlNewDocText(mDocument, entity->content);
        else if (entity->children != nullptr)
            content = xmlDocCopyNodeList(mDocument, entity->children);
        else if (entity->content != nullptr)
            content = xmlStringGetNodeList(mDocument, entity->content);
        if (content != nullptr) xmlAddChildList(holder, content);
        return holder;
    }

    // Each reference's entity first, then the entity itself, without references.
    bool Flatten(xmlEntityPtr start, int32_t line)
    {
        std::vector<xmlEntityPtr> stack{start};
        while (!stack.empty())
        {
            xmlEntityPtr entity = stack.back();
            if (mFlat.count(entity) != 0)
            {
                stack.pop_back();
                continue;
            }
            auto open = mOpen.find(entity);
            if (open == mOpen.end())
            {
                // First met: the entities it refers to are flattened before it.
                xmlNodePtr holder = Holder(entity);
                if (holder == nullptr) return Refuse(line, "out of memory");
                mOpen.emplace(entity, holder);
                bool waits = false;
                for (xmlNodePtr node = holder; node != nullptr;)
                {
                    std::vector<xmlNodePtr> references;
                    if (node->type == XML_ENTITY_REF_NODE) references.push_back(node);
                    if (node->type == XML_ELEMENT_NODE)
                        for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next)
                            for (xmlNodePtr v = a->children; v != nullptr; v = v->next)
                                if (v->type == XML_ENTITY_REF_NODE) references.push_back(v);
                    for (xmlNodePtr reference : references)
                    {
                        xmlEntityPtr inner = Declared(reference, line);
                        if (inner == nullptr) return false;
                        if (mFlat.count(inner) != 0) continue;
                        if (mOpen.count(inner) != 0)
                            return Refuse(line, std::string("the entity &") + C(inner->name) +
                                                    "; refers to itself");
                        stack.push_back(inner);
                        waits = true;
                    }
                    node = node->type == XML_ELEMENT_NODE && node->children != nullptr ? node->children
                                                                                       : After(node, holder);
                }
                if (waits) continue;
                open = mOpen.find(entity);
            }
            // Every entity it refers to is flat now.
            xmlNodePtr holder = open->second;
            const std::size_t size = Measure(holder);
            if (size > kEntityExpansionLimit)
                return Refuse(line,
                              std::string("the entity &") + C(entity->name) + "; expands to too much text");
            mOpen.erase(open);
            mFlat.emplace(entity, Flat{holder, size});
            if (!ExpandUnder(holder, line, nullptr)) return false;
            stack.pop_back();
        }
        return true;
    }

    // The bytes of the texts below `top` once its references are expanded.
    std::size_t Measure(xmlNodePtr top) const
    {
        std::size_t size = 0;
        const auto add = [&](xmlNodePtr node)
        {
            if (node->type == XML_ENTITY_REF_NODE)
            {
                const auto flat = mFlat.find(xmlGetDocEntity(mDocument, node->name));
                if (flat != mFlat.end()) size += flat->second.size;
            }
            else if (node->content != nullptr && node->type != XML_ELEMENT_NODE)
                size += std::strlen(C(node->content));
        };
        for (xmlNodePtr node = top; node != nullptr;)
        {
            add(node);
            if (node->type == XML_ELEMENT_NODE)
                for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next)
                    for (xmlNodePtr v = a->children; v != nullptr; v = v->next)
                        add(v);
            node = node->type == XML_ELEMENT_NODE && node->children != nullptr ? node->children
                                                                               : After(node, top);
        }
        return size;
    }

    // The reference replaced by a copy of its entity's flat content; `total`,
    // when given, counts what the document's references expand to.
    bool Replace(xmlNodePtr reference, int32_t line, std::size_t* total)
    {
        xmlEntityPtr entity = Declared(reference, line);
        if (entity == nullptr || !Flatten(entity, line)) return false;
        const Flat& flat = mFlat.at(entity);
        if (total != nullptr && (*total += flat.size) > kEntityExpansionLimit)
            return Refuse(line, "the document's entities expand to too much text");
        for (xmlNodePtr part = flat.holder->children; part != nullptr; part = part->next)
        {
            xmlNodePtr copy = xmlDocCopyNode(part, mDocument, 1);
            if (copy == nullptr) return Refuse(line, "out of memory");
            // A text beside it takes the copy in; the copy then goes.
            if (xmlAddPrevSibling(reference, copy) == nullptr)
            {
                xmlFreeNode(copy);
                return Refuse(line, "out of memory");
            }
        }
        xmlUnlinkNode(reference);
        xmlFreeNode(reference);
        return true;
    }

    // Every reference below `top` and in the attributes there replaced; a
    // refusal names `line`, or with 0 the line of the reference.
    bool ExpandUnder(xmlNodePtr top, int32_t line, std::size_t* total)
    {
        for (xmlNodePtr node = top; node != nullptr;)
        {
            const int32_t at = line != 0 ? line : LineOf(node);
            if (node->type == XML_ENTITY_REF_NODE)
            {
                xmlNodePtr next = node->next;
                xmlNodePtr parent = node->parent;
                if (!Replace(node, at, total)) return false;
                node = next != nullptr ? next : After(parent, top);
                continue;
            }
            if (node->type != XML_ELEMENT_NODE)
            {
                node = After(node, top);
                continue;
            }
            for (xmlAttrPtr a = node->properties; a != nullptr; a = a->next)
                for (xmlNodePtr v = a->children; v != nullptr;)
                {
                    xmlNodePtr next = v->next;
                    if (v->type == XML_ENTITY_REF_NODE && !Replace(v, at, total)) return false;
                    v = next;
                }
            node = node->children != nullptr ? node->children : After(node, top);
        }
        return true;
    }

    xmlDocPtr mDocument;
    std::map<xmlEntityPtr, xmlNodePtr> mOpen; // met, waiting for the entities they refer to
    std::map<xmlEntityPtr, Flat> mFlat;
    int32_t mLine = 0;
    std::string mReason;
};

xmlNodePtr FirstNamed(xmlNodePtr parent, const char* name, uint32_t index)
{
    for (xmlNodePtr child = FirstElement(parent->children); child != nullptr;
         child = FirstElement(child->next))
        if (xmlStrEqual(child->name, BAD_CAST name) && index-- == 0) return child;
    return nullptr;
}
} // namespace

XMLDocument::~XMLDocument()
{
    Replace(nullptr);
}

void XMLDocument::Replace(xmlDocPtr document)
{
    for (xmlNodePtr detached : fDetached)
        xmlFreeNode(detached);
    fDetached.clear();
    if (fDocument != nullptr)
    {
        xmlFreeDoc(fDocument);
        MergeFreed();
    }
    fBuilt.reset();
    fDocument = document;
    ++fGeneration;
}

int32_t XMLDocument::CreateNew(const char* rootName)
{
    const std::string name = FilingText::ToUTF8(rootName != nullptr ? rootName : "");
    if (!ValidName(name)) return kFilingBadArgument;
    Replace(nullptr);
    fBuilt = std::make_unique<BuiltTree>(name);
    return 0;
}

int32_t XMLDocument::Fail(const std::string& file, int32_t line, std::string reason)
{
    fLastError = {file, line, std::move(reason)};
    return kFilingFailed;
}

int32_t XMLDocument::Parse(std::string_view bytes, const std::string& file)
{
    fLastError = {};
    if (bytes.size() > static_cast<size_t>(INT_MAX)) return Fail(file, 0, "the document is too large");
    if (bytes.empty()) return Fail(file, 0, "the document is empty");
    Quiet();
    // What was freed before the read is merged first, so the tree is laid out in one run.
    MergeFreed();
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (context == nullptr) return Fail(file, 0, "out of memory");
    // The first error says where a document went wrong; later ones follow from it.
    FirstError first{context};
    xmlSetStructuredErrorFunc(&first, &KeepFirstError);
    // Handed over in pieces, as a file is read: from one piece, libxml2 copies
    // the whole and converts a declared encoding all at once, three times the
    // document's size held at the peak.
    struct Pieces
    {
        std::string_view rest;
    } pieces{bytes};
    const auto read = [](void* context, char* into, int room)
    {
        auto& from = static_cast<Pieces*>(context)->rest;
        const std::size_t size = std::min(from.size(), static_cast<std::size_t>(std::max(room, 0)));
        std::memcpy(into, from.data(), size);
        from.remove_prefix(size);
        return static_cast<int>(size);
    };
    xmlDocPtr document = xmlCtxtReadIO(context, read, nullptr, &pieces, file.empty() ? nullptr : file.c_str(),
                                       nullptr, kParseOptions);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    if (document == nullptr || !context->wellFormed)
    {
        const xmlError* error = first.error.code != 0 ? &first.error : xmlCtxtGetLastError(context);
        const int32_t line = error != nullptr ? error->line : 0;
        std::string reason = error != nullptr ? Trimmed(error->message) : std::string();
        xmlResetError(&first.error);
        if (document != nullptr) xmlFreeDoc(document);
        xmlFreeParserCtxt(context);
        return Fail(file, line, reason.empty() ? "the document is not well-formed XML" : reason);
    }
    xmlResetError(&first.error);
    xmlFreeParserCtxt(context);
    xmlNodePtr root = xmlDocGetRootElement(document);
    if (root == nullptr)
    {
        xmlFreeDoc(document);
        return Fail(file, 0, "the document has no element");
    }
    // Only a document type declares entities; without one the parse refused every reference.
    if (document->intSubset != nullptr || document->extSubset != nullptr)
    {
        int32_t line = 0;
        std::string reason;
        {
            EntityExpander entities(document);
            if (!entities.Expand(root))
            {
                line = entities.Line();
                reason = entities.Reason();
            }
        }
        if (!reason.empty())
        {
            xmlFreeDoc(document);
            return Fail(file, line, reason);
        }
    }
    if (const int32_t line = PlainASCII(bytes, document) ? 0 : UnrepresentableLine(root))
    {
        xmlFreeDoc(document);
        return Fail(file, line, "a character the application's text encoding lacks");
    }
    Replace(document);
    return 0;
}

int32_t XMLDocument::GetLastError(IHostTextOut& file, int32_t& line, IHostTextOut& reason)
{
    if (fLastError.reason.empty()) return kFilingNotFound;
    Give(fLastError.file, file);
    line = fLastError.line;
    Give(fLastError.reason, reason);
    return 0;
}

int32_t XMLDocument::CountComments(uint32_t& count)
{
    count = 0;
    if (fBuilt != nullptr) return 0; // elements alone
    if (fDocument == nullptr) return kFilingNotFound;
    const auto top = reinterpret_cast<xmlNodePtr>(fDocument);
    for (xmlNodePtr node = fDocument->children; node != nullptr;)
    {
        if (node->type == XML_COMMENT_NODE || node->type == XML_PI_NODE) ++count;
        node =
            node->type == XML_ELEMENT_NODE && node->children != nullptr ? node->children : After(node, top);
    }
    return 0;
}

int32_t XMLDocument::ReadFile(IFileIdentifier* file)
{
    const std::filesystem::path path = PathOf(file);
    if (path.empty())
    {
        Fail({}, 0, "no file");
        return kFilingBadArgument;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in)
    {
        Fail(path.string(), 0, "the file cannot be opened");
        return kFilingNotFound;
    }
    // Read in one piece where the size is known; whatever follows (a file grown
    // meanwhile, or one of unknown size) is read to its end.
    std::string bytes;
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
    if (!sizeError && size <= static_cast<std::uintmax_t>(INT_MAX))
        bytes.resize(static_cast<std::size_t>(size));
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    // Read through the stream, whose reads note a failure rather than throw it.
    std::string block(64 * 1024, '\0');
    while (in && (in.read(block.data(), static_cast<std::streamsize>(block.size())), in.gcount() > 0))
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    if (in.bad()) return Fail(path.string(), 0, "the file cannot be read");
    return Parse(bytes, path.string());
}

int32_t XMLDocument::ReadBuffer(IXMLFileIOBuffer* buffer, int32_t /*options*/)
{
    if (buffer == nullptr) return kFilingBadArgument;
    uint32_t size = 0;
    if (buffer->GetDataSize(size) != 0) return Fail({}, 0, "the buffer cannot be read");
    std::string bytes(size, '\0');
    if (size > 0 && buffer->CopyDataInto(bytes.data(), size) != 0)
        return Fail({}, 0, "the buffer cannot be read");
    return Parse(bytes, {});
}

bool XMLDocument::Serialize(std::string& out) const
{
    if (fBuilt == nullptr && fDocument == nullptr) return false;
    out.clear();
    if (fBuilt != nullptr)
    {
        fBuilt->Write(fIndent, fDeclaration, out);
        return true;
    }
    if (WriteElementTree(fDocument, fIndent, fDeclaration, out)) return true;
    out.clear();
    return SerializeByLibxml2(out);
}

namespace
{
xmlDocPtr AsLibxml2(const BuiltTree& tree)
{
    xmlDocPtr document = xmlNewDoc(BAD_CAST "1.0");
    xmlNodePtr root = xmlNewDocNode(document, nullptr, BAD_CAST tree.Root()->name, nullptr);
    xmlDocSetRootElement(document, root);
    // Each element with the node made of it; its text first, as a value set is placed.
    std::vector<std::pair<const BuiltTree::Element*, xmlNodePtr>> open{{tree.Root(), root}};
    while (!open.empty())
    {
        const auto [element, node] = open.back();
        open.pop_back();
        for (const BuiltTree::Attribute* a = element->attributes; a != nullptr; a = a->next)
            xmlSetProp(node, BAD_CAST a->name, X(std::string(a->value.View())));
        if (element->text.size != 0)
            xmlAddChild(node, xmlNewDocTextLen(document, BAD_CAST element->text.bytes,
                                               static_cast<int>(element->text.size)));
        for (const BuiltTree::Element* child = element->first; child != nullptr; child = child->next)
            open.emplace_back(child, xmlNewChild(node, nullptr, BAD_CAST child->name, nullptr));
    }
    return document;
}

bool SaveByLibxml2(xmlDocPtr document, bool indent, bool declaration, std::string& out)
{
    Quiet();
    // Straight into the text, which grows geometrically: a libxml2 buffer would
    // be copied out at the end, and grows by small steps.
    std::string text;
    const auto append = [](void* context, const char* bytes, int length)
    {
        static_cast<std::string*>(context)->append(bytes, static_cast<size_t>(length));
        return length;
    };
    const int options = (indent ? XML_SAVE_FORMAT : 0) | (declaration ? 0 : XML_SAVE_NO_DECL);
    xmlSaveCtxtPtr context = xmlSaveToIO(append, nullptr, &text, "UTF-8", options);
    bool ok = context != nullptr && xmlSaveDoc(context, document) >= 0;
    if (context != nullptr) ok = xmlSaveClose(context) >= 0 && ok;
    if (ok) out = std::move(text);
    return ok;
}
} // namespace

bool XMLDocument::SerializeByLibxml2(std::string& out) const
{
    if (fBuilt != nullptr)
    {
        xmlDocPtr document = AsLibxml2(*fBuilt);
        const bool ok = document != nullptr && SaveByLibxml2(document, fIndent, fDeclaration, out);
        xmlFreeDoc(document);
        return ok;
    }
    return fDocument != nullptr && SaveByLibxml2(fDocument, fIndent, fDeclaration, out);
}

int32_t XMLDocument::WriteFile(IFileIdentifier* file, int32_t /*options*/)
{
    fLastError = {};
    const std::filesystem::path path = PathOf(file);
    if (path.empty())
    {
        Fail({}, 0, "no file");
        return kFilingBadArgument;
    }
    // Into the text of the last write, whose room is kept: a large document
    // would otherwise fault in fresh pages each time it is saved.
    std::string& text = fWritten;
    if (fBuilt == nullptr && !Serialize(text))
        return Fail(path.string(), 0, "the document cannot be written as XML");
    // The write's own checks come first, as they name the file and the cause.
    ReplacingFile out;
    std::string cause;
    if (!FilingService::StartWrite(fService, out, path, &cause)) return Fail(path.string(), 0, cause);
    if (!MayWrite(file)) return Fail(path.string(), 0, "it lies outside the folders the host writes in");
    // A failed write is told by the finish, which then keeps the old file. A
    // built document goes out a piece at a time as it is written.
    if (fBuilt != nullptr)
    {
        text.clear();
        fBuilt->Write(fIndent, fDeclaration, text,
                      [&](std::string& piece)
                      {
                          out.Write(piece);
                          piece.clear();
                      });
    }
    else
        out.Write(text);
    if (!FilingService::FinishWrite(fService, out, &cause)) return Fail(path.string(), 0, cause);
    return 0;
}

int32_t XMLDocument::WriteBuffer(IXMLFileIOBuffer* buffer, int32_t /*options*/)
{
    if (buffer == nullptr) return kFilingBadArgument;
    std::string text;
    if (!Serialize(text) || text.size() > UINT32_MAX) return kFilingFailed;
    return buffer->SetData(text.data(), static_cast<uint32_t>(text.size())) == 0 ? 0 : kFilingFailed;
}

int32_t XMLDocument::GetRootNode(IXMLFileNode** root)
{
    if (root == nullptr) return kFilingBadArgument;
    *root = nullptr;
    if (fBuilt != nullptr)
    {
        *root = new BuiltNode(*this, fBuilt->Root());
        return 0;
    }
    xmlNodePtr element = fDocument != nullptr ? xmlDocGetRootElement(fDocument) : nullptr;
    if (element == nullptr) return kFilingNotFound;
    *root = new XMLNode(*this, element);
    return 0;
}

int32_t XMLDocument::SetFeatures(bool indent, bool declaration)
{
    fIndent = indent;
    fDeclaration = declaration;
    return 0;
}

// ---- Nodes ----

template <class Place>
DocumentNode<Place>::DocumentNode(XMLDocument& document, Place* node)
    : fDocument(document), fNode(node), fGeneration(document.Generation())
{
    fDocument.AddRef();
}

template <class Place> DocumentNode<Place>::~DocumentNode()
{
    fDocument.Release();
}

template <class Place> Place* DocumentNode<Place>::Live() const
{
    return fDeleted || fGeneration != fDocument.Generation() ? nullptr : fNode;
}

template <class Place> int32_t DocumentNode<Place>::Hand(Place* found, IXMLFileNode** out)
{
    if (found == nullptr) return kFilingNotFound;
    XMLDocument::CountElementRead();
    *out = new DocumentNode(fDocument, found);
    return 0;
}

template <class Place> int32_t DocumentNode<Place>::GetChildNode(const char* name, IXMLFileNode** child)
{
    return GetIndexedChildNode(name, 0, child);
}

template <class Place> int32_t DocumentNode<Place>::FindChildNode(const char* name, IXMLFileNode** child)
{
    return GetIndexedChildNode(name, 0, child);
}

template <> int32_t XMLNode::GetNodeName(IHostTextOut& name)
{
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    Give(C(node->name), name);
    return 0;
}

template <> int32_t XMLNode::GetNodeValue(IHostTextOut& value)
{
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    XMLDocument::CountElementRead();
    const auto isText = [](xmlNodePtr child)
    {
        return (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) &&
               child->content != nullptr;
    };
    // Most elements hold one text and nothing else: it crosses without a copy.
    if (xmlNodePtr only = node->children; only != nullptr && only->next == nullptr && isText(only))
    {
        Give(C(only->content), value);
        return 0;
    }
    std::string text;
    for (xmlNodePtr child = node->children; child != nullptr; child = child->next)
        if (isText(child)) text += C(child->content);
    Give(text, value);
    return 0;
}

template <> int32_t XMLNode::SetNodeValue(const char* value)
{
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    const std::string_view given = value != nullptr ? value : "";
    // Plain ASCII, what most texts are, goes in as it is.
    std::string converted;
    const bool plain = PlainText(given);
    if (!plain)
    {
        converted = FilingText::ToUTF8(given);
        if (!ValidText(converted)) return kFilingBadArgument;
    }
    const std::string_view text = plain ? given : std::string_view(converted);
    // The text replaces the element's own texts; its child elements stay.
    for (xmlNodePtr child = node->children; child != nullptr;)
    {
        xmlNodePtr next = child->next;
        if (child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE)
        {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        }
        child = next;
    }
    if (text.empty()) return 0;
    xmlNodePtr textNode = NewText(node->doc, text);
    if (textNode == nullptr) return kFilingFailed;
    if (node->children != nullptr)
        xmlAddPrevSibling(node->children, textNode);
    else
        xmlAddChild(node, textNode);
    return 0;
}

template <> int32_t XMLNode::DeleteNode()
{
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    if (node->parent == nullptr || node->parent->type == XML_DOCUMENT_NODE)
        return kFilingBadArgument; // the root stays
    xmlUnlinkNode(node);
    fDocument.Bury(node);
    fDeleted = true;
    return 0;
}

template <> int32_t XMLNode::GetNodeAttributeValue(const char* name, IHostTextOut& value)
{
    xmlNodePtr node = Live();
    if (node == nullptr || name == nullptr) return kFilingFailed;
    std::string converted;
    const auto* key = reinterpret_cast<const xmlChar*>(UTF8Name(name, converted).data());
    const xmlAttrPtr attribute = xmlHasProp(node, key);
    if (attribute == nullptr) return kFilingNotFound;
    // A value of one text node, what nearly every value is, is read where it lies.
    const xmlNodePtr only = attribute->type == XML_ATTRIBUTE_NODE ? attribute->children : nullptr;
    if (only != nullptr && only->type == XML_TEXT_NODE && only->next == nullptr && only->content != nullptr)
    {
        Give(C(only->content), value);
        return 0;
    }
    xmlChar* text = xmlGetProp(node, key);
    if (text == nullptr) return kFilingFailed;
    Give(C(text), value);
    xmlFree(text);
    return 0;
}

template <> int32_t XMLNode::SetNodeAttributeValue(const char* name, const char* value)
{
    xmlNodePtr node = Live();
    if (node == nullptr || name == nullptr) return kFilingFailed;
    const std::string key = FilingText::ToUTF8(name);
    const std::string text = FilingText::ToUTF8(value != nullptr ? value : "");
    if (!ValidName(key) || !ValidText(text)) return kFilingBadArgument;
    return xmlSetProp(node, X(key), X(text)) != nullptr ? 0 : kFilingFailed;
}

template <> int32_t XMLNode::CreateChildNode(const char* name, IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    xmlNodePtr node = Live();
    if (node == nullptr || name == nullptr) return kFilingFailed;
    // An ASCII name is the same in UTF-8.
    const bool ascii = FilingText::IsASCII(name);
    const std::string key = ascii ? std::string() : FilingText::ToUTF8(name);
    const xmlChar* utf8 = ascii ? reinterpret_cast<const xmlChar*>(name) : X(key);
    if (*utf8 == 0 || xmlValidateNCName(utf8, 0) != 0) return kFilingBadArgument;
    xmlNodePtr created = xmlNewChild(node, nullptr, utf8, nullptr);
    return Hand(created, child);
}

template <> int32_t XMLNode::GetIndexedChildNode(const char* name, uint32_t index, IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    xmlNodePtr node = Live();
    if (node == nullptr || name == nullptr) return kFilingFailed;
    std::string converted;
    return Hand(FirstNamed(node, UTF8Name(name, converted).data(), index), child);
}

template <> int32_t XMLNode::GetFirstChildNode(IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    return Hand(FirstElement(node->children), child);
}

template <> int32_t XMLNode::GetNextSiblingNode(IXMLFileNode** sibling)
{
    if (sibling == nullptr) return kFilingBadArgument;
    *sibling = nullptr;
    xmlNodePtr node = Live();
    if (node == nullptr) return kFilingFailed;
    return Hand(FirstElement(node->next), sibling);
}

// ---- Elements of a built document ----

namespace
{
// The tree's own copy of a name XML accepts, made on its first use; null for any other name.
const char* KeptName(BuiltTree& tree, const char* name)
{
    std::string converted;
    const std::string_view utf8 = UTF8Name(name, converted);
    if (const char* known = tree.KnownName(utf8)) return known;
    if (utf8.empty() ||
        xmlValidateNCName(reinterpret_cast<const xmlChar*>(std::string(utf8).c_str()), 0) != 0)
        return nullptr;
    return tree.Name(utf8);
}

// A text from the module as UTF-8 XML can carry: plain ASCII goes as it is. False when it cannot.
bool UTF8Text(const char* value, std::string& converted, std::string_view& text)
{
    const std::string_view given = value != nullptr ? value : "";
    if (PlainText(given))
    {
        text = given;
        return true;
    }
    converted = FilingText::ToUTF8(given);
    text = converted;
    return ValidText(converted);
}

BuiltTree::Element* NamedElement(BuiltTree::Element* first, const char* name, uint32_t index)
{
    for (BuiltTree::Element* child = first; child != nullptr; child = child->next)
        if (child->name == name && index-- == 0) return child;
    return nullptr;
}
} // namespace

template <> int32_t BuiltNode::GetNodeName(IHostTextOut& name)
{
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    Give(element->name, name);
    return 0;
}

template <> int32_t BuiltNode::GetNodeValue(IHostTextOut& value)
{
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    XMLDocument::CountElementRead();
    Give(element->text.View(), value);
    return 0;
}

template <> int32_t BuiltNode::SetNodeValue(const char* value)
{
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    std::string converted;
    std::string_view text;
    if (!UTF8Text(value, converted, text)) return kFilingBadArgument;
    fDocument.Built()->SetText(element, text);
    return 0;
}

template <> int32_t BuiltNode::DeleteNode()
{
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    if (element->parent == nullptr) return kFilingBadArgument; // the root stays
    BuiltTree::Unlink(element);
    fDeleted = true;
    return 0;
}

template <> int32_t BuiltNode::GetNodeAttributeValue(const char* name, IHostTextOut& value)
{
    BuiltTree::Element* element = Live();
    if (element == nullptr || name == nullptr) return kFilingFailed;
    std::string converted;
    const char* kept = fDocument.Built()->KnownName(UTF8Name(name, converted));
    const BuiltTree::Attribute* attribute =
        kept != nullptr ? BuiltTree::FindAttribute(element, kept) : nullptr;
    if (attribute == nullptr) return kFilingNotFound;
    Give(attribute->value.View(), value);
    return 0;
}

template <> int32_t BuiltNode::SetNodeAttributeValue(const char* name, const char* value)
{
    BuiltTree::Element* element = Live();
    if (element == nullptr || name == nullptr) return kFilingFailed;
    const char* kept = KeptName(*fDocument.Built(), name);
    std::string converted;
    std::string_view text;
    if (kept == nullptr || !UTF8Text(value, converted, text)) return kFilingBadArgument;
    fDocument.Built()->SetAttribute(element, kept, text);
    return 0;
}

template <> int32_t BuiltNode::CreateChildNode(const char* name, IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    BuiltTree::Element* element = Live();
    if (element == nullptr || name == nullptr) return kFilingFailed;
    const char* kept = KeptName(*fDocument.Built(), name);
    if (kept == nullptr) return kFilingBadArgument;
    return Hand(fDocument.Built()->AddChild(element, kept), child);
}

template <> int32_t BuiltNode::GetIndexedChildNode(const char* name, uint32_t index, IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    BuiltTree::Element* element = Live();
    if (element == nullptr || name == nullptr) return kFilingFailed;
    std::string converted;
    const char* kept = fDocument.Built()->KnownName(UTF8Name(name, converted));
    return Hand(kept != nullptr ? NamedElement(element->first, kept, index) : nullptr, child);
}

template <> int32_t BuiltNode::GetFirstChildNode(IXMLFileNode** child)
{
    if (child == nullptr) return kFilingBadArgument;
    *child = nullptr;
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    return Hand(element->first, child);
}

template <> int32_t BuiltNode::GetNextSiblingNode(IXMLFileNode** sibling)
{
    if (sibling == nullptr) return kFilingBadArgument;
    *sibling = nullptr;
    BuiltTree::Element* element = Live();
    if (element == nullptr) return kFilingFailed;
    return Hand(element->next, sibling);
}

template class DocumentNode<_xmlNode>;
template class DocumentNode<BuiltTree::Element>;
} // namespace StandIn
