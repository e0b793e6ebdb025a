/*
 * Implements the drawing database declared in Drawing.h. Each object lives in a pool slot whose
 * number is stored as its handle's tag in the shared heap, so `Find` goes from handle to slot and
 * checks that the slot still holds that handle; the object found last is cached. An object sits in
 * its parent's member list or its owner's auxiliary list. Every re-link first calls `Unlink` and
 * refuses moves that would make an object its own ancestor. Names live in a case-insensitive map
 * whose keys the objects point at, and `Duplicate` and `Delete` gather whole trees with `Walk`
 * over owned entries only.
 */
#include "Drawing/Drawing.h"

#include "BlockBytes.h"
#include "RecordBlockLayout.h"

#include <algorithm>
#include <cstring>

namespace StandIn
{
namespace
{
// Folds only ASCII capitals, leaving every other byte as it is. `NameHash` and `SameName` both use
// it, so names the map treats as equal also hash alike.
char Folded(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

// Hashing the folded bytes is what lets "Layer" and "LAYER" land in the same bucket; without it
// `SameName` would never be asked to compare them.
std::size_t Drawing::NameHash::operator()(std::string_view name) const
{
    std::size_t hash = 14695981039346656037u; // FNV-1a
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 1099511628211u;
    return hash;
}

// Lengths are compared first, so the byte-by-byte comparison never reads past the shorter name.
bool Drawing::SameName::operator()(std::string_view a, std::string_view b) const
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Folded(x) == Folded(y); });
}

// The version call brings `mWordMark` in line with the default version's layout. The header is
// made first and gets index 1; the format container gets index 2 and goes onto the header's
// auxiliary list.
Drawing::Drawing(HandleHeap& memory) : mMemory(memory)
{
    SetHostVersion(mHostVersion);
    mHeader = NewObject(kHeaderNode, kNodeHeaderSize);
    mFormatContainer = NewObject(kDataNode, kNodeHeaderSize);
    AttachAux(mFormatContainer, mHeader);
}

// Clears the host-owned mark before each disposal, in the same order `Forget` uses.
Drawing::~Drawing()
{
    mPool.ForEach(
        [this](const DrawingObject& object)
        {
            mMemory.SetHostOwned(object.handle, false);
            mMemory.DisposeHandle(object.handle);
        });
}

// The slot number goes into the handle's tag so `Find` can reach the object. The index comes from
// a counter that is never wound back, and `mByIndex[index - 1]` is this handle; for example, the
// third object has index 3 at position 2.
Handle Drawing::NewObject(short type, std::size_t blockSize)
{
    Handle h = mMemory.NewHandle(blockSize);
    if (h == nullptr) return nullptr;
    mMemory.SetHostOwned(h, true);
    auto [object, slot] = mPool.Make();
    mMemory.SetTag(h, slot);
    object->handle = h;
    object->type = type;
    object->index = mNextIndex++;
    // A block too small for the node header, such as a tiny data object, keeps its index only in
    // the pool.
    if (blockSize >= kNodeIndexOffset + sizeof(int32_t))
        WriteAt<int32_t>(*h, kNodeIndexOffset, object->index);
    mByIndex.push_back(h);
    // If the cache still names this handle value, it is pointed at the new object so `Find` cannot
    // answer with an older one.
    if (mLastHandle == h) mLastObject = object;
    return h;
}

// The layout's mark kind is cached so that `TypeOf` need not look the layout up on every call.
void Drawing::SetHostVersion(int version)
{
    mHostVersion = version;
    mWordMark = QXRecordBlocks::FormatLayoutFor(version).wordMark;
}

// Anything that is not a layer leaves the current layer as it was.
void Drawing::SetCurrentLayer(Handle layer)
{
    if (TypeOf(layer) == kLayerNode) mCurrentLayer = layer;
}

// Only the header's members that are layers are returned, in list order.
std::vector<Handle> Drawing::Layers() const
{
    std::vector<Handle> layers;
    for (Handle h : Find(mHeader)->members)
        if (TypeOf(h) == kLayerNode) layers.push_back(h);
    return layers;
}

