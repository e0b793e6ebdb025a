/*
 * Lays out one layer's controls by walking the traverser's nodes from the first one: a control's
 * first child goes inside it, its right neighbour beside it and its bottom neighbour below it, and
 * a parent is sized to enclose its children. DoArrange and DoRenumber each clear the walk's state,
 * do their work under an invalidation pause, then regenerate every control in fTraversed and
 * redraw the page. fTraversed collects controls in the order they were placed or numbered, with
 * unreached ones appended after the walk. fReached keeps a node from being visited twice, and
 * fHandled does the same for the handle pass.
 */
#include "ControlArranger.h"

#include "DialogBuilder/Controls/ControlData.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Math/QXTransformMatrix.h"
#include "Framework/Host/CInvalidationPause.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace DialogBuilder::Library
{
using Controls::CControlData;
using QXFC::Math::QXPoint2D;
using QXFC::Math::QXRectangle2D;

namespace
{
// The control's shared record, or null when the node or its control is absent; every walk step
// stops on a null record.
CControlData* ArrangerRecord(const CLayerTraverser::SNode* node)
{
    return node != nullptr && node->control != nullptr ? node->control->GetCommonData() : nullptr;
}

bool ArrangerHasControl(const CLayerTraverser::SNode* node)
{
    return node != nullptr && node->control != nullptr;
}

// atoi reads leading digits, so "12px" gives 12, and text without a leading number gives 0.
int32_t ArrangerOffset(const TXString& text)
{
    return std::atoi(text.GetCharPtr());
}

int32_t ArrangerTrunc(double value)
{
    // Sizes far outside the layout's range are clamped rather than wrapped.
    constexpr double kLimit = 2147483647.0;
    // NaN fails every comparison and gives 0, and anything at or below -kLimit gives -2147483647.
    // So 1e12 gives 2147483647, 35.9 truncates to 35 and -3.9 to -3.
    if (!(value > -kLimit)) return value != value ? 0 : -2147483647;
    if (value > kLimit) return 2147483647;
    return static_cast<int32_t>(std::trunc(value));
}
} // namespace

CControlArranger::CControlArranger(TQObjectHandle layer) : fLayer(layer), fTraverser(layer)
{
}

CControlArranger::~CControlArranger() = default;

// True only the first time a node is seen, so each node is placed and recursed into at most once.
bool CControlArranger::Reach(const SNode* node)
{
    return fReached.insert(node).second;
}

void CControlArranger::DoArrange()
{
    // Each arrange starts from empty state, so the same arranger can be run again.
    fTraversed.clear();
    fReached.clear();
    fHandled.clear();
    const SNode* first = fTraverser.FirstNode();
    if (first == nullptr) return;
    {
        CInvalidationPause off;
        Reach(first);
        if (CControlData* data = ArrangerRecord(first))
        {
            // The root goes to the origin; every other position is derived from it.
            data->fPosition = QXPoint2D(0.0, 0.0);
            fTraversed.push_back(first->control.get());
        }
        QXRectangle2D bounds;
        DoTraverseArrange(first, bounds);
        UpdateTraversedObjsHandles(first);
        MoveAsideNotTraversed();
        UpdateTraversedObjects();
    }
    // Outside the pause's scope, so the regenerations and the redraw happen with invalidation back
    // on.
    ResetAndRedraw();
}

void CControlArranger::DoTraverseArrange(const SNode* node, QXRectangle2D& bounds)
{
    CControlData* data = ArrangerRecord(node);
    if (data == nullptr) return;
    QXPoint2D& p = data->fPosition;
    const SNode* c = node->firstChild;
    const SNode* r = node->right;
    const SNode* b = node->bottom;
    // The node's own offsets shift it from where its parent or neighbour put it. Since y decreases
    // downwards, a vertical offset of 5 moves it 5 down.
    p.x += ArrangerOffset(data->fHorzOffset);
    p.y -= ArrangerOffset(data->fVertOffset);

    if (ArrangerHasControl(c) && Reach(c))
    {
        CControlData* child = ArrangerRecord(c);
        if (child != nullptr)
        {
            // A child sits 10 in from its parent's top-left corner.
            child->fPosition = QXPoint2D(p.x + 10.0, p.y - 10.0);
            fTraversed.push_back(c->control.get());
        }
        QXRectangle2D childBounds;
        DoTraverseArrange(c, childBounds);
        if (child != nullptr)
        {
            // The parent grows to its children's bounds plus a margin of 10 on each side, so
            // children spanning 100 by 40 make it 120 by 60. Control point 2 marks its
            // bottom-right corner.
            data->fVisControlWidth = ArrangerTrunc(childBounds.GetWidth() + 20.0);
            data->fVisControlHeight = ArrangerTrunc(childBounds.GetHeight() + 20.0);
            data->fControlPoints[2] = QXPoint2D(data->fVisControlWidth, -data->fVisControlHeight);
        }
    }
    const double w = data->fVisControlWidth;
    const double h = data->fVisControlHeight;

    // Without a right neighbour, the control's own horizontal offset pads its box; with one, the
    // gap of 10 does. The vertical padding below works the same way.
    double dx = ArrangerOffset(data->fHorzOffset);
    if (ArrangerHasControl(r) && Reach(r))
    {
        if (CControlData* right = ArrangerRecord(r))
        {
            // The right neighbour goes 10 past this control's right edge, with the same top.
            right->fPosition = QXPoint2D(p.x + w + 10.0, p.y);
            fTraversed.push_back(r->control.get());
        }
        // Neighbours unite into the same bounds as this control, so a whole row or column makes up
        // one box for their parent.
        DoTraverseArrange(r, bounds);
        dx = 10.0;
    }
    double dy = ArrangerOffset(data->fVertOffset);
    if (ArrangerHasControl(b) && Reach(b))
    {
        if (CControlData* below = ArrangerRecord(b))
        {
            // The bottom neighbour goes 10 below this control's bottom edge, with the same left.
            below->fPosition = QXPoint2D(p.x, p.y - h - 10.0);
            fTraversed.push_back(b->control.get());
        }
        DoTraverseArrange(b, bounds);
        dy = 10.0;
    }
    // The y axis flipped, so that the box grows downwards.
    bounds.Unite(QXRectangle2D(p.x, p.x + w + dx, -p.y, -p.y + h + dy));
}

// Runs after every position is final, since a handle points at a neighbour's position.
void CControlArranger::UpdateTraversedObjsHandles(const SNode* node)
{
    CControlData* data = ArrangerRecord(node);
    if (data == nullptr || !fHandled.insert(node).second) return;
    if (ArrangerHasControl(node->firstChild)) UpdateTraversedObjsHandles(node->firstChild);
    const int32_t w = data->fVisControlWidth;
    const int32_t h = data->fVisControlHeight;
    // Default handles sit at the middles of the right and bottom edges, halved in integers: w 35
    // and h 21 give (35, -10) and (17, -21).
    data->fControlPoints[0] = QXPoint2D(w, -(h / 2));
    data->fControlPoints[1] = QXPoint2D(w / 2, -h);
    if (ArrangerHasControl(node->right))
    {
        // With a neighbour, the handle instead points from this control's position to the middle
        // of the neighbour's facing edge.
        if (const CControlData* right = ArrangerRecord(node->right))
            data->fControlPoints[0] =
                QXPoint2D(right->fPosition.x, right->fPosition.y - right->fVisControlHeight / 2) -
                data->fPosition;
        UpdateTraversedObjsHandles(node->right);
    }
    if (ArrangerHasControl(node->bottom))
    {
        if (const CControlData* below = ArrangerRecord(node->bottom))
            data->fControlPoints[1] =
                QXPoint2D(below->fPosition.x + below->fVisControlWidth / 2, below->fPosition.y) -
                data->fPosition;
        UpdateTraversedObjsHandles(node->bottom);
    }
}

void CControlArranger::MoveAsideNotTraversed()
{
    // Below the arranged layout, from the root's left edge down: there no stray
    // control comes nearer the top left than the root, so the next walk starts
    // where this one did and a second arrange changes nothing.
    const std::vector<CDBControl*> collected = NotTraversed();
    if (collected.empty()) return;
    double left = 0.0;
    double bottom = 0.0;
    bool first = true;
    // The first traversed control with a record, the root, gives the column's left edge; the
    // lowest bottom edge among all traversed controls gives its start.
    for (const CDBControl* control : fTraversed)
        if (const CControlData* data = control->GetCommonData())
        {
            left = first ? data->fPosition.x : left;
            const double low = data->fPosition.y - static_cast<double>(data->fVisControlHeight);
            bottom = first ? low : std::min(bottom, low);
            first = false;
        }
    // With a lowest bottom of -120, the first stray control's top is at -170; if it is 30 high,
    // the next starts at -210.
    double y = bottom - 50.0;
    for (CDBControl* control : collected)
    {
        if (CControlData* data = control->GetCommonData())
        {
            data->fPosition = QXPoint2D(left, y);
            y -= static_cast<double>(data->fVisControlHeight) + 10.0;
        }
        // Stray controls join fTraversed, so they are written and regenerated too, even those
        // without a record.
        fTraversed.push_back(control);
    }
}

std::vector<CDBControl*> CControlArranger::NotTraversed() const
{
    // Controls are matched by pointer and collected in the traverser's node order.
    const std::set<const CDBControl*> reached(fTraversed.begin(), fTraversed.end());
    std::vector<CDBControl*> collected;
    for (const auto& node : fTraverser.Nodes())
        if (node->control != nullptr && reached.count(node->control.get()) == 0)
            collected.push_back(node->control.get());
    return collected;
}

// Writes each record back to its control: the three control points, copies of the right and bottom
// handles as saved parameters, and the position as the matrix offset, with the rest of the matrix
// kept.
void CControlArranger::UpdateTraversedObjects()
{
    for (CDBControl* control : fTraversed)
    {
        const CControlData* data = control->GetCommonData();
        if (data == nullptr) continue;
        const QXPoint2D* cp = data->fControlPoints;
        control->SetParamReal("ControlPoint00X", cp[0].x);
        control->SetParamReal("ControlPoint00Y", cp[0].y);
        control->SetParamReal("ControlPoint01X", cp[1].x);
        control->SetParamReal("ControlPoint01Y", cp[1].y);
        control->SetParamReal("ControlPoint02X", cp[2].x);
        control->SetParamReal("ControlPoint02Y", cp[2].y);
        control->SetParamReal("__savedHandleRightX", cp[0].x);
        control->SetParamReal("__savedHandleRightY", cp[0].y);
        control->SetParamReal("__savedHandleBottomX", cp[1].x);
        control->SetParamReal("__savedHandleBottomY", cp[1].y);
        QXFC::Math::QXTransformMatrix matrix;
        control->GetObjectMatrix(matrix);
        matrix.SetOffset(data->fPosition.x, data->fPosition.y, 0.0);
        control->SetObjectMatrix(matrix);
    }
}

void CControlArranger::DoRenumber(int32_t firstNumber)
{
    fTraversed.clear();
    fReached.clear();
    const SNode* first = fTraverser.FirstNode();
    if (first == nullptr) return;
    {
        CInvalidationPause off;
        // Numbers follow the walk, each node before its first child, then its right and then its
        // bottom neighbour. Starting from 1, a root with one child and one right neighbour numbers
        // them 1, 2, 3.
        int32_t counter = firstNumber;
        DoTraverseRenumber(first, counter);
        // The controls no relation reaches follow in their old order, so the
        // numbers stay consecutive and no two controls share one.
        for (CDBControl* control : NotTraversed())
        {
            if (CControlData* data = control->GetCommonData())
            {
                data->fID = counter;
                if (counter < INT32_MAX) ++counter;
            }
            fTraversed.push_back(control);
        }
        // The ids are written only after every number has been chosen.
        for (CDBControl* control : fTraversed)
            if (const CControlData* data = control->GetCommonData()) control->SetParamLong("id", data->fID);
    }
    ResetAndRedraw();
}

void CControlArranger::DoTraverseRenumber(const SNode* node, int32_t& counter)
{
    CControlData* data = ArrangerRecord(node);
    // Here the node itself is marked reached, so a node met again through another relation keeps
    // its first number.
    if (data == nullptr || !Reach(node)) return;
    data->fID = counter;
    if (counter < INT32_MAX) ++counter; // numbers stop at the largest rather than wrap
    fTraversed.push_back(node->control.get());
    if (node->firstChild != nullptr) DoTraverseRenumber(node->firstChild, counter);
    if (node->right != nullptr) DoTraverseRenumber(node->right, counter);
    if (node->bottom != nullptr) DoTraverseRenumber(node->bottom, counter);
}

void CControlArranger::ResetAndRedraw()
{
    {
        // One snapshot of the layer serves every regeneration.
        Controls::CLayerSnapshot::Scope scope(fLayer);
        // Every control, the stacked ones included, is regenerated under that one snapshot.
        for (CDBControl* control : fTraversed)
            control->ResetObject();
    }
    // The whole page is redrawn once, after all the regenerations.
    WorldRect page = kEmptyWorldRect;
    HX_GetPageBounds(gCBP, &page);
    HX_RedrawRect(gCBP, &page);
}
} // namespace DialogBuilder::Library
