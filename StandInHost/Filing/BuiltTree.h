// A document the module builds element by element (CreateNew, then children,
// attributes and texts): only elements, their attributes and one text each, the
// text before the child elements, as the host's documents place a set value.
// The nodes and texts lie in large blocks the tree owns and goes with whole, and
// each name is kept once: a built layout of 10,000 controls is a few hundred
// thousand nodes, which as separate allocations cost more than making them, to
// free, and four times the memory. Texts are UTF-8, checked by the caller.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace StandIn
{
class BuiltTree
{
public:
    struct Text
    {
        const char* bytes = nullptr;
        uint32_t size = 0;
        uint32_t room = 0; // a later value of this size or less is written in place
        std::string_view View() const { return {bytes, size}; }
    };
    struct Attribute
    {
        const char* name;
        Text value;
        Attribute* next;
    };
    struct Element
    {
        const char* name;
        Element* parent;
        Element* first; // child elements
        Element* last;
        Element* next;
        Element* previous;
        Attribute* attributes;
        Text text; // empty: none
    };

    explicit BuiltTree(std::string_view rootName);
    BuiltTree(const BuiltTree&) = delete;
    BuiltTree& operator=(const BuiltTree&) = delete;

    Element* Root() const { return fRoot; }
    // The name as the tree keeps it, null when no element or attribute has it;
    // names compare by address.
    const char* KnownName(std::string_view name) const;
    // The name kept (the caller checks a name new to the tree).
    const char* Name(std::string_view name);
    // Appends a child element named by a kept name.
    Element* AddChild(Element* parent, const char* name);
    void SetText(Element* element, std::string_view text);
    // Sets the attribute of a kept name, appended when it is new.
    void SetAttribute(Element* element, const char* name, std::string_view value);
    static const Attribute* FindAttribute(const Element* element, const char* name);
    // Takes the element and what lies below it out of the tree (not the root).
    static void Unlink(Element* element);

    // Writes the tree as libxml2's writer writes the same document with UTF-8
    // output, in pieces: `flush` is handed the text whenever it has grown past
    // a block, and the rest at the end.
    template <class Flush> void Write(bool indent, bool declaration, std::string& out, Flush&& flush) const
    {
        using F = std::remove_reference_t<Flush>;
        WriteTo(
            indent, declaration, out, [](void* f, std::string& text) { (*static_cast<F*>(f))(text); },
            &flush);
    }
    void Write(bool indent, bool declaration, std::string& out) const;

private:
    void* Allocate(std::size_t size, std::size_t alignment);
    void Store(Text& text, std::string_view bytes);
    void WriteTo(bool indent, bool declaration, std::string& out, void (*flush)(void*, std::string&),
                 void* context) const;

    std::vector<std::unique_ptr<char[]>> fBlocks;
    char* fNext = nullptr;
    std::size_t fLeft = 0;
    std::unordered_map<std::string_view, const char*> fNames;
    Element* fRoot;
};

// The text of an element or an attribute value as XML writes it: markup
// characters and, in attributes, quotes and white space other than blanks as
// references; control characters XML cannot hold are the caller's to refuse.
void AppendXMLEscaped(std::string& out, std::string_view text, bool attribute);
} // namespace StandIn
