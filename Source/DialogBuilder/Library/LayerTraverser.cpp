/*
 * Gathers the controls on a layer into nodes sorted by ID and links them into a graph. Right and
 * bottom neighbours are found from UUIDs in each control's data. A group's first child is the
 * control nearest the group's top-left corner inside its bounds. The listeners can then be driven
 * in ID order (the "ByArray" runs) or by walking the graph from the first control (the
 * "ByRelation" runs). Nodes are also handed out as opaque numeric IDs. Each node's index records
 * its position in the layer, and the seen flags are kept by that index.
 */
#include "LayerTraverser.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/Objects/QXGroupObj.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObjectIterator.h"

#include <algorithm>
#include <utility>

namespace DialogBuilder::Library
{
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXRectangle2D;
using QXFC::QXObjects::QXParametricObj;

CLayerTraverser::CLayerTraverser(TQObjectHandle layer)
{
    // A handle that is not a layer leaves the traverser with no nodes; GetFirstItem then returns
    // null.
    if (!QXFC::QXObjects::QXLayerObj::IsLayerObject(layer)) return;
    const QXFC::QXObjects::QXGroupObj group(layer);
    // Whether a format is the controls' is asked of its name once per format.
    std::unordered_map<TQObjectHandle, bool> controlFormats;
    for (auto it = group.GetFirstMemberIterator(); *it != nullptr; ++it)
    {
        const TQObjectHandle format = QXParametricObj::GetRecordFormat(*it, nullptr);
        if (format == nullptr) continue;
        auto known = controlFormats.find(format);
        if (known == controlFormats.end())
            known = controlFormats
                        .emplace(format, QXParametricObj::IsParametricObject(
                                             *it, Controls::CLayerSnapshot::kControlFormat))
                        .first;
        if (!known->second) continue;
        auto node = std::make_unique<SNode>();
        node->control = std::make_unique<CDBControl>(*it, CDBControl::EUse::kReading);
        node->control->Init();
        const Controls::CControlData* data = node->control->GetCommonData();
        // A control without common data is dropped here; its node is freed at the end of this
        // iteration.
        if (data == nullptr) continue;
        node->ID = static_cast<uint32_t>(data->fID);
        node->control->GetBounds(node->bounds);
        // The key is the address of the UUID inside the node's own control. It stays valid because
        // the node keeps owning that control, even after the sort or after being moved to
        // fDropped.
        fByUUID.emplace(&data->fUUID, node.get());
        // The index is the position in the layer before sorting. It never changes afterwards, so
        // it can serve as a slot in the vectors that Unseen sizes.
        node->index = fNodes.size();
        fNodes.push_back(std::move(node));
    }
    // Ascending ID; equal IDs keep their layer order.
    std::stable_sort(fNodes.begin(), fNodes.end(),
                     [](const auto& a, const auto& b) { return a->ID < b->ID; });
    BuildElementsGraph();
}

CLayerTraverser::~CLayerTraverser() = default;

void CLayerTraverser::BuildElementsGraph()
{
    std::vector<QXPoint2D> corners;
    corners.reserve(fNodes.size());
    for (const auto& node : fNodes)
        corners.push_back(node->bounds.GetTopLeft());
    // The corner index is built from fNodes after sorting, so the position it returns is a
    // position in fNodes. It is freed once linking is done, which means FindTopLeft with a box
    // only works during BuildElementsGraph.
    fCorners = std::make_unique<CCornerIndex>(corners);
    fFirst = FindTopLeft(nullptr);
    Link(nullptr, fFirst);
    fCorners.reset();
}

CLayerTraverser::SNode* CLayerTraverser::FindTopLeft(const QXRectangle2D* within) const
{
    // Within a box: the nearest corner, found without going through every control.
    if (within != nullptr)
    {
        const std::size_t nearest = fCorners->Nearest(within->GetTopLeft(), *within, 1.0);
        return nearest == CCornerIndex::kNone ? nullptr : fNodes[nearest].get();
    }
    QXRectangle2D all;
    for (const auto& node : fNodes)
    {
        QXRectangle2D b;
        node->control->GetBounds(b);
        all.Unite(b);
    }
    // The reference point is offset by 2 from the corner of the union of all bounds.
    const QXPoint2D reference(all.GetLeft() - 2.0, all.GetTop() + 2.0);
    SNode* best = nullptr;
    double bestDistance = 0.0;
    for (const auto& node : fNodes)
    {
        QXRectangle2D b;
        node->control->GetBounds(b);
        const double d = reference.DistanceTo(b.GetTopLeft());
        // A corner within 1.0 of the reference point, or at a distance that is not a number, is
        // skipped. Because the test is a strict greater-than, the first nearest node in ID order
        // wins a tie.
        if (!(d > 1.0)) continue;
        if (best == nullptr || bestDistance > d)
        {
            best = node.get();
            bestDistance = d;
        }
    }
    return best;
}

void CLayerTraverser::Link(SNode* parent, SNode* start)
{
    // The right chains recurse; the bottom chain is a loop, as deep layouts are long.
    for (SNode* node = start; node != nullptr && !node->visited; node = node->bottom)
    {
        // A node that is already visited ends the loop, so a cycle of neighbour UUIDs stops
        // instead of recursing forever. A node reached a second time keeps the parent it got
        // first.
        node->visited = true;
        node->parent = parent;
        if (node->control->IsGroupLike())
        {
            node->firstChild = FindTopLeft(&node->bounds);
            Link(node, node->firstChild);
        }
        const Controls::CControlData* data = node->control->GetCommonData();
        const auto right = fByUUID.find(&data->fRightUUID);
        // An empty UUID, or one that matches no gathered control, leaves the link null.
        if (!data->fRightUUID.IsEmpty() && right != fByUUID.end()) node->right = right->second;
        const auto bottom = fByUUID.find(&data->fBottomUUID);
        if (!data->fBottomUUID.IsEmpty() && bottom != fByUUID.end()) node->bottom = bottom->second;
        Link(parent, node->right);
    }
}

CDBControl* CLayerTraverser::GetFirstItem() const
{
    return fFirst != nullptr ? fFirst->control.get() : nullptr;
}

void CLayerTraverser::RunElementsByArray(IElementsListener* listener)
{
    if (listener == nullptr) return;
    listener->StartTraversing();
    for (const auto& node : fNodes)
        listener->Element(node->control.get());
    listener->EndTraversing();
}

namespace
{
// The relation walks: a control, its children, its right neighbours, then the
// controls below it. A node met again (a cycle of neighbour UUIDs) is skipped.
template <class Visit> void Walk(const CLayerTraverser::SNode* start, std::vector<bool>& seen, Visit visit)
{
    for (const CLayerTraverser::SNode* node = start; node != nullptr; node = node->bottom)
    {
        // A node that has been seen ends this whole bottom chain, not only the current step.
        if (seen[node->index]) return;
        seen[node->index] = true;
        visit(*node);
        Walk(node->firstChild, seen, visit);
        Walk(node->right, seen, visit);
    }
}
} // namespace

std::vector<CDBControl*> CLayerTraverser::DropUnreached()
{
    std::vector<bool> reached = Unseen();
    // The walk only marks the nodes it reaches. Nodes left unlinked by Link are never marked.
    Walk(fFirst, reached, [](const SNode&) {});
    std::vector<CDBControl*> dropped;
    std::vector<std::unique_ptr<SNode>> kept;
    for (auto& node : fNodes)
    {
        if (reached[node->index])
        {
            kept.push_back(std::move(node));
            continue;
        }
        dropped.push_back(node->control.get());
        // Dropped nodes are kept in fDropped, so the returned pointers stay valid for the
        // traverser's lifetime.
        fDropped.push_back(std::move(node));
    }
    fNodes = std::move(kept);
    return dropped;
}

void CLayerTraverser::RunElementsByRelation(IElementsListener* listener)
{
    if (listener == nullptr) return;
    listener->StartTraversing();
    std::vector<bool> seen = Unseen();
    Walk(fFirst, seen, [&](const SNode& node) { listener->Element(node.control.get()); });
    listener->EndTraversing();
}

void CLayerTraverser::ReportRelations(IElementRelationsListener& listener, const SNode& node) const
{
    CDBControl* parent = node.parent != nullptr ? node.parent->control.get() : nullptr;
    CDBControl* control = node.control.get();
    if (node.firstChild != nullptr)
        listener.ElementFirstChild(parent, control, node.firstChild->control.get());
    if (node.right != nullptr) listener.ElementRight(parent, control, node.right->control.get());
    if (node.bottom != nullptr) listener.ElementBottom(parent, control, node.bottom->control.get());
}

void CLayerTraverser::RunRelationsByRelation(IElementRelationsListener* listener)
{
    if (listener == nullptr) return;
    listener->StartTraversing();
    std::vector<bool> seen = Unseen();
    Walk(fFirst, seen, [&](const SNode& node) { ReportRelations(*listener, node); });
    listener->EndTraversing();
}

void CLayerTraverser::RunRelationsByArray(IElementRelationsListener* listener)
{
    if (listener == nullptr) return;
    listener->StartTraversing();
    for (const auto& node : fNodes)
        ReportRelations(*listener, *node);
    listener->EndTraversing();
}

uint32_t CLayerTraverser::GetMaxID() const
{
    uint32_t max = 0;
    for (const auto& node : fNodes)
        max = std::max(max, node->ID);
    return max;
}

void CLayerTraverser::ResetAllObjects()
{
    for (const auto& node : fNodes)
        node->control->ResetObject();
}

std::vector<bool> CLayerTraverser::Unseen() const
{
    // The size includes the dropped nodes because the original indices cover them too.
    return std::vector<bool>(fNodes.size() + fDropped.size(), false);
}

const CLayerTraverser::SNode* CLayerTraverser::Node(uintptr_t id) const
{
    // A node's ID is its address, and 0 means no node. An ID is only valid while this traverser
    // exists.
    return reinterpret_cast<const SNode*>(id);
}

uintptr_t CLayerTraverser::GetFirstChildControlID(uintptr_t node) const
{
    return node == 0 ? 0 : Id(Node(node)->firstChild);
}

uintptr_t CLayerTraverser::GetRightControlID(uintptr_t node) const
{
    return node == 0 ? 0 : Id(Node(node)->right);
}

uintptr_t CLayerTraverser::GetBottomControlID(uintptr_t node) const
{
    return node == 0 ? 0 : Id(Node(node)->bottom);
}

CDBControl* CLayerTraverser::GetControlByID(uintptr_t node) const
{
    return node == 0 ? nullptr : Node(node)->control.get();
}

CDBControl* CLayerTraverser::GetControlAt(std::size_t index) const
{
    // An index past the end gives null. Indices follow ascending ID order, not the order of the
    // layer.
    return index < fNodes.size() ? fNodes[index]->control.get() : nullptr;
}

void CNameMaxLenListener::Element(CDBControl* control)
{
    if (control == nullptr || control->GetCommonData() == nullptr) return;
    fMaxLength = std::max(fMaxLength, control->GetCommonData()->fConstName.GetLength());
}

TXString CNameMaxLenListener::GetTabbedName(const TXString& name, uint32_t length)
{
    TXString tabbed = name;
    // The name is padded with spaces to the requested length; a name that is already that long or
    // longer is returned unchanged.
    while (tabbed.GetLength() < length)
        tabbed << ' ';
    return tabbed;
}
} // namespace DialogBuilder::Library
