// Places the controls of one layout by their relations (first child, right and
// bottom neighbour) and renumbers them in walk order. Controls the walk does not
// reach are stacked in a column below the layout and numbered after the others.
#pragma once

#include "DialogBuilder/Library/LayerTraverser.h"
#include "Framework/Math/QXRectangle2D.h"

#include <cstdint>
#include <set>
#include <vector>

namespace DialogBuilder::Library
{
class CControlArranger
{
public:
    explicit CControlArranger(TQObjectHandle layer);
    virtual ~CControlArranger();
    CControlArranger(const CControlArranger&) = delete;
    CControlArranger& operator=(const CControlArranger&) = delete;

    void DoArrange();
    void DoRenumber(int32_t firstNumber);

    // The controls in the order the last walk reached (or stacked) them.
    const std::vector<CDBControl*>& Traversed() const { return fTraversed; }

private:
    using SNode = CLayerTraverser::SNode;

    void DoTraverseArrange(const SNode* node, QXFC::Math::QXRectangle2D& bounds);
    void UpdateTraversedObjsHandles(const SNode* node);
    void MoveAsideNotTraversed();
    // The layer's controls the last walk did not reach, in ascending ID order.
    std::vector<CDBControl*> NotTraversed() const;
    void UpdateTraversedObjects();
    void DoTraverseRenumber(const SNode* node, int32_t& counter);
    // Places a neighbour or child once: a cycle of neighbour ids ends the walk.
    bool Reach(const SNode* node);
    void ResetAndRedraw();

    TQObjectHandle fLayer;
    CLayerTraverser fTraverser;
    std::vector<CDBControl*> fTraversed;
    std::set<const SNode*> fReached;
    std::set<const SNode*> fHandled;
};
} // namespace DialogBuilder::Library
