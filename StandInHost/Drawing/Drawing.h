// The stand-in host's drawing database: objects by handle, the drawing header
// with its layers and containers, auxiliary lists, data objects, names,
// traversal, duplication and deletion, the host's version and the document's
// program variables.
//
// The tree: the header (node type 32) holds the layers as members and, in its
// auxiliary list, the format container (type 57) whose members are the record
// formats. Every object sits in at most one list: the member list of its parent
// or the auxiliary list of its owner; an object in neither is free-standing
// (a new data object without an owner, an object taken off its list). Lists
// keep their order; moving an object first takes it off the list it is on.
//
// Handles come from the session's handle heap, below 2 GiB, and are host-owned:
// the module may resize them but only the drawing disposes of them.
#pragma once

#include "Drawing/Attributes.h"
#include "Drawing/ClassTable.h"
#include "Drawing/DrawingObject.h"
#include "Drawing/LayerData.h"
#include "Drawing/ObjectPool.h"
#include "Drawing/ProgramVariables.h"
#include "Drawing/Shape.h"
#include "Drawing/Worksheet.h"
#include "Memory/HandleHeap.h"

#include <any>
#include <functional>
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace StandIn
{
class RoutineTable;

// Traversal options of HX_ForEachObject and the SDK's ForEachObjectN; other
// bits are ignored.
enum TraversalOption : short
{
    kVisibleOnly = 0x01,
    kDescendIntoContainers = 0x02, // members of groups and other containers, depth first
    kAllLayers = 0x04,             // else the current layer only
    kSelectedOnly = 0x08,
    kUnlockedOnly = 0x10,
    kIncludeLayers = 0x40, // the layers themselves, each before its objects
};

// The lists a walk over the drawing follows (Drawing::Walk).
enum WalkLists : int
{
    kWalkMembers = 0x01,
    kWalkAux = 0x02,
    // Only the entries whose parent or owner is the object whose list names them.
    kWalkOwnedOnly = 0x04,
};

class Drawing
{
public:
    explicit Drawing(HandleHeap& memory);
    ~Drawing();
    Drawing(const Drawing&) = delete;
    Drawing& operator=(const Drawing&) = delete;

    // ---- The host ----
    // The major version HX_GetHostInfo reports; it also selects the record layouts.
    int HostVersion() const { return mHostVersion; }
    void SetHostVersion(int version);
    ProgramVariables& Variables() { return mVariables; }

    // ---- Structure ----
    Handle Header() const { return mHeader; }
    Handle FormatContainer() const { return mFormatContainer; }
    Handle CurrentLayer() const { return mCurrentLayer; }
    void SetCurrentLayer(Handle layer);
    // Where new drawn objects and groups go: the current layer, unless a
    // regenerating object has taken them (its members become its geometry).
    Handle CreationContainer() const
    {
        return mCreationContainer != nullptr ? mCreationContainer : mCurrentLayer;
    }
    // Answers the container it replaces, for the caller to restore.
    Handle SetCreationContainer(Handle container) { return std::exchange(mCreationContainer, container); }
    std::vector<Handle> Layers() const;
    Handle NamedLayer(std::string_view name) const;
    // A new layer after the others; it becomes current when it is the first.
    Handle CreateLayer(std::string_view name);
    // A new object of the host's kind: appended to `container`'s members, or
    // free-standing when `container` is null.
    Handle CreateObject(short type, Handle container);
    Handle CreateAuxObject(short type, Handle owner);
    // A data object of `size` zeroed bytes on `owner`'s auxiliary list (free-standing
    // without an owner); null when no memory can be had.
    Handle NewDataObject(Handle owner, uint32_t tag, std::size_t size);

    // ---- Objects ----
    bool Contains(Handle h) const { return Find(h) != nullptr; }
    DrawingObject* Find(Handle h);
    const DrawingObject* Find(Handle h) const;
    // The node type; 0 for no object. A data object whose header carries the
    // format or record mark of this host's version is a format or a record.
    short TypeOf(Handle h) const;
    Handle ByIndex(int32_t index) const;
    std::size_t Count() const { return mPool.Count(); }

    // ---- Names: unique in the drawing, compared ignoring case ----
    // 0 on success (an empty name removes the object's name); 1 when another
    // object has the name; 2 for no object.
    int32_t SetName(Handle h, std::string_view name);
    std::string NameOf(Handle h) const;
    Handle Named(std::string_view name) const;

    // ---- Lists ----
    Handle Parent(Handle h) const;
    Handle Owner(Handle h) const;
    Handle FirstMember(Handle container) const;
    Handle LastMember(Handle container) const;
    Handle FirstAux(Handle owner) const;
    Handle Next(Handle h) const; // in whichever list holds h
    Handle Prev(Handle h) const;
    // From `h` on (h included) along its list: the first object of `type`.
    Handle NextAuxOfType(Handle h, short type) const;
    Handle FindAux(Handle owner, short type) const;
    // From `h` on (h included): the first user-data object with `tag`.
    Handle NextDataObject(Handle h, uint32_t tag) const;
    Handle FindDataObject(Handle owner, uint32_t tag) const;
    Handle AncestorOfType(Handle h, short type) const;
    // Re-linking: false when an object is missing or the move would make an
    // object its own ancestor.
    bool AddToContainer(Handle h, Handle container);
    bool AttachAux(Handle aux, Handle owner);
    bool RemoveAux(Handle aux, Handle owner); // leaves it free-standing
    bool InsertAfter(Handle h, Handle after);
    bool InsertBefore(Handle h, Handle before);

    // ---- Whole objects ----
    // Both take along, each once, only the members and auxiliary objects that
    // belong to the object: a list that names an object whose parent or owner
    // is another (a list leading back into the drawing) leaves it where it is.
    // A copy with copies of its members and auxiliary objects, placed right after
    // the original in the original's list; names are not copied.
    Handle Duplicate(Handle h);
    // Deletes the object with its members and auxiliary objects.
    void Delete(Handle h);
    // The object's block grown or shrunk, its bytes kept (it may move); false,
    // unchanged, when no memory can be had.
    bool ResizeBlock(Handle h, std::size_t size);
    // The objects the options select, in drawing order, collected before the
    // first call so that the visit may change the drawing.
    void ForEach(short options, const std::function<void(Handle)>& visit) const;
    // Visits the objects of `from` in turn, each followed, depth first and in
    // list order, by what its lists hold (members before auxiliary objects).
    // `visit(object, above, auxiliary)` is told whose list named the object
    // (null for a start) and which list, and answers whether to go on into the
    // object's own lists. The walk keeps its own stack and visits each object
    // once, however often and however deep the lists name it, so lists that
    // lead back into themselves end there. The visit may add objects and lists
    // but must not delete any.
    template <class Visit> void Walk(const std::vector<Handle>& from, int lists, Visit visit) const;
    template <class Visit> void Walk(const std::vector<Handle>& from, int lists, Visit visit)
    {
        std::as_const(*this).Walk(from, lists,
                                  [&visit](const DrawingObject& object, Handle above, bool auxiliary)
                                  { return visit(const_cast<DrawingObject&>(object), above, auxiliary); });
    }
    // A record's format: the format whose reference the record names.
    Handle RecordFormat(Handle record) const;

    // ---- Shapes (DrawingShapes.cpp) ----
    // A new object of a drawn kind in the current layer (free-standing when
    // there is none), with the default attributes and the active class.
    Handle CreateShape(short type, const Shape& shape);
    // A new empty group in the current layer.
    Handle CreateGroup();
    Shape* ShapeOf(Handle h)
    {
        DrawingObject* object = Find(h);
        return object != nullptr ? object->shape.get() : nullptr;
    }
    void SetShape(Handle h, const Shape& shape)
    {
        if (DrawingObject* object = Find(h)) object->shape = shape;
    }
    // A container's bounds are the union of its members'; false when there is
    // nothing to bound.
    bool Bounds(Handle h, WorldRect& box) const;
    // The box on the drawing: an object with a transform (a parametric object)
    // has its geometry in its own frame, which the transform places.
    bool WorldBounds(Handle h, WorldRect& box) const;
    bool SetBounds(Handle h, const WorldRect& box);
    // Containers move, turn and scale with all their members.
    void Move(Handle h, const WorldPt3& offset);
    void Rotate(Handle h, const WorldPt& center, double degrees);
    void Scale(Handle h, const WorldPt3& center, const WorldPt3& factors);
    TransformMatrix EntityMatrix(Handle h);
    void SetEntityMatrix(Handle h, const TransformMatrix& matrix);
    // Groups the current layer's selected objects; null when none is selected.
    Handle GroupSelection();
    // Told after a host routine has changed the selection (the session passes it
    // on to the object-update interfaces).
    void SetSelectionObserver(std::function<void()> observer) { mSelectionObserver = std::move(observer); }
    void SelectionChanged() const
    {
        if (mSelectionObserver) mSelectionObserver();
    }
    // Whether `h` lies among the members of `container` at any depth; `top` gets
    // the member of `container` that holds it.
    bool IsInside(Handle h, Handle container, Handle* top = nullptr) const;
    // How often the object was asked to regenerate.
    int ResetCount(Handle h);
    void Reset(Handle h);

    // ---- Attributes and classes (DrawingClasses.cpp) ----
    // Made from the defaults on first use; null for no object.
    const AttributeRecord* AttributesOf(Handle h);
    // The object's own attributes, to change; null for no object.
    AttributeRecord* EditAttributes(Handle h);
    AttributeRecord& DefaultAttributes() { return mDefaults; }
    ClassTable& Classes() { return mClasses; }
    // Objects of a deleted class go into the none class.
    bool DeleteClass(int32_t index);
    // The node of type 94 that stands for a class where the host hands out
    // handles (the named-object lookup); null for no class.
    Handle ClassNode(int32_t index);
    // The object of that name, else the node of the class of that name: the
    // host's objects and classes share one name space.
    Handle NamedObjectOrClass(std::string_view name);

    // ---- Worksheets (DrawingWorksheets.cpp) ----
    // A free-standing worksheet of that size; null when the name is taken.
    Handle CreateWorksheet(std::string_view name, int16_t rows, int16_t columns);
    // Null unless `h` is a worksheet.
    Worksheet* WorksheetOf(Handle h);

    // ---- Layers and object variables (DrawingLayers.cpp) ----
    Handle CreateLayer(std::string_view name, int16_t layerType);
    // Null unless `h` is a layer.
    LayerData* LayerOf(Handle h);
    // A layer's start with the variables every layer has; null for no object.
    ObjectVariables* VariablesOf(Handle h);
    bool GetVariable(Handle h, short variable, VariableValue& value);
    bool SetVariable(Handle h, short variable, const VariableValue& value);
    // A viewport on `layer` with its annotation group, an auxiliary object of
    // the viewport, and its scale in object variable 1003.
    Handle CreateViewport(Handle layer, double scale);
    Handle AnnotationGroup(Handle viewport) const { return FindAux(viewport, kGroupNode); }
    // A story link on `layer` standing for `story`.
    Handle LinkToStory(Handle layer, Handle story);
    Handle StoryOf(Handle link);

    void Install(RoutineTable& routines);

private:
    std::function<void()> mSelectionObserver;
    template <class T> T* Data(Handle h, const char* key)
    {
        DrawingObject* object = Find(h);
        std::any* found = object != nullptr ? object->Property(key) : nullptr;
        return found != nullptr ? std::any_cast<T>(found) : nullptr;
    }
    template <class T> const T* Data(Handle h, const char* key) const
    {
        return const_cast<Drawing*>(this)->Data<T>(h, key);
    }
    // The object's data under `key`, made with `make()` when it has none.
    template <class T, class Make> T* DataOr(Handle h, const char* key, Make make)
    {
        DrawingObject* object = Find(h);
        if (object == nullptr) return nullptr;
        std::any* found = object->Property(key);
        if (found == nullptr)
        {
            found = &object->SetProperty(key);
            found->emplace<T>(make());
        }
        return std::any_cast<T>(found);
    }

    Handle NewObject(short type, std::size_t blockSize);
    void Unlink(DrawingObject& object);
    std::vector<Handle>* ListOf(const DrawingObject& object);
    const std::vector<Handle>* ListOf(const DrawingObject& object) const;
    bool IsAncestorOrSelf(Handle ancestor, Handle h) const;
    bool PlaceBeside(Handle h, Handle reference, bool after);
    // Changes every shape of the object and of what its member lists hold.
    template <class Change> void ForEachShapeBelow(Handle h, Change change);
    Handle DuplicateTree(Handle h);
    // A copy of the object alone, in no list.
    Handle CopyObject(Handle h);
    bool Passes(const DrawingObject& object, short options) const;
    // Disposes of the object alone; what its lists hold is the caller's.
    void Forget(Handle h);
    void ForgetName(DrawingObject& object);
    // Where h stands in its list: a walk asks for the next of the object it was
    // just given, so the place found last is tried first (checked, never trusted).
    std::size_t PlaceIn(const std::vector<Handle>& list, Handle h) const;

    HandleHeap& mMemory;
    // The place found last in each of the few lists walked lately: a walk that
    // descends into members and comes back finds its place in each list again.
    struct SPlace
    {
        const std::vector<Handle>* list = nullptr;
        std::size_t place = 0;
        uint64_t used = 0; // the least lately used gives way
    };
    mutable std::array<SPlace, 4> mPlaces{};
    mutable uint64_t mPlaceClock = 0;
    // Every object, found from its handle through the slot its handle's tag names
    // (asked on nearly every host call).
    ObjectPool mPool;
    // Calls come in runs on one object: the one found last answers first.
    mutable Handle mLastHandle = nullptr;
    mutable DrawingObject* mLastObject = nullptr;
    std::vector<Handle> mByIndex; // by internal index - 1; null once deleted
    // Names hashed and compared ignoring case, looked up without making a text.
    struct NameHash
    {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const;
    };
    struct SameName
    {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };
    std::unordered_map<std::string, Handle, NameHash, SameName> mByName; // keys as the objects carry them
    std::map<int32_t, Handle> mClassNodes;
    int32_t mNextIndex = 1;
    Handle mHeader = nullptr;
    Handle mFormatContainer = nullptr;
    Handle mCurrentLayer = nullptr;
    Handle mCreationContainer = nullptr;
    int mHostVersion = 17;
    bool mWordMark = true; // where this version's format and record blocks keep their mark
    ProgramVariables mVariables;
    AttributeRecord mDefaults;
    // The defaults as new objects last took them, shared while they stay the same.
    std::shared_ptr<AttributeRecord> mSharedDefaults;
    ClassTable mClasses;
};

template <class Visit> void Drawing::Walk(const std::vector<Handle>& from, int lists, Visit visit) const
{
    struct SStep
    {
        Handle h;
        Handle above;
        bool auxiliary;
    };
    std::vector<SStep> pending;
    pending.reserve(from.size());
    for (auto start = from.rbegin(); start != from.rend(); ++start)
        pending.push_back({*start, nullptr, false});
    std::unordered_set<Handle> met;
    while (!pending.empty())
    {
        const SStep step = pending.back();
        pending.pop_back();
        const DrawingObject* object = Find(step.h);
        if (object == nullptr) continue;
        // An entry that belongs elsewhere is passed over unmarked: the list of
        // its own holder may still name it.
        if ((lists & kWalkOwnedOnly) != 0 && step.above != nullptr &&
            (step.auxiliary ? object->owner : object->parent) != step.above)
            continue;
        if (!met.insert(step.h).second || !visit(*object, step.above, step.auxiliary)) continue;
        // Slots never move, but the visit may have changed the lists.
        if ((lists & kWalkAux) != 0)
            for (auto aux = object->aux.rbegin(); aux != object->aux.rend(); ++aux)
                pending.push_back({*aux, step.h, true});
        if ((lists & kWalkMembers) != 0)
            for (auto member = object->members.rbegin(); member != object->members.rend(); ++member)
                pending.push_back({*member, step.h, false});
    }
}
} // namespace StandIn