// The lookup covers the whole drawing, so a non-layer that holds the name yields null rather than
// a layer.
Handle Drawing::NamedLayer(std::string_view name) const
{
    Handle h = Named(name);
    return TypeOf(h) == kLayerNode ? h : nullptr;
}

// The layer is appended after the header's other members and becomes current only when no layer is
// current yet.
Handle Drawing::CreateLayer(std::string_view name)
{
    Handle layer = CreateObject(kLayerNode, mHeader);
    if (layer == nullptr) return nullptr;
    SetName(layer, name);
    if (mCurrentLayer == nullptr) mCurrentLayer = layer;
    return layer;
}

// An unknown container is refused before any block is allocated.
Handle Drawing::CreateObject(short type, Handle container)
{
    if (container != nullptr && !Contains(container)) return nullptr;
    Handle h = NewObject(type, kNodeHeaderSize);
    if (h != nullptr && container != nullptr) AddToContainer(h, container);
    return h;
}

Handle Drawing::CreateAuxObject(short type, Handle owner)
{
    if (!Contains(owner)) return nullptr;
    Handle h = NewObject(type, kNodeHeaderSize);
    if (h != nullptr) AttachAux(h, owner);
    return h;
}

// Flagging the object as data makes `TypeOf` read its mark, so it may report a format or record
// although its stored type stays user data.
Handle Drawing::NewDataObject(Handle owner, uint32_t tag, std::size_t size)
{
    if (owner != nullptr && !Contains(owner)) return nullptr;
    Handle h = NewObject(kUserDataNode, size);
    if (h == nullptr) return nullptr;
    DrawingObject* object = Find(h);
    object->dataObject = true;
    object->tag = tag;
    if (owner != nullptr) AttachAux(h, owner);
    return h;
}

// The const lookup does the work, and the cast is only undone on the drawing's own objects.
DrawingObject* Drawing::Find(Handle h)
{
    return const_cast<DrawingObject*>(static_cast<const Drawing&>(*this).Find(h));
}

// A repeat call on the same handle returns the cached object without reading the tag.
const DrawingObject* Drawing::Find(Handle h) const
{
    if (h != nullptr && h == mLastHandle) return mLastObject;
    // The tag names a slot; the slot's object must still be this handle's (a
    // tag is only the drawing's to set, but the heap is shared).
    const DrawingObject* object = mPool.At(mMemory.TagOf(h));
    if (object == nullptr || object->handle != h) return nullptr;
    mLastHandle = h;
    mLastObject = const_cast<DrawingObject*>(object);
    return object;
}

// For data objects, the mark is a 16-bit word or a single byte depending on the version's layout.
// A block too short to hold it keeps `mark` at -1 and reports plain user data.
short Drawing::TypeOf(Handle h) const
{
    const DrawingObject* object = Find(h);
    if (object == nullptr) return 0;
    if (!object->dataObject) return object->type;
    // The mark lies where this host version's format and record blocks keep it.
    const bool wordMark = mWordMark;
    const std::size_t size = mMemory.GetHandleSize(h);
    int mark = -1;
    if (wordMark && size >= QXRecordBlocks::kWordMarkOffset + 2u)
        mark = ReadAt<int16_t>(*h, QXRecordBlocks::kWordMarkOffset);
    else if (!wordMark && size > QXRecordBlocks::kByteMarkOffset)
        mark = ReadAt<uint8_t>(*h, QXRecordBlocks::kByteMarkOffset);
    if (mark == QXRecordBlocks::kFormatMark) return kFormatNode;
    if (mark == QXRecordBlocks::kRecordMark) return kRecordNode;
    return object->type;
}

// Indexes start at 1: index 1 is `mByIndex[0]`, the header. A deleted object's entry is null, so
// its index finds nothing.
Handle Drawing::ByIndex(int32_t index) const
{
    if (index < 1 || static_cast<std::size_t>(index) > mByIndex.size()) return nullptr;
    return mByIndex[static_cast<std::size_t>(index) - 1];
}

