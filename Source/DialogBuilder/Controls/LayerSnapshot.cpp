#include "LayerSnapshot.h"

#include "ControlTables.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"
#include "Framework/Objects/ParamReader.h"
#include "Framework/Objects/QXParametricObj.h"

namespace DialogBuilder::Controls
{
using QXFC::QXObjects::QXParametricObj;

namespace
{
CLayerSnapshot* gActive = nullptr;

template <class Map> void Count(Map& map, const typename Map::key_type& key, int delta)
{
    auto found = map.find(key);
    if (delta > 0)
    {
        ++map[key];
        return;
    }
    if (found == map.end()) return;
    if (--found->second == 0) map.erase(found);
}
} // namespace

CLayerSnapshot::CLayerSnapshot(TQObjectHandle layer) : fLayer(layer)
{
    if (!QXFC::QXObjects::QXLayerObj::IsLayerObject(layer)) return;
    const QXFC::QXObjects::QXGroupObj group(layer);
    for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
    {
        const TQObjectHandle h = *it;
        if (QXParametricObj::IsParametricObject(h, kControlFormat))
        {
            const QXParametricObj object(h);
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
            fByHandle.emplace(h, fControls.size());
            fControls.push_back(control);
            fEntered.push_back(false);
            Enter(fControls.size() - 1, control);
        }
        else if (QXParametricObj::IsParametricObject(h, kLinkFormat))
        {
            const QXParametricObj object(h);
            AddLink({h, object.GetParamString(0), object.GetParamString(1), object.GetParamLong(2)});
        }
    }
}

std::size_t CLayerSnapshot::IndexOf(TQObjectHandle h) const
{
    const auto found = fByHandle.find(h);
    return found == fByHandle.end() ? npos : found->second;
}

void CLayerSnapshot::Withdraw(std::size_t index)
{
    if (index >= fControls.size() || !fEntered[index]) return;
    const SSnapControl& c = fControls[index];
    Count(fNames, c.constName, -1);
    Count(fUUIDs, c.uuid, -1);
    if (const auto held = fUUIDIndex.find(c.uuid); held != fUUIDIndex.end() && held->second == index)
        fUUIDIndex.erase(held);
    Count(fIDs, static_cast<uint32_t>(c.id), -1);
    fEntered[index] = false;
}

void CLayerSnapshot::Enter(std::size_t index, const SSnapControl& values)
{
    if (index >= fControls.size()) return;
    Withdraw(index);
    fControls[index] = values;
    SSnapControl& c = fControls[index];
    if (!c.constName.IsEmpty()) Count(fNames, c.constName, 1);
    if (!c.uuid.IsEmpty())
    {
        Count(fUUIDs, c.uuid, 1);
        fUUIDIndex[c.uuid] = index;
    }
    Count(fIDs, static_cast<uint32_t>(c.id), 1);
    fEntered[index] = true;
}

bool CLayerSnapshot::Unique(std::size_t index, int32_t id, const TXString& name, const TXString& uuid) const
{
    if (index >= fControls.size() || !fEntered[index]) return false;
    const SSnapControl& c = fControls[index];
    if (c.id != id || !(c.constName == name) || !(c.uuid == uuid)) return false;
    // Entering it again would make it the holder its UUID is found by.
    if (const auto held = fUUIDIndex.find(uuid);
        !uuid.IsEmpty() && (held == fUUIDIndex.end() || held->second != index))
        return false;
    // The control itself counts once under each of its (non-empty) keys.
    const auto alone = [](const auto& map, const auto& key)
    {
        const auto found = map.find(key);
        return found == map.end() || found->second <= 1;
    };
    return alone(fNames, name) && alone(fUUIDs, uuid) && alone(fIDs, static_cast<uint32_t>(id));
}

const SSnapControl* CLayerSnapshot::FindUUID(const TXString& uuid) const
{
    const auto found = fUUIDIndex.find(uuid);
    return found == fUUIDIndex.end() ? nullptr : &fControls[found->second];
}

int32_t CLayerSnapshot::FreeID() const
{
    const uint32_t max = MaxID();
    if (max < static_cast<uint32_t>(kFirstFreeID)) return kFirstFreeID;
    if (max < static_cast<uint32_t>(kLastControlID)) return static_cast<int32_t>(max + 1);
    for (int32_t id = kFirstFreeID; id < kLastControlID; ++id)
        if (!IDTaken(id)) return id;
    return kLastControlID; // every id is taken: the export names the duplicate
}

bool CLayerSnapshot::ShiftIDsFrom(int32_t id, std::vector<TQObjectHandle>& moved)
{
    moved.clear();
    if (!IsControlID(id) || MaxID() >= static_cast<uint32_t>(kLastControlID)) return false;
    for (std::size_t i = 0; i < fControls.size(); ++i)
    {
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
    if (index >= fControls.size()) return;
    fControls[index].position = position;
    fControls[index].width = width;
    fControls[index].height = height;
}

void CLayerSnapshot::IndexLink(std::size_t index)
{
    fLinksFrom[fLinks[index].parent].push_back(index);
    fLinksTo[fLinks[index].related].push_back(index);
}

void CLayerSnapshot::AddLink(const SSnapLink& link)
{
    fLinks.push_back(link);
    IndexLink(fLinks.size() - 1);
}

void CLayerSnapshot::RemoveLink(TQObjectHandle h)
{
    for (SSnapLink& link : fLinks)
        if (link.handle == h) link.handle = nullptr;
}

std::vector<const SSnapLink*> CLayerSnapshot::LinksFrom(const TXString& uuid) const
{
    std::vector<const SSnapLink*> links;
    const auto found = fLinksFrom.find(uuid);
    if (found != fLinksFrom.end())
        for (std::size_t i : found->second)
            if (fLinks[i].handle != nullptr) links.push_back(&fLinks[i]);
    return links;
}

std::vector<const SSnapLink*> CLayerSnapshot::LinksTo(const TXString& uuid) const
{
    std::vector<const SSnapLink*> links;
    const auto found = fLinksTo.find(uuid);
    if (found != fLinksTo.end())
        for (std::size_t i : found->second)
            if (fLinks[i].handle != nullptr) links.push_back(&fLinks[i]);
    return links;
}

CLayerSnapshot::Scope::Scope(TQObjectHandle layer)
    : fSnapshot(std::make_unique<CLayerSnapshot>(layer)), fPrevious(gActive)
{
    gActive = fSnapshot.get();
    fSnapshot->fOuter = fPrevious;
}

CLayerSnapshot::Scope::~Scope()
{
    gActive = fPrevious;
}

CLayerSnapshot* CLayerSnapshot::Active(TQObjectHandle layer)
{
    for (CLayerSnapshot* s = gActive; s != nullptr; s = s->fOuter)
        if (s->fLayer == layer) return s;
    return nullptr;
}
} // namespace DialogBuilder::Controls
