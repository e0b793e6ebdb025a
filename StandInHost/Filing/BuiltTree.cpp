/*
 * Implements a tree whose elements, attributes, names and texts are all carved by Allocate out of
 * blocks held in fBlocks, so nothing is freed singly and every pointer stays valid for the tree's
 * life. Name keeps each spelling once, which lets SetAttribute and FindAttribute compare names by
 * pointer. WriteTo walks the tree without recursion, following first, next and parent links, and
 * hands its output to the flush callback whenever it grows past kFlushSize.
 */
#include "BuiltTree.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>

namespace StandIn
{
namespace
{
// Large enough that a block holds a few hundred elements, small enough that
// a document of a few elements takes little.
constexpr std::size_t kBlockSize = 64 * 1024;
// The text written is handed on once it passes this.
constexpr std::size_t kFlushSize = 256 * 1024;
// Indentation stops growing past this depth: at level 40 a line still gets 2 * min(40, 30) = 60
// spaces.
constexpr int kDeepestIndent = 30;

// A 128-entry table indexed by ASCII byte, where an empty entry means the byte is copied as it
// stands. Attribute values also escape the quote, newline and tab, so a reader gets them back
// unchanged instead of as blanks.
constexpr std::array<std::string_view, 128> Escapes(bool attribute)
{
    std::array<std::string_view, 128> escapes{};
    escapes['<'] = "&lt;";
    escapes['>'] = "&gt;";
    escapes['&'] = "&amp;";
    escapes['\r'] = "&#13;";
    if (attribute)
    {
        escapes['"'] = "&quot;";
        escapes['\n'] = "&#10;";
        escapes['\t'] = "&#9;";
    }
    return escapes;
}
} // namespace

void AppendXMLEscaped(std::string& out, std::string_view text, bool attribute)
{
    static constexpr std::array<std::string_view, 128> kTextEscapes = Escapes(false);
    static constexpr std::array<std::string_view, 128> kAttributeEscapes = Escapes(true);
    const auto& escapes = attribute ? kAttributeEscapes : kTextEscapes;
    const char* run = text.data();
    const char* end = text.data() + text.size();
    for (const char* c = run; c != end; ++c)
    {
        const auto u = static_cast<unsigned char>(*c);
        // Bytes of 0x80 and above, the parts of UTF-8 sequences, are never escaped. Runs of plain
        // bytes are appended in one piece when an escape or the end is reached: for `a<b` that is
        // `a`, then `&lt;`, then `b` after the loop.
        if (u >= 0x80 || escapes[u].empty()) continue;
        out.append(run, static_cast<std::size_t>(c - run));
        out.append(escapes[u]);
        run = c + 1;
    }
    out.append(run, static_cast<std::size_t>(end - run));
}

BuiltTree::BuiltTree(std::string_view rootName)
{
    fRoot = new (Allocate(sizeof(Element), alignof(Element)))
        Element{Name(rootName), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, {}};
}

void* BuiltTree::Allocate(std::size_t size, std::size_t alignment)
{
    // Bytes to skip so the piece starts on an alignment boundary: fNext ending in 0x3 with
    // alignment 8 gives (8 - 3) % 8 = 5, and an aligned fNext gives 0. When fNext is null the
    // value is ignored, as a new block is taken.
    const std::size_t skip = (alignment - reinterpret_cast<std::uintptr_t>(fNext) % alignment) % alignment;
    if (fNext == nullptr || skip + size > fLeft)
    {
        // A piece larger than a block has a block of its own.
        const std::size_t blockSize = std::max(kBlockSize, size + alignment);
        fBlocks.push_back(std::make_unique<char[]>(blockSize));
        fNext = fBlocks.back().get();
        fLeft = blockSize;
        // The retry always fits, because a fresh block holds size + alignment bytes, more than any
        // skip needs.
        return Allocate(size, alignment);
    }
    char* at = fNext + skip;
    fNext = at + size;
    fLeft -= skip + size;
    return at;
}

const char* BuiltTree::KnownName(std::string_view name) const
{
    const auto found = fNames.find(name);
    return found != fNames.end() ? found->second : nullptr;
}

const char* BuiltTree::Name(std::string_view name)
{
    if (const char* known = KnownName(name)) return known;
    // The key views the kept copy, never the caller's bytes, which need not outlive the call; the
    // terminating zero lets the name be written as a C string.
    auto* kept = static_cast<char*>(Allocate(name.size() + 1, 1));
    if (!name.empty()) std::memcpy(kept, name.data(), name.size());
    kept[name.size()] = 0;
    fNames.emplace(std::string_view(kept, name.size()), kept);
    return kept;
}

BuiltTree::Element* BuiltTree::AddChild(Element* parent, const char* name)
{
    // The new child goes last: its previous is the parent's old last, and it starts with no
    // children, attributes or text.
    auto* child = new (Allocate(sizeof(Element), alignof(Element)))
        Element{name, parent, nullptr, nullptr, nullptr, parent->last, nullptr, {}};
    if (parent->last != nullptr)
        parent->last->next = child;
    else
        parent->first = child;
    parent->last = child;
    return child;
}

void BuiltTree::Store(Text& text, std::string_view bytes)
{
    // A value no longer than the one before takes its place; a longer one new room.
    if (bytes.size() > text.room)
    {
        // The old room is simply left in its block: storing 5 bytes, then 3, then 8 writes the 3
        // over the 5 and takes 8 new bytes.
        text.bytes = static_cast<const char*>(Allocate(bytes.size(), 1));
        text.room = static_cast<uint32_t>(bytes.size());
    }
    if (!bytes.empty()) std::memcpy(const_cast<char*>(text.bytes), bytes.data(), bytes.size());
    text.size = static_cast<uint32_t>(bytes.size());
}

void BuiltTree::SetText(Element* element, std::string_view text)
{
    Store(element->text, text);
}

void BuiltTree::SetAttribute(Element* element, const char* name, std::string_view value)
{
    Attribute** at = &element->attributes;
    // Compares by pointer, so the name must come from this tree's Name or KnownName; an equal
    // string from elsewhere counts as another attribute.
    while (*at != nullptr && (*at)->name != name)
        at = &(*at)->next;
    if (*at == nullptr)
        *at = new (Allocate(sizeof(Attribute), alignof(Attribute))) Attribute{name, {}, nullptr};
    Store((*at)->value, value);
}

const BuiltTree::Attribute* BuiltTree::FindAttribute(const Element* element, const char* name)
{
    const Attribute* attribute = element->attributes;
    while (attribute != nullptr && attribute->name != name)
        attribute = attribute->next;
    return attribute;
}

void BuiltTree::Unlink(Element* element)
{
    Element* parent = element->parent;
    if (parent == nullptr) return;
    (element->previous != nullptr ? element->previous->next : parent->first) = element->next;
    (element->next != nullptr ? element->next->previous : parent->last) = element->previous;
    // With the links cleared, a second Unlink of the same element returns at once; its own
    // children stay attached to it.
    element->parent = element->next = element->previous = nullptr;
}

void BuiltTree::Write(bool indent, bool declaration, std::string& out) const
{
    WriteTo(indent, declaration, out, nullptr, nullptr);
}

// libxml2's writer indents by two spaces to at most 30 levels, writes an
// element holding a text as it stands (no indenting within it) and closes an
// empty one at once.
void BuiltTree::WriteTo(bool indent, bool declaration, std::string& out, void (*flush)(void*, std::string&),
                        void* context) const
{
    if (declaration) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // Formatting turns off inside an element with text and back on when that element closes, so
    // text keeps its exact spacing.
    bool format = indent;
    const Element* unformatted = nullptr; // the element within which texts stop the indenting
    int level = 0;
    const auto indentation = [&]
    { out.append(2 * static_cast<std::size_t>(std::min(level, kDeepestIndent)), ' '); };
    // Closes the element, within which the indenting may resume.
    const auto close = [&](const Element* element)
    {
        if (level > 0) --level;
        if (format) indentation();
        out += "</";
        out += element->name;
        out += '>';
        if (element == unformatted)
        {
            format = indent;
            unformatted = nullptr;
        }
    };
    const Element* root = fRoot;
    for (const Element* node = root;;)
    {
        // Checked before each element opens, so a flush always falls between elements.
        if (flush != nullptr && out.size() > kFlushSize) flush(context, out);
        if (node != root && format) indentation();
        out += '<';
        out += node->name;
        for (const Attribute* attribute = node->attributes; attribute != nullptr; attribute = attribute->next)
        {
            out += ' ';
            out += attribute->name;
            out += "=\"";
            AppendXMLEscaped(out, attribute->value.View(), true);
            out += '"';
        }
        // An element with neither text nor children closes at once, as `<a x="1"/>`.
        if (node->text.size == 0 && node->first == nullptr)
            out += "/>";
        else
        {
            if (format && node->text.size != 0)
            {
                format = false;
                unformatted = node;
            }
            out += '>';
            if (format) out += '\n';
            ++level;
            // The text is written before any child, the only place an element's text can stand.
            AppendXMLEscaped(out, node->text.View(), false);
            if (node->first != nullptr)
            {
                node = node->first;
                continue;
            }
            close(node);
        }
        // On to the next sibling, closing the elements left on the way up.
        for (;;)
        {
            // Reaching the root, whether it had no children or the climb came back to it, ends the
            // walk with a newline and a last flush of the rest.
            if (node == root)
            {
                out += '\n';
                if (flush != nullptr) flush(context, out);
                return;
            }
            // While formatting, each closed element ends its line, so the next sibling or closing
            // tag starts on a new one.
            if (format) out += '\n';
            if (node->next != nullptr)
            {
                node = node->next;
                break;
            }
            node = node->parent;
            close(node);
        }
    }
}
} // namespace StandIn