// An object may take its own name in another case. Renaming "layer" to "LAYER" finds itself, so
// the old key is erased and the new spelling is stored.
int32_t Drawing::SetName(Handle h, std::string_view name)
{
    DrawingObject* object = Find(h);
    if (object == nullptr) return 2;
    if (!name.empty())
    {
        auto taken = mByName.find(name);
        if (taken != mByName.end() && taken->second != h) return 1;
    }
    ForgetName(*object);
    // The object keeps the key itself: a map's keys stay where they are.
    if (!name.empty()) object->name = &mByName.emplace(std::string(name), h).first->first;
    return 0;
}

// The pointer must be cleared because it points at a key that the erase frees.
void Drawing::ForgetName(DrawingObject& object)
{
    if (object.name == nullptr) return;
    if (auto named = mByName.find(std::string_view(*object.name)); named != mByName.end())
        mByName.erase(named);
    object.name = nullptr;
}

// Class nodes take their name from the class table through `classIndex`, never from the name map.
std::string Drawing::NameOf(Handle h) const
{
    const DrawingObject* object = Find(h);
    if (object == nullptr) return std::string();
    if (object->type == kClassDefNode)
    {
        const ClassEntry* entry = mClasses.At(object->classIndex);
        return entry != nullptr ? entry->name : std::string();
    }
    return object->name != nullptr ? *object->name : std::string();
}

Handle Drawing::Named(std::string_view name) const
{
    if (name.empty()) return nullptr;
    auto found = mByName.find(name);
    return found != mByName.end() ? found->second : nullptr;
}

Handle Drawing::Parent(Handle h) const
{
    const DrawingObject* object = Find(h);
    return object != nullptr ? object->parent : nullptr;
}

Handle Drawing::Owner(Handle h) const
{
    const DrawingObject* object = Find(h);
    return object != nullptr ? object->owner : nullptr;
}

Handle Drawing::FirstMember(Handle container) const
{
    const DrawingObject* object = Find(container);
    return object != nullptr && !object->members.empty() ? object->members.front() : nullptr;
}

Handle Drawing::LastMember(Handle container) const
{
    const DrawingObject* object = Find(container);
    return object != nullptr && !object->members.empty() ? object->members.back() : nullptr;
}

Handle Drawing::FirstAux(Handle owner) const
{
    const DrawingObject* object = Find(owner);
    return object != nullptr && !object->aux.empty() ? object->aux.front() : nullptr;
}

// The parent is tried first, then the owner; an object in neither list gives null.
std::vector<Handle>* Drawing::ListOf(const DrawingObject& object)
{
    if (DrawingObject* parent = Find(object.parent)) return &parent->members;
    if (DrawingObject* owner = Find(object.owner)) return &owner->aux;
    return nullptr;
}

const std::vector<Handle>* Drawing::ListOf(const DrawingObject& object) const
{
    if (const DrawingObject* parent = Find(object.parent)) return &parent->members;
    if (const DrawingObject* owner = Find(object.owner)) return &owner->aux;
    return nullptr;
}

// The cached place and its two neighbours are tried before a linear search. At place 0, `place -
// 1` wraps to the largest size_t and fails the bounds test. If `h` is absent the answer is
// `list.size()`. An uncached list takes the entry used least lately. Example: the entry holds
// place 4 and `h` is at 5, so it is found as `place + 1`.
std::size_t Drawing::PlaceIn(const std::vector<Handle>& list, Handle h) const
{
    std::size_t place = list.size();
    SPlace* known = nullptr;
    for (SPlace& entry : mPlaces)
        if (entry.list == &list) known = &entry;
    if (known != nullptr)
        for (std::size_t near : {known->place, known->place + 1, known->place - 1})
            if (near < list.size() && list[near] == h) place = near;
    if (place == list.size())
        place = static_cast<std::size_t>(std::find(list.begin(), list.end(), h) - list.begin());
    if (known == nullptr)
    {
        known = &mPlaces[0];
        for (SPlace& entry : mPlaces)
            if (entry.used < known->used) known = &entry;
    }
    *known = {&list, place, ++mPlaceClock};
    return place;
}

