// One object of the stand-in drawing. Its handle is a host handle whose block
// holds the object's data bytes: a node header for the host's own objects, the
// caller's bytes for data objects (whose header mark may turn them into record
// formats or records). Everything else about the object lives here.
#pragma once

#include "Drawing/Attributes.h"
#include "Drawing/Boxed.h"
#include "Drawing/Shape.h"
#include "HostNodeTypes.h"
#include "QXTypes.h"
#include "WorldGeometry.h"

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace StandIn
{
// The host's node types, also as StandIn::kGroupNode and so on; the drawing
// header's format container is a plain container (kDataNode).
using NodeType = EHostNodeType;
using enum EHostNodeType;

// The node header at the start of each object's block: the host writes the
// object's internal index at 14 (the reference records name a format by) when
// the block holds it; data objects reserve the first 44 bytes for the header.
inline constexpr std::size_t kNodeHeaderSize = 44;
inline constexpr std::size_t kNodeIndexOffset = 14;

struct DrawingObject
{
    // What later services keep per object besides, by a name of their choosing.
    using Properties = std::map<std::string, std::any, std::less<>>;

    // Laid out widest first: the drawing holds one per object, tens of thousands in a large document.
    Handle handle = nullptr;
    Handle parent = nullptr;           // the container whose member list holds the object
    Handle owner = nullptr;            // the object whose auxiliary list holds it
    const std::string* name = nullptr; // the drawing's key for it (unique, ignoring case); null for none
    std::vector<Handle> members;
    std::vector<Handle> aux;
    // What most objects have, asked on many host calls: fields of their own.
    Boxed<Shape> shape;            // drawn kinds
    Boxed<TransformMatrix> matrix; // none: the identity
    // Made from the drawing's defaults on first use; shared with the objects made
    // alike (and with copies) until changed.
    std::shared_ptr<AttributeRecord> attributes;
    Boxed<Properties> properties; // few objects have any
    std::any kindState;           // what the service behind the object's kind keeps (parametric objects)
    int32_t index = 0;            // internal index, unique in the drawing, never reused
    uint32_t tag = 0;             // four-character code of a data object
    int32_t classIndex = 0;
    int resets = 0;          // regenerations asked for
    short type = 0;          // for data objects: their kind until a header mark says otherwise
    bool dataObject = false; // made by NewDataObject: the block's mark gives the type
    bool visible = true;
    bool selected = false;
    bool locked = false;

    // The property of that name; null when there is none.
    std::any* Property(std::string_view key)
    {
        Properties* all = properties.get();
        if (all == nullptr) return nullptr;
        auto found = all->find(key);
        return found != all->end() ? &found->second : nullptr;
    }
    // The property of that name, made empty when there is none.
    std::any& SetProperty(std::string_view key)
    {
        if (!properties) properties = Properties{};
        return (*properties.get())[std::string(key)];
    }
};
} // namespace StandIn
