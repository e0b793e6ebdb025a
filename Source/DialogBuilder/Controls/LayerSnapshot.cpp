/*
 * Builds the snapshot in one walk of a layer's members, sorting parametric objects into controls
 * and links by their record format. It then keeps counted indexes of names, UUIDs and ids that
 * Withdraw, Enter and the link calls keep current. Every UUID, whether a control's or a link
 * end's, is interned once as an SKey whose position in fKeys is its key number. That entry counts
 * the controls holding the UUID and heads two chains of links threaded through fLinks. Scopes form
 * a stack through gActive and each snapshot's fOuter, so Active finds the innermost snapshot for a
 * layer.
 */
#include "LayerSnapshot.h"

#include "ControlTables.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/QXParametricObj.h"

#include <iterator>
#include <utility>

namespace DialogBuilder::Controls
{
using QXFC::QXObjects::QXParametricObj;

namespace
{
// The innermost live scope's snapshot; null while no scope is alive.
CLayerSnapshot* gActive = nullptr;

// Keeps a multiset as counts: a positive delta adds one, any other removes one and erases the key
// at zero. A key is therefore present only while its count is positive, so count() works as a
// membership test; removing a missing key does nothing.
template <class Map> void Count(Map& map, const typename Map::key_type& key, int delta)
{
    if (delta > 0)
    {
        ++map[key];
        return;
    }
    auto found = map.find(key);
    if (found == map.end()) return;
    if (--found->second == 0) map.erase(found);
}
} // namespace

CLayerSnapshot::CLayerSnapshot(TQObjectHandle layer) : fLayer(layer)
{
    // A handle that is not a layer leaves the snapshot empty.
    if (!QXFC::QXObjects::QXLayerObj::IsLayerObject(layer)) return;
    const QXFC::QXObjects::QXGroupObj group(layer);
    // The objects of one format are all of one kind: its name is read once.
    enum class EKind
    {
        kOther,
        kControl,
        kLink
    };
    // Maps each format handle to its kind and is searched linearly, so the parametric name is read
    // and compared once per format rather than once per object.
    std::vector<std::pair<TQObjectHandle, EKind>> kinds;
    const auto kindOf = [&kinds](const QXParametricObj& object)
    {
        const TQObjectHandle format = object.GetRecordFormat().GetThisObject();
        for (const auto& [known, kind] : kinds)
            if (known == format) return kind;
        const TXString name = object.GetParametricName();
        const EKind kind = EqualNoCase(name, kControlFormat) ? EKind::kControl
                           : EqualNoCase(name, kLinkFormat)  ? EKind::kLink
                                                             : EKind::kOther;
        kinds.emplace_back(format, kind);
        return kind;
    };
    // Members are visited in layer order, so controls get their indices, and links their entry
    // numbers, in that order.
    for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
    {
        const TQObjectHandle h = *it;
        if (!QXParametricObj::IsParametricObject(h)) continue;
        const QXParametricObj object(h);
        const EKind kind = kindOf(object);
        if (kind == EKind::kControl)
        {
            QXFC::Math::QXTransformMatrix matrix;
            object.GetObjectMatrix(matrix);
            const auto offset = matrix.GetOffset();
            // The five values under one check of the record.
            const QXFC::QXObjects::ParamReader params(object);
            SSnapControl control;
            control.handle = h;
            control.id = params.GetParamLong(ParamName(EParam::kID));
            params.ReadParamString(ParamName(EParam::kConstName), control.constName);
            params.ReadParamString(ParamName(EParam::kUUID), control.uuid);
            control.position = QXFC::Math::QXPoint2D(offset.x, offset.y);
            control.width = params.GetParamReal(ParamName(EParam::kVisControlWidth));
            control.height = params.GetParamReal(ParamName(EParam::kVisControlHeight));
            // The control's index is the vector's size before the push; fEntered starts false so
            // that Index can mark it.
            fByHandle.emplace(h, fControls.size());
            fControls.push_back(std::move(control));
            fEntered.push_back(false);
            Index(fControls.size() - 1);
        }
        else if (kind == EKind::kLink)
            AddLink({h, object.GetParamString(0), object.GetParamString(1), object.GetParamLong(2)});
    }
}

std::size_t CLayerSnapshot::IndexOf(TQObjectHandle h) const
{
    const auto found = fByHandle.find(h);
    return found == fByHandle.end() ? npos : found->second;
}

uint32_t CLayerSnapshot::KeyOf(const TXString& uuid)
{
    // The new key's number is the size of fKeys before the append, so key numbers and positions in
    // fKeys agree: the first UUID met gets 0, the next new one 1.
    const auto [at, made] = fKeyIndex.try_emplace(uuid, static_cast<uint32_t>(fKeys.size()));
    if (made) fKeys.emplace_back();
    return at->second;
}

const CLayerSnapshot::SKey* CLayerSnapshot::FindKey(const TXString& uuid) const
{
    const auto found = fKeyIndex.find(uuid);
    return found == fKeyIndex.end() ? nullptr : &fKeys[found->second];
}

void CLayerSnapshot::Withdraw(std::size_t index)
{
    Unindex(index, false);
}

void CLayerSnapshot::Unindex(std::size_t index, bool nameStays)
{
    // Out of range or already withdrawn means there is nothing to undo, so withdrawing twice is
    // harmless.
    if (index >= fControls.size() || !fEntered[index]) return;
    const SSnapControl& c = fControls[index];
    // An empty name was never counted, and Count ignores the missing key.
    Count(fNames, c.constName, -1);
    // Counters are reconsidered only when no control holds the name any more and it is not about
    // to be entered again.
    if (!nameStays && !fNextCounter.empty() && !NameTaken(c.constName)) FreeCounters(c.constName);
    if (const auto found = fKeyIndex.find(c.uuid); found != fKeyIndex.end())
    {
        SKey& key = fKeys[found->second];
        // The holder count never drops below zero.
        if (key.holders != 0) --key.holders;
        // While the withdrawn control was the last holder, FindUUID answers null for this UUID
        // until a holder is entered again, even if others still hold it.
        if (key.last == index) key.last = npos;
    }
    Count(fIDs, static_cast<uint32_t>(c.id), -1);
    // An id given up below the hint is the lowest free one now.
    if (c.id >= kFirstFreeID && c.id < fFreeIDHint && !IDTaken(c.id)) fFreeIDHint = c.id;
    fEntered[index] = false;
}

void CLayerSnapshot::Enter(std::size_t index, const SSnapControl& values)
{
    if (index >= fControls.size()) return;
    // A name taken out and put back at once frees no counter.
    Unindex(index, fEntered[index] &&
                       EqualNoCase(fControls[index].constName.GetCharPtr(), values.constName.GetCharPtr()));
    // The values are overwritten only after Unindex has taken the old name, UUID and id out of the
    // indexes.
    fControls[index] = values;
    Index(index);
}

void CLayerSnapshot::Index(std::size_t index)
{
    const SSnapControl& c = fControls[index];
    // Empty names and UUIDs stay out of their indexes; the id is always counted, 0 included.
    if (!c.constName.IsEmpty()) Count(fNames, c.constName, 1);
    if (!c.uuid.IsEmpty())
    {
        SKey& key = fKeys[KeyOf(c.uuid)];
        ++key.holders;
        // The control entered last becomes the one FindUUID answers.
        key.last = index;
    }
    Count(fIDs, static_cast<uint32_t>(c.id), 1);
    fEntered[index] = true;
}

TXString CLayerSnapshot::FreeName(const TXString& base)
{
    if (!NameTaken(base)) return base;
    // Counting starts at the base's hint (1 the first time) and the hint is left on the counter
    // returned. With kEdit and kEdit1 taken, FreeName("kEdit") answers kEdit2 and leaves the hint
    // at 2; kEdit2 is skipped later only once it is entered.
    uint32_t& next = fNextCounter.try_emplace(base, 1).first->second;
    TXString name;
    for (;; ++next)
    {
        name = base;
        name << next;
        if (!NameTaken(name)) return name;
    }
}

void CLayerSnapshot::FreeCounters(const TXString& name)
{
    // Every way the name ends in a counter (decimal digits, no leading zero)
    // lowers that base's hint to the counter.
    const char* text = name.GetCharPtr();
    uint64_t counter = 0;
    uint64_t scale = 1;
    // Walks the digits from the end, accumulating the suffix value: for kEdit12 it first offers
    // counter 2 to base kEdit1, then counter 12 to base kEdit.
    for (uint32_t end = name.GetLength(); end > 0 && text[end - 1] >= '0' && text[end - 1] <= '9'; --end)
    {
        counter += static_cast<uint64_t>(text[end - 1] - '0') * scale;
        if (counter > UINT32_MAX) return; // no counter gets that far
        scale *= 10;
        // A suffix that starts with 0, such as the 0 of kEdit10, is not a counter that FreeName
        // makes.
        if (text[end - 1] == '0') continue;
        const auto hint = fNextCounter.find(name.Mid(0, end - 1));
        // Only a hint above the freed counter is lowered, so the hint again sits at or below the
        // lowest free counted name.
        if (hint != fNextCounter.end() && hint->second > counter)
            hint->second = static_cast<uint32_t>(counter);
    }
}

bool CLayerSnapshot::UUIDTaken(const TXString& uuid) const
{
    const SKey* key = FindKey(uuid);
    return key != nullptr && key->holders != 0;
}

bool CLayerSnapshot::Unique(std::size_t index, int32_t id, const TXString& name, const TXString& uuid) const
{
    // An index out of range or a withdrawn control is never unique.
    if (index >= fControls.size() || !fEntered[index]) return false;
    const SSnapControl& c = fControls[index];
    if (c.id != id || !(c.constName == name) || !(c.uuid == uuid)) return false;
    const SKey* key = FindKey(uuid);
    // Entering it again would make it the holder its UUID is found by.
    if (!uuid.IsEmpty() && (key == nullptr || key->last != index)) return false;
    // The control itself counts once under each of its (non-empty) keys.
    const auto alone = [](const auto& map, const auto& k)
    {
        const auto found = map.find(k);
        return found == map.end() || found->second <= 1;
    };
    // A count of at most 1 means only this control holds the value; an empty name was never
    // counted and so passes.
    return alone(fNames, name) && (key == nullptr || key->holders <= 1) &&
           alone(fIDs, static_cast<uint32_t>(id));
}

const SSnapControl* CLayerSnapshot::FindUUID(const TXString& uuid) const
{
    const SKey* key = FindKey(uuid);
    // A UUID met only as a link end, or whose last holder was withdrawn, finds no control.
    return key == nullptr || key->last == npos ? nullptr : &fControls[key->last];
}

int32_t CLayerSnapshot::FreeID() const
{
    const uint32_t max = MaxID();
    // With the largest entered id at 9, inside the control range, the answer is 10; the scan from
    // the hint runs only once the last control id is held.
    if (max < static_cast<uint32_t>(kFirstFreeID)) return kFirstFreeID;
    if (max < static_cast<uint32_t>(kLastControlID)) return static_cast<int32_t>(max + 1);
    // From the hint on: every id below it is taken, so a batch of controls
    // given free ids does not count up from the first id each time.
    if (fFreeIDHint < kFirstFreeID) fFreeIDHint = kFirstFreeID;
    // The hint is mutable so this const call can keep where the scan stopped; the id it returns is
    // not yet taken, so the hint stays on it.
    while (fFreeIDHint < kLastControlID && IDTaken(fFreeIDHint))
        ++fFreeIDHint;
    return fFreeIDHint < kLastControlID ? fFreeIDHint : 0;
}

std::size_t CLayerSnapshot::FreeIDCount() const
{
    // fIDs is ordered, so the taken ids in the control range lie between the two bounds; each id
    // counts once however many controls share it.
    const auto taken = std::distance(fIDs.lower_bound(static_cast<uint32_t>(kFirstFreeID)),
                                     fIDs.upper_bound(static_cast<uint32_t>(kLastControlID)));
    return static_cast<std::size_t>(kControlIDCount) - static_cast<std::size_t>(taken);
}

bool CLayerSnapshot::ShiftIDsFrom(int32_t id, std::vector<TQObjectHandle>& moved)
{
    moved.clear();
    // Fails when id is outside the control range, or when the largest id is already the last one
    // and would be moved past it.
    if (!IsControlID(id) || MaxID() >= static_cast<uint32_t>(kLastControlID)) return false;
    for (std::size_t i = 0; i < fControls.size(); ++i)
    {
        // Going through Enter keeps the counts right even while two controls briefly share an id
        // during the loop.
        if (!fEntered[i] || fControls[i].id < id) continue;
        SSnapControl values = fControls[i];
        ++values.id;
        Enter(i, values);
        moved.push_back(values.handle);
    }
    return true;
}

void CLayerSnapshot::SetPlace(std::size_t index, const QXFC::Math::QXPoint2D& position, double width,
                              double height)
{
    // Place and size are in no index, so they change without Withdraw or Enter.
    if (index >= fControls.size()) return;
    fControls[index].position = position;
    fControls[index].width = width;
    fControls[index].height = height;
}

void CLayerSnapshot::AddLink(const SSnapLink& link)
{
    const auto at = static_cast<uint32_t>(fLinks.size());
    // Both ends get a key even when no control holds the UUID yet, so a control entered later
    // still finds its links.
    const uint32_t parent = KeyOf(link.parent);
    const uint32_t related = KeyOf(link.related);
    fLinks.push_back({link.handle, link.mode, parent, related});
    // from and to are fetched only after both KeyOf calls, because a new key grows fKeys and could
    // leave an earlier reference dangling. Each link is appended at its chain's tail, so chains
    // keep layer order: links 0 and 3 from one UUID give firstFrom 0, fLinks[0].nextFrom 3 and
    // lastFrom 3.
    SKey& from = fKeys[parent];
    (from.lastFrom == kNone ? from.firstFrom : fLinks[from.lastFrom].nextFrom) = at;
    from.lastFrom = at;
    SKey& to = fKeys[related];
    (to.lastTo == kNone ? to.firstTo : fLinks[to.lastTo].nextTo) = at;
    to.lastTo = at;
}

void CLayerSnapshot::RemoveLink(const TXString& from, TQObjectHandle h)
{
    // A control deletes its own links: its UUID's chain holds them, which keeps
    // an arrange that deletes every link linear. One made under another UUID is
    // looked for in all.
    bool found = false;
    if (const SKey* key = FindKey(from))
        for (uint32_t i = key->firstFrom; i != kNone; i = fLinks[i].nextFrom)
            if (fLinks[i].handle == h)
            {
                // The entry stays, with a null handle, so chain indices still point at valid
                // entries; LinksOf skips it.
                fLinks[i].handle = nullptr;
                found = true;
            }
    if (found) return;
    // Full scan, used only when the link was not found in FROM's chain.
    for (SLinkEntry& link : fLinks)
        if (link.handle == h) link.handle = nullptr;
}

void CLayerSnapshot::LinksOf(const TXString& uuid, std::vector<TQObjectHandle>& right,
                             std::vector<TQObjectHandle>& bottom, std::vector<TQObjectHandle>& incoming) const
{
    const auto found = fKeyIndex.find(uuid);
    if (found == fKeyIndex.end()) return;
    const SKey& key = fKeys[found->second];
    for (uint32_t i = key.firstFrom; i != kNone; i = fLinks[i].nextFrom)
        if (fLinks[i].handle != nullptr) (fLinks[i].mode == 0 ? right : bottom).push_back(fLinks[i].handle);
    // Incoming skips links whose parent is this same UUID, since those were already reported as
    // its own.
    for (uint32_t i = key.firstTo; i != kNone; i = fLinks[i].nextTo)
        if (fLinks[i].handle != nullptr && fLinks[i].parent != found->second)
            incoming.push_back(fLinks[i].handle);
}

CLayerSnapshot::Scope::Scope(TQObjectHandle layer)
    : fSnapshot(std::make_unique<CLayerSnapshot>(layer)), fPrevious(gActive)
{
    // Pushes the new snapshot; fOuter links it to the enclosing one so that Active can search
    // outward.
    gActive = fSnapshot.get();
    fSnapshot->fOuter = fPrevious;
}

CLayerSnapshot::Scope::~Scope()
{
    // Pops back to the enclosing snapshot, and fSnapshot then frees this one, so nested scopes
    // must end in reverse order of creation.
    gActive = fPrevious;
}

CLayerSnapshot* CLayerSnapshot::Active(TQObjectHandle layer)
{
    // Innermost first, so a nested scope on the same layer hides an outer one.
    for (CLayerSnapshot* s = gActive; s != nullptr; s = s->fOuter)
        if (s->fLayer == layer) return s;
    return nullptr;
}
} // namespace DialogBuilder::Controls