// When `h` is absent from its list, `at` equals the size and the test yields null.
Handle Drawing::Next(Handle h) const
{
    const DrawingObject* object = Find(h);
    const std::vector<Handle>* list = object != nullptr ? ListOf(*object) : nullptr;
    if (list == nullptr) return nullptr;
    const std::size_t at = PlaceIn(*list, h);
    return at + 1 < list->size() ? (*list)[at + 1] : nullptr;
}

// The `at < size` test covers an absent `h`, and `at > 0` covers the first entry.
Handle Drawing::Prev(Handle h) const
{
    const DrawingObject* object = Find(h);
    const std::vector<Handle>* list = object != nullptr ? ListOf(*object) : nullptr;
    if (list == nullptr) return nullptr;
    const std::size_t at = PlaceIn(*list, h);
    return at < list->size() && at > 0 ? (*list)[at - 1] : nullptr;
}

// Follows whichever list holds `h`, members or auxiliary, through `Next`.
Handle Drawing::NextAuxOfType(Handle h, short type) const
{
    for (; h != nullptr; h = Next(h))
        if (TypeOf(h) == type) return h;
    return nullptr;
}

Handle Drawing::FindAux(Handle owner, short type) const
{
    return NextAuxOfType(FirstAux(owner), type);
}

// The `Find` here cannot fail, since a nonzero `TypeOf` result means the object exists.
Handle Drawing::NextDataObject(Handle h, uint32_t tag) const
{
    for (; h != nullptr; h = Next(h))
        if (TypeOf(h) == kUserDataNode && Find(h)->tag == tag) return h;
    return nullptr;
}

Handle Drawing::FindDataObject(Handle owner, uint32_t tag) const
{
    return NextDataObject(FirstAux(owner), tag);
}

// The search starts at `h`'s holder, not at `h` itself; at each step the parent is preferred to
// the owner.
Handle Drawing::AncestorOfType(Handle h, short type) const
{
    // No way up is longer than there are objects, unless it leads back.
    std::size_t steps = mPool.Count();
    for (const DrawingObject* object = Find(h); object != nullptr && steps-- > 0;)
    {
        Handle up = object->parent != nullptr ? object->parent : object->owner;
        if (up == nullptr) return nullptr;
        if (TypeOf(up) == type) return up;
        object = Find(up);
    }
    return nullptr;
}

// Every occurrence of the handle is erased, and both links are cleared so the object is left
// free-standing.
void Drawing::Unlink(DrawingObject& object)
{
    if (std::vector<Handle>* list = ListOf(object))
        list->erase(std::remove(list->begin(), list->end(), object.handle), list->end());
    object.parent = nullptr;
    object.owner = nullptr;
}

// Used to refuse moves: putting `h` into `container` fails when `h` is that container or lies
// above it.
bool Drawing::IsAncestorOrSelf(Handle ancestor, Handle h) const
{
    std::size_t steps = mPool.Count();
    for (const DrawingObject* object = Find(h); object != nullptr && steps-- > 0;)
    {
        if (object->handle == ancestor) return true;
        object = Find(object->parent != nullptr ? object->parent : object->owner);
    }
    return false;
}

// Unlinking first keeps the object in one list only; moving a member into its own container sends
// it to the end.
bool Drawing::AddToContainer(Handle h, Handle container)
{
    DrawingObject* object = Find(h);
    DrawingObject* into = Find(container);
    if (object == nullptr || into == nullptr || IsAncestorOrSelf(h, container)) return false;
    Unlink(*object);
    into->members.push_back(h);
    object->parent = container;
    return true;
}

bool Drawing::AttachAux(Handle aux, Handle owner)
{
    DrawingObject* object = Find(aux);
    DrawingObject* onto = Find(owner);
    if (object == nullptr || onto == nullptr || IsAncestorOrSelf(aux, owner)) return false;
    Unlink(*object);
    onto->aux.push_back(aux);
    object->owner = owner;
    return true;
}

// Detaches only when `owner` really is the object's owner.
bool Drawing::RemoveAux(Handle aux, Handle owner)
{
    DrawingObject* object = Find(aux);
    if (object == nullptr || owner == nullptr || object->owner != owner) return false;
    Unlink(*object);
    return true;
}

