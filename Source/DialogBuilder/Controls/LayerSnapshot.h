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

// A link as it is added: its ends' UUIDs are only looked at, never kept.
struct SSnapLink
{
    TQObjectHandle handle;
    const TXString& parent;
    const TXString& related;
    int32_t mode;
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
    // BASE when no control holds it, else BASE followed by the smallest counter
    // from 1 that makes a name no control holds (ignoring case).
    TXString FreeName(const TXString& base);
    bool UUIDTaken(const TXString& uuid) const;
    // The entered control holding that UUID (ignoring case); null when none does.
    const SSnapControl* FindUUID(const TXString& uuid) const;
    bool IDTaken(int32_t id) const { return fIDs.count(static_cast<uint32_t>(id)) != 0; }
    // Whether the control is entered with exactly these values and no other
    // entered control shares its name, UUID or id: checking it against the
    // others again would change nothing.
    bool Unique(std::size_t index, int32_t id, const TXString& name, const TXString& uuid) const;
    uint32_t MaxID() const { return fIDs.empty() ? 0 : fIDs.rbegin()->first; }
    // The id a new control gets: one above the largest, else (at the last
    // control ID) the lowest free one; 0 when every id from 4 to 32767 is taken.
    int32_t FreeID() const;
    // How many ids from 4 to 32767 no entered control holds.
    std::size_t FreeIDCount() const;
    // Moves every entered id at or above `id` up by one and answers the handles
    // moved; moves nothing (false) when the largest would pass the last control ID.
    bool ShiftIDsFrom(int32_t id, std::vector<TQObjectHandle>& moved);
    void SetPlace(std::size_t index, const QXFC::Math::QXPoint2D& position, double width, double height);

    // The links of that UUID, in layer order: its own right (mode 0) and bottom
    // ones, and those of other controls that end at it.
    void LinksOf(const TXString& uuid, std::vector<TQObjectHandle>& right,
                 std::vector<TQObjectHandle>& bottom, std::vector<TQObjectHandle>& incoming) const;
    void AddLink(const SSnapLink& link);
    // Forgets a deleted link; FROM is the UUID of the control it starts at.
    void RemoveLink(const TXString& from, TQObjectHandle h);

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
    static constexpr uint32_t kNone = static_cast<uint32_t>(-1);
    // Every UUID met (a control's or a link end's, ignoring case) has one entry:
    // what the UUID and link indexes need of it is found in one look-up.
    struct SKey
    {
        uint32_t holders = 0;                         // entered controls holding it
        std::size_t last = npos;                      // the last entered holder
        uint32_t firstFrom = kNone, lastFrom = kNone; // links whose parent it is
        uint32_t firstTo = kNone, lastTo = kNone;     // links whose related control it is
    };
    struct SLinkEntry
    {
        TQObjectHandle handle; // null once deleted
        int32_t mode;
        uint32_t parent, related; // keys
        uint32_t nextFrom = kNone, nextTo = kNone;
    };
    uint32_t KeyOf(const TXString& uuid); // made when new
    // Enters the values the control holds into the indexes.
    void Index(std::size_t index);
    const SKey* FindKey(const TXString& uuid) const;
    // Takes the control out of the indexes; a name that stays (entered again at
    // once) frees no counted name.
    void Unindex(std::size_t index, bool nameStays);
    // A name no control holds any more may be a counted name again.
    void FreeCounters(const TXString& name);

    TQObjectHandle fLayer;
    std::vector<SSnapControl> fControls;
    std::vector<bool> fEntered;
    std::unordered_map<TQObjectHandle, std::size_t> fByHandle;
    NoCaseIndex<uint32_t> fNames;
    // Per base name, a counter below which every counted name is taken: a batch
    // of unnamed controls counts up from where the last one stopped.
    NoCaseIndex<uint32_t> fNextCounter;
    NoCaseIndex<uint32_t> fKeyIndex;
    std::vector<SKey> fKeys;
    std::vector<SLinkEntry> fLinks;
    std::map<uint32_t, uint32_t> fIDs;
    // Every control id below this is taken (where FreeID starts looking; 0: from the first).
    mutable int32_t fFreeIDHint = 0;
    CLayerSnapshot* fOuter = nullptr;
};
} // namespace DialogBuilder::Controls
