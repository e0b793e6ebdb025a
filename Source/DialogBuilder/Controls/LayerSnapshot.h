// What the control objects of one layer need to know of each other: every
// control's id, constant name, UUID, place and size, and every link, read in
// one walk of the layer and indexed, so that checking one control against the
// layer costs a few look-ups instead of a walk. A scope shares one snapshot
// between the regenerations of a batch (import, arrange, a whole layer), which
// keep it current as they change the controls and links.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Math/QXPoint2D.h"
#include "NoCase.h"
#include "QXTypes.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

namespace DialogBuilder::Controls
{
struct SSnapControl
{
    TQObjectHandle handle = nullptr;
    int32_t id = 0;
    TXString constName;
    TXString uuid;
    QXFC::Math::QXPoint2D position;
    double width = 0.0; // kept as reals: the parameters are reals
    double height = 0.0;
};

struct SSnapLink
{
    TQObjectHandle handle = nullptr; // null once deleted
    TXString parent;
    TXString related;
    int32_t mode = 0;
};

class CLayerSnapshot
{
public:
    static constexpr const char* kControlFormat = "DialogBuilderControl";
    static constexpr const char* kLinkFormat = "Dialog Builder Link";

    explicit CLayerSnapshot(TQObjectHandle layer);
    CLayerSnapshot(const CLayerSnapshot&) = delete;
    CLayerSnapshot& operator=(const CLayerSnapshot&) = delete;

    TQObjectHandle Layer() const { return fLayer; }
    const std::vector<SSnapControl>& Controls() const { return fControls; }
    // The control's place in Controls(); npos for an object not on the layer.
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t IndexOf(TQObjectHandle h) const;

    // Takes a control out of the name, UUID and id indexes while it is checked
    // against the others, and puts it back with its new values.
    void Withdraw(std::size_t index);
    void Enter(std::size_t index, const SSnapControl& values);
    bool NameTaken(const TXString& name) const { return fNames.count(name) != 0; }
    bool UUIDTaken(const TXString& uuid) const { return fUUIDs.count(uuid) != 0; }
    // The entered control holding that UUID (ignoring case); null when none does.
    const SSnapControl* FindUUID(const TXString& uuid) const;
    bool IDTaken(int32_t id) const { return fIDs.count(static_cast<uint32_t>(id)) != 0; }
    // Whether the control is entered with exactly these values and no other
    // entered control shares its name, UUID or id: checking it against the
    // others again would change nothing.
    bool Unique(std::size_t index, int32_t id, const TXString& name, const TXString& uuid) const;
    uint32_t MaxID() const { return fIDs.empty() ? 0 : fIDs.rbegin()->first; }
    // The id a new control gets: one above the largest, else (at the last
    // control ID) the lowest free one; never outside 4 to 32767.
    int32_t FreeID() const;
    // Moves every entered id at or above `id` up by one and answers the handles
    // moved; moves nothing (false) when the largest would pass the last control ID.
    bool ShiftIDsFrom(int32_t id, std::vector<TQObjectHandle>& moved);
    void SetPlace(std::size_t index, const QXFC::Math::QXPoint2D& position, double width, double height);

    // Links whose parent, or whose related control, is that UUID, in layer order.
    std::vector<const SSnapLink*> LinksFrom(const TXString& uuid) const;
    std::vector<const SSnapLink*> LinksTo(const TXString& uuid) const;
    void AddLink(const SSnapLink& link);
    void RemoveLink(TQObjectHandle h);

    // While a scope lives, control objects on its layer share its snapshot.
    class Scope
    {
    public:
        explicit Scope(TQObjectHandle layer);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        CLayerSnapshot& Get() { return *fSnapshot; }

    private:
        std::unique_ptr<CLayerSnapshot> fSnapshot;
        CLayerSnapshot* fPrevious;
    };
    // The snapshot of the innermost scope on that layer; null when none.
    static CLayerSnapshot* Active(TQObjectHandle layer);

private:
    void IndexLink(std::size_t index);

    TQObjectHandle fLayer;
    std::vector<SSnapControl> fControls;
    std::vector<bool> fEntered;
    std::vector<SSnapLink> fLinks;
    std::unordered_map<TQObjectHandle, std::size_t> fByHandle;
    NoCaseIndex<uint32_t> fNames;
    NoCaseIndex<uint32_t> fUUIDs;
    NoCaseIndex<std::size_t> fUUIDIndex; // the last entered holder
    std::map<uint32_t, uint32_t> fIDs;
    NoCaseIndex<std::vector<std::size_t>> fLinksFrom;
    NoCaseIndex<std::vector<std::size_t>> fLinksTo;
    CLayerSnapshot* fOuter = nullptr;
};
} // namespace DialogBuilder::Controls