// The reference's list is found again after `Unlink`, and the reference is searched for afresh,
// because removing `h` from that same list can shift the reference's position. The new links are
// copied from the reference's holder.
bool Drawing::PlaceBeside(Handle h, Handle reference, bool after)
{
    DrawingObject* object = Find(h);
    const DrawingObject* beside = Find(reference);
    if (object == nullptr || beside == nullptr || h == reference || ListOf(*beside) == nullptr) return false;
    const Handle parent = beside->parent;
    const Handle owner = beside->owner;
    if (IsAncestorOrSelf(h, parent != nullptr ? parent : owner)) return false;
    Unlink(*object);
    std::vector<Handle>* list = ListOf(*beside);
    auto at = std::find(list->begin(), list->end(), reference);
    list->insert(after ? at + 1 : at, h);
    object->parent = parent;
    object->owner = owner;
    return true;
}

bool Drawing::InsertAfter(Handle h, Handle after)
{
    return PlaceBeside(h, after, true);
}

bool Drawing::InsertBefore(Handle h, Handle before)
{
    return PlaceBeside(h, before, false);
}

// Reached from `DuplicateTree` only, on objects the walk has found. The stored type is used, not
// `TypeOf`. Links, name and index stay the copy's own, and every other listed field is assigned
// from the original.
Handle Drawing::CopyObject(Handle h)
{
    const std::size_t size = mMemory.GetHandleSize(h);
    Handle copy = NewObject(Find(h)->type, size);
    if (copy == nullptr) return nullptr;
    DrawingObject* to = Find(copy);
    const DrawingObject* from = Find(h);
    // The copy's own index replaces the original's in the node header.
    std::memcpy(*copy, *h, size);
    if (size >= kNodeIndexOffset + sizeof(int32_t)) WriteAt<int32_t>(*copy, kNodeIndexOffset, to->index);
    to->dataObject = from->dataObject;
    to->tag = from->tag;
    to->classIndex = from->classIndex;
    to->visible = from->visible;
    to->selected = from->selected;
    to->locked = from->locked;
    to->shape = from->shape;
    to->matrix = from->matrix;
    to->attributes = from->attributes;
    to->resets = from->resets;
    to->kindState = from->kindState;
    to->properties = from->properties;
    return copy;
}

// The walk visits a holder before what its lists name, so `copies.at(above)` already has the
// holder's copy. The top copy is returned free-standing.
Handle Drawing::DuplicateTree(Handle h)
{
    // Each original's copy, for the copies of what its lists hold to go into.
    std::unordered_map<Handle, Handle> copies;
    Handle top = nullptr;
    Walk({h}, kWalkMembers | kWalkAux | kWalkOwnedOnly,
         [&](const DrawingObject& original, Handle above, bool auxiliary)
         {
             const Handle copy = CopyObject(original.handle);
             if (copy == nullptr) return false;
             copies.emplace(original.handle, copy);
             if (above == nullptr)
             {
                 top = copy;
                 return true;
             }
             // A fresh copy in a fresh tree: no way up to check.
             const Handle into = copies.at(above);
             DrawingObject& holder = *Find(into);
             (auxiliary ? holder.aux : holder.members).push_back(copy);
             (auxiliary ? Find(copy)->owner : Find(copy)->parent) = into;
             return true;
         });
    return top;
}

// The header is refused. The copy goes right after the original only when the original is in a
// list; otherwise it stays free-standing.
Handle Drawing::Duplicate(Handle h)
{
    if (!Contains(h) || h == mHeader) return nullptr;
    Handle copy = DuplicateTree(h);
    if (copy != nullptr && ListOf(*Find(h)) != nullptr) InsertAfter(copy, h);
    return copy;
}

bool Drawing::ResizeBlock(Handle h, std::size_t size)
{
    return Contains(h) && mMemory.SetHandleSize(h, size);
}

