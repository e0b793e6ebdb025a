// A control object while the host regenerates it: checked against the other
// controls of its layer (name, id, UUID), drawn, and tied to the controls on
// its right and below it through "Dialog Builder Link" objects.
#pragma once

#include "DBControl.h"
#include "LayerSnapshot.h"

#include <memory>
#include <vector>

namespace DialogBuilder::Controls
{
class CDBControlObj : public CDBControl
{
public:
    explicit CDBControlObj(TQObjectHandle h);
    ~CDBControlObj() override;

    bool Init() override;
    bool SaveParameters() override;
    // The mock-up, then a regeneration of every link; false without a definition.
    bool DrawObject();
    void ValidateData() override;
    void UpdateHandlesData() override;
    void FindRightAndBottomObjects(TQObjectHandle& right, TQObjectHandle& bottom, TQObjectHandle& rightByUUID,
                                   TQObjectHandle& bottomByUUID) const;
    void AddAssociation(TQObjectHandle link, bool flag);
    void RemoveAssociation(TQObjectHandle link, bool flag);

    std::vector<TQObjectHandle> GetOtherControls() const;
    const std::vector<TQObjectHandle>& GetRightLinks() const { return fRightLinks; }
    const std::vector<TQObjectHandle>& GetBottomLinks() const { return fBottomLinks; }
    const std::vector<TQObjectHandle>& GetIncomingLinks() const { return fIncomingLinks; }

private:
    struct SHandle; // one of the two link handles
    void UpdateHandle(const SHandle& handle, TQObjectHandle byPosition, TQObjectHandle byUUID);
    void DeleteLinks(std::vector<TQObjectHandle>& links);
    TQObjectHandle CreateLink(const QXFC::Math::QXPoint2D& start, const QXFC::Math::QXPoint2D& end,
                              const TXString& related, int32_t mode);
    void Associate(int16_t code, TQObjectHandle link, bool flag);
    const SSnapControl* Snap(TQObjectHandle h) const;

    std::unique_ptr<CLayerSnapshot> fOwnSnapshot;
    CLayerSnapshot* fSnapshot = nullptr;
    std::size_t fSelf = CLayerSnapshot::npos;
    std::vector<TQObjectHandle> fRightLinks;
    std::vector<TQObjectHandle> fBottomLinks;
    std::vector<TQObjectHandle> fIncomingLinks;
    // Made in this regeneration: the host regenerates them once they are associated.
    std::vector<TQObjectHandle> fMadeLinks;
};
} // namespace DialogBuilder::Controls
