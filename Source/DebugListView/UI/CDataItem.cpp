// The rows of the object tree browser.
#include "CListViewDlg.h"

#include "Framework/HostAccess/SDKAccess.h"

namespace DebugListView::UI
{
using QXFC::QXUI::QXCustomCtrl;
using QXFC::QXUI::QXCustomCtrlDC;
using QXFC::QXUI::SCustomCtrlMouseEvent;

std::pmr::memory_resource* CListViewDlg::CDataItem::RowMemory()
{
    // Blocks up to a list of some thousand rows are pooled; larger lists are
    // rare. A browser's rows are made and dropped on the thread that runs it.
    static thread_local std::pmr::unsynchronized_pool_resource pool{std::pmr::pool_options{0, 1 << 20}};
    return &pool;
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg& owner, int32_t depth, bool shownNow, TQObjectHandle h)
    : fOwner(&owner), fHandle(h), fChildren(RowMemory()), fDepth(depth), fKind(kObjectRow), fStale(false),
      shown(shownNow)
{
    Quadrix::ISDK& sdk = QXFC::SDK();
    const bool hasAux = sdk.FirstAuxObject(h) != nullptr;
    const bool hasMembers = sdk.FirstMemberObj(h) != nullptr;
    fChildren.reserve(static_cast<std::size_t>(hasAux) + static_cast<std::size_t>(hasMembers));
    if (hasAux) fChildren.emplace_back(owner, depth + 1, true, h, true);
    if (hasMembers) fChildren.emplace_back(owner, depth + 1, true, h, false);
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg& owner, int32_t depth, bool shownNow, TQObjectHandle h,
                                   bool auxiliary)
    : fOwner(&owner), fHandle(h), fChildren(RowMemory()), fDepth(depth),
      fKind(auxiliary ? kAuxListRow : kMemberListRow), fStale(true), shown(shownNow)
{
}

CListViewDlg::CDataItem::CDataItem(const CDataItem& other)
    : fOwner(other.fOwner), fHandle(other.fHandle), fChildren(other.fChildren, RowMemory()),
      fExtras(other.fExtras ? std::make_unique<SExtras>(*other.fExtras) : nullptr), fDepth(other.fDepth),
      fKind(other.fKind), fStale(other.fStale), fKept(other.fKept), shown(other.shown)
{
}

CListViewDlg::CDataItem& CListViewDlg::CDataItem::operator=(const CDataItem& other)
{
    if (this != &other)
    {
        CDataItem copy(other); // `other` may lie below this row
        *this = std::move(copy);
    }
    return *this;
}

CListViewDlg::CDataItem::~CDataItem() = default;

CListViewDlg::CDataItem::SExtras& CListViewDlg::CDataItem::Extras() const
{
    if (!fExtras) fExtras = std::make_unique<SExtras>();
    return *fExtras;
}

void CListViewDlg::CDataItem::SetHandle(TQObjectHandle h)
{
    GetText();
    fHandle = h;
}

const TXString& CListViewDlg::CDataItem::GetText() const
{
    static const TXString kAux("AUX->");
    static const TXString kMembers("FIRST->");
    if (fKind == kAuxListRow) return kAux;
    if (fKind == kMemberListRow) return kMembers;
    SExtras& extras = Extras();
    if (!extras.text) extras.text = fOwner->GetObjectTreeInfo(fHandle);
    return *extras.text;
}

uint32_t CListViewDlg::CDataItem::GetChildCount()
{
    if (fStale)
    {
        fStale = false;
        fChildren.clear();
        if (fExtras) fExtras->index.clear();
        // The list first, so that the rows, which are large, are made in place once.
        Quadrix::ISDK& sdk = QXFC::SDK();
        std::pmr::vector<TQObjectHandle> objects(RowMemory());
        for (TQObjectHandle object = fKind == kAuxListRow ? sdk.FirstAuxObject(fHandle)
                                                          : sdk.FirstMemberObj(fHandle);
             object != nullptr; object = sdk.NextObject(object))
            objects.push_back(object);
        fChildren.reserve(objects.size());
        for (TQObjectHandle object : objects)
            fChildren.emplace_back(*fOwner, fDepth + 1, false, object);
    }
    return static_cast<uint32_t>(fChildren.size());
}

long CListViewDlg::CDataItem::OnPaint(QXCustomCtrl&, QXCustomCtrlDC& dc, const ViewPt& point)
{
    const short rowHeight = fOwner->fList.GetRowHeight();
    const long iconWidth = fOwner->fIconWidth;
    const int16_t baseline = static_cast<int16_t>(point.v - 3);
    const int16_t top = static_cast<int16_t>(point.v - rowHeight);
    const long x = point.h + 2 + fDepth * iconWidth;
    if (GetChildCount() > 0)
    {
        Quadrix::UI::IIcon* icon =
            fChildren.front().shown ? fOwner->fExpanded.Get() : fOwner->fExpandable.Get();
        dc.DrawIcon(ViewPt{top, static_cast<int16_t>(x)}, icon);
    }
    const long x1 = x + iconWidth + 1;
    const TXString& text = GetText();
    const long textWidth = dc.GetStringWidth(text);
    const QXFC::QXUI::QXCustomCtrlPen before = dc.GetSelectedPen();
    if (fKind == kObjectRow && fHandle == fOwner->fCurrent)
    {
        dc.SelectBrush(fOwner->fSelectionBrush);
        dc.FillRect(ViewRect{top, static_cast<int16_t>(x1), static_cast<int16_t>(point.v + 1),
                             static_cast<int16_t>(x1 + textWidth + 4)});
        dc.SelectPen(fOwner->fSelectionPen);
    }
    dc.DrawString(ViewPt{baseline, static_cast<int16_t>(x1 + 1)}, text);
    dc.SelectPen(before);
    return x1 + textWidth;
}

void CListViewDlg::CDataItem::OnMouseClick(QXCustomCtrl& control, const SCustomCtrlMouseEvent& event,
                                           bool doubleClick)
{
    // A list row opens or closes wherever it is clicked; an object row only at its icon.
    bool onIcon = fKind != kObjectRow;
    if (!onIcon)
    {
        const auto limit = static_cast<int16_t>(fOwner->fIconWidth * (fDepth + 1) + 2);
        int scrollX = 0, scrollY = 0;
        control.GetScrollArea(scrollX, scrollY);
        onIcon = limit >= 0 && scrollX < limit && event.x < limit - scrollX;
    }
    CListViewDlg& owner = *fOwner; // the node data dialog may rebuild the rows, this one among them
    if (onIcon)
        MakeChildrenVisible(event.shift); // with the shift key: the whole subtree
    else
    {
        owner.fCurrent = fHandle;
        owner.FillTheItemInfo(fHandle);
        owner.OnUpdateUI(); // the show-node button follows the current object
        if (doubleClick && owner.fCurrent != nullptr) owner.RunNodeData("ListView_DataItemType");
    }
    control.Refresh();
}

void CListViewDlg::CDataItem::MakeChildrenVisible(bool deep, std::optional<bool> value)
{
    for (CDataItem& child : fChildren)
    {
        child.shown = value.has_value() ? *value : !child.shown;
        if (deep) child.MakeChildrenVisible(true, child.shown);
    }
}

void CListViewDlg::CDataItem::ShowAllChildren()
{
    for (CDataItem& child : fChildren)
        child.shown = true;
}

CListViewDlg::CDataItem* CListViewDlg::CDataItem::ChildFor(TQObjectHandle h)
{
    GetChildCount();
    if (fChildren.empty()) return nullptr;
    std::unordered_map<TQObjectHandle, uint32_t>& index = Extras().index;
    if (index.size() != fChildren.size())
    {
        index.clear();
        index.reserve(fChildren.size());
        for (uint32_t i = 0; i < fChildren.size(); ++i)
            index.emplace(fChildren[i].fHandle, i);
    }
    const auto found = index.find(h);
    return found != index.end() ? &fChildren[found->second] : nullptr;
}

bool CListViewDlg::CDataItem::ExpandForObject(std::size_t index, const std::vector<TQObjectHandle>& path,
                                              CDataItem*& found)
{
    if (index >= path.size()) return false;
    if (fHandle != path[index])
    {
        if (fKind == kObjectRow) return false;
        // Of a list's objects only the one on the path can match.
        CDataItem* child = ChildFor(path[index]);
        if (child == nullptr || !child->ExpandForObject(index, path, found)) return false;
        ShowAllChildren();
        return true;
    }
    found = this;
    if (index + 1 < path.size() && GetChildCount() > 0)
    {
        for (CDataItem& child : fChildren)
            if (child.ExpandForObject(index + 1, path, found))
            {
                ShowAllChildren();
                return true;
            }
        return false;
    }
    ShowAllChildren();
    return true;
}

bool CListViewDlg::CDataItem::ExpandForSelectedObject(std::size_t index,
                                                      const std::vector<TQObjectHandle>& path,
                                                      CDataItem*& found)
{
    if (index >= path.size()) return false;
    bool success = false;
    if (fHandle != path[index])
    {
        if (fKind == kObjectRow) return false;
        CDataItem* child = ChildFor(path[index]);
        if (child != nullptr && child->ExpandForSelectedObject(index, path, found))
        {
            child->fKept = true;
            success = true;
        }
    }
    else
    {
        found = this;
        const bool last = index + 1 == path.size();
        if (!last && GetChildCount() == 0) return false;
        success = last;
        // Every child is walked, the last first: each one on the way is kept.
        for (std::size_t i = fChildren.size(); !last && i-- > 0;)
            if (fChildren[i].ExpandForSelectedObject(index + 1, path, found))
            {
                fChildren[i].fKept = true;
                success = true;
            }
    }
    if (success) ShowAllChildren();
    return success;
}

void CListViewDlg::CDataItem::ApplyChildrenFilter()
{
    for (CDataItem& child : fChildren)
        child.ApplyChildrenFilter();
    std::erase_if(fChildren, [](const CDataItem& child) { return !child.fKept; });
    if (fExtras) fExtras->index.clear();
}

void CListViewDlg::CDataItem::RemoveChildrenFilter()
{
    for (CDataItem& child : fChildren)
    {
        child.fKept = false;
        child.RemoveChildrenFilter();
    }
}
} // namespace DebugListView::UI