// The tag is read before the slot is released, and the handle is disposed of last. The nulled
// index entry keeps `ByIndex` from finding it again.
void Drawing::Forget(Handle h)
{
    DrawingObject* object = Find(h);
    ForgetName(*object);
    mByIndex[static_cast<std::size_t>(object->index) - 1] = nullptr;
    if (mCurrentLayer == h) mCurrentLayer = nullptr;
    if (mCreationContainer == h) mCreationContainer = nullptr;
    mPool.Release(mMemory.TagOf(h));
    if (mLastHandle == h)
    {
        mLastHandle = nullptr;
        mLastObject = nullptr;
    }
    mMemory.SetHostOwned(h, false);
    mMemory.DisposeHandle(h);
}

// Unlinking first takes the root off its holder's list. The header and format container are
// refused here and also stopped inside the walk, which does not descend below them.
void Drawing::Delete(Handle h)
{
    DrawingObject* object = Find(h);
    if (object == nullptr || h == mHeader || h == mFormatContainer) return;
    Unlink(*object);
    // Gathered first: the walk reads the lists of what is to go.
    std::vector<Handle> doomed;
    Walk({h}, kWalkMembers | kWalkAux | kWalkOwnedOnly,
         [&](const DrawingObject& held, Handle, bool)
         {
             if (held.handle == mHeader || held.handle == mFormatContainer) return false;
             doomed.push_back(held.handle);
             return true;
         });
    for (Handle gone : doomed)
        Forget(gone);
    // When the current layer was deleted, the first remaining layer becomes current.
    if (mCurrentLayer == nullptr)
    {
        std::vector<Handle> layers = Layers();
        mCurrentLayer = layers.empty() ? nullptr : layers.front();
    }
}

bool Drawing::Passes(const DrawingObject& object, short options) const
{
    if ((options & kVisibleOnly) != 0 && !object.visible) return false;
    if ((options & kSelectedOnly) != 0 && !object.selected) return false;
    if ((options & kUnlockedOnly) != 0 && object.locked) return false;
    return true;
}

// Layers are the walk's starts, with `above` null. Only member lists are followed, and descent
// below a layer happens only with `kDescendIntoContainers`. Without `kWalkOwnedOnly`, every entry
// a member list names is offered, but each only once.
void Drawing::ForEach(short options, const std::function<void(Handle)>& visit) const
{
    std::vector<Handle> layers;
    if ((options & kAllLayers) != 0)
        layers = Layers();
    else if (mCurrentLayer != nullptr)
        layers.push_back(mCurrentLayer);

    std::vector<Handle> reached;
    Walk(layers, kWalkMembers,
         [&](const DrawingObject& object, Handle above, bool)
         {
             const bool layer = above == nullptr;
             if ((!layer || (options & kIncludeLayers) != 0) && Passes(object, options))
                 reached.push_back(object.handle);
             return layer || (options & kDescendIntoContainers) != 0;
         });
    // An earlier visit may have deleted an object, and a later one created another
    // under its reused handle: the index, never given out twice, tells them apart.
    std::vector<int32_t> indexes;
    indexes.reserve(reached.size());
    for (Handle h : reached)
        indexes.push_back(Find(h)->index);
    for (std::size_t i = 0; i < reached.size(); ++i)
    {
        const DrawingObject* object = Find(reached[i]);
        if (object != nullptr && object->index == indexes[i]) visit(reached[i]);
    }
}

// The reference is a 2- or 4-byte internal index at the version's offset. A block too short to
// hold it, or an index that is not a format, yields null.
Handle Drawing::RecordFormat(Handle record) const
{
    if (TypeOf(record) != kRecordNode) return nullptr;
    const QXRecordBlocks::RecordLayout& layout = QXRecordBlocks::RecordLayoutFor(mHostVersion);
    if (mMemory.GetHandleSize(record) <
        static_cast<std::size_t>(layout.formatUsedOffset + layout.formatUsedBytes))
        return nullptr;
    const int32_t reference = layout.formatUsedBytes == 2 ? ReadAt<int16_t>(*record, layout.formatUsedOffset)
                                                          : ReadAt<int32_t>(*record, layout.formatUsedOffset);
    Handle format = ByIndex(reference);
    return TypeOf(format) == kFormatNode ? format : nullptr;
}
} // namespace StandIn
