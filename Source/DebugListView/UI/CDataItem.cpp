// The rows of the object tree browser.
#include "CListViewDlg.h"

#include "Framework/HostAccess/SDKAccess.h"

#include <new>
#include <stdexcept>

namespace DebugListView::UI
{
using QXFC::QXUI::QXCustomCtrl;
using QXFC::QXUI::QXCustomCtrlDC;
using QXFC::QXUI::SCustomCtrlMouseEvent;

std::pmr::memory_resource* CListViewDlg::CDataItem::RowMemory()
{
    // Blocks up to a list of some thousand rows, and the table of the objects a
    // tree has entered, are pooled; larger lists are rare. A browser's rows are
    // made and dropped on the thread that runs it.
    static thread_local std::pmr::unsynchronized_pool_resource pool{std::pmr::pool_options{0, 1 << 23}};
    return &pool;
}

void CListViewDlg::CDataItem::CRowList::reserve(std::size_t n)
{
    if (n <= fCapacity) return;
    if (n > UINT32_MAX) throw std::length_error("too many rows in one list");
    auto* rows = static_cast<CDataItem*>(RowMemory()->allocate(n * sizeof(CDataItem), alignof(CDataItem)));
    for (uint32_t i = 0; i < fSize; ++i)
    {
        new (rows + i) CDataItem(std::move(fRows[i]));
        fRows[i].~CDataItem();
    }
    if (fRows != nullptr) RowMemory()->deallocate(fRows, fCapacity * sizeof(CDataItem), alignof(CDataItem));
    fRows = rows;
    fCapacity = static_cast<uint32_t>(n);
}

void CListViewDlg::CDataItem::CRowList::Shrink(uint32_t size)
{
    while (fSize > size)
        fRows[--fSize].~CDataItem();
}

void CListViewDlg::CDataItem::CRowList::clear()
{
    Shrink(0);
}

void CListViewDlg::CDataItem::CRowList::Release()
{
    if (fRows == nullptr) return;
    Shrink(0);
    RowMemory()->deallocate(fRows, fCapacity * sizeof(CDataItem), alignof(CDataItem));
    fRows = nullptr;
    fCapacity = 0;
}

CListViewDlg::CDataItem::SLists CListViewDlg::CDataItem::ListsOf(Quadrix::ISDK& sdk, TQObjectHandle h)
{
    return {sdk.FirstAuxObject(h) != nullptr, sdk.FirstMemberObj(h) != nullptr};
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg& owner, int32_t depth, bool shownNow, TQObjectHandle h)
    : CDataItem(owner, depth, shownNow, h, ListsOf(QXFC::SDK(), h))
{
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg& owner, int32_t depth, bool shownNow, TQObjectHandle h,
                                   SLists lists)
    : fOwner(&owner), fHandle(h), fDepth(depth), fKind(kObjectRow), fStale(false), shown(shownNow)
{
    fChildren.reserve(static_cast<std::size_t>(lists.auxiliary) + static_cast<std::size_t>(lists.members));
    if (lists.auxiliary) fChildren.emplace_back(owner, depth + 1, true, h, true);
    if (lists.members) fChildren.emplace_back(owner, depth + 1, true, h, false);
}

CListViewDlg::CDataItem::CDataItem(CListViewDlg& owner, int32_t depth, bool shownNow, TQObjectHandle h,
                                   bool auxiliary)
    : fOwner(&owner), fHandle(h), fDepth(depth), fKind(auxiliary ? kAuxListRow : kMemberListRow),
      fStale(true), shown(shownNow)
{
}

CListViewDlg::CDataItem::CDataItem(const CDataItem& other, SFieldsOnly)
    : fOwner(other.fOwner), fHandle(other.fHandle),
      fExtras(other.fExtras ? std::make_unique<SExtras>(*other.fExtras) : nullptr), fDepth(other.fDepth),
      fKind(other.fKind), fStale(other.fStale), fKept(other.fKept), shown(other.shown)
{
}

// Copied level by level: a deep tree would overflow the stack with nested copies.
CListViewDlg::CDataItem::CDataItem(const CDataItem& other) : CDataItem(other, SFieldsOnly{})
{
    std::vector<std::pair<CDataItem*, const CDataItem*>> pending{{this, &other}};
    while (!pending.empty())
    {
        const auto [to, from] = pending.back();
        pending.pop_back();
        // Reserved first: the copies stay where they are while their own children are added.
        to->fChildren.reserve(from->fChildren.size());
        for (const CDataItem& child : from->fChildren)
        {
            to->fChildren.emplace_back(child, SFieldsOnly{});
            if (!child.fChildren.empty()) pending.emplace_back(&to->fChildren.back(), &child);
        }
    }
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

// Taken apart one level at a time: a deep tree would overflow the stack with
// nested destructors. Each list of rows is let go once none of its rows has
// children left.
CListViewDlg::CDataItem::~CDataItem()
{
    if (fChildren.empty()) return;
    std::vector<CRowList> lists;
    lists.push_back(std::move(fChildren));
    while (!lists.empty())
    {
        CRowList list = std::move(lists.back());
        lists.pop_back();
        for (CDataItem& row : list)
            if (!row.fChildren.empty()) lists.push_back(std::move(row.fChildren));
    }
}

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

void CListViewDlg::CDataItem::BuildChildren()
{
    fStale = false;
    fChildren.clear();
    if (fExtras) fExtras->index.clear();
    // The list first, so that the rows, which are large, are made in place
    // once. Each object is asked for its lists as the walk reaches it,
    // while the host has it at hand. Only an object with a list is entered
    // in the tree's table: one without shows the same row however often it
    // is met, and most objects have none.
    Quadrix::ISDK& sdk = QXFC::SDK();
    struct SListed
    {
        TQObjectHandle object;
        SLists lists;
    };
    // Kept from list to list, so that a long list does not grow it anew
    // each time; a list's build calls nothing that builds another.
    static thread_local std::vector<SListed> objects;
    objects.clear();
    Data::CListLoopGuard loop;
    bool looped = false;
    for (TQObjectHandle object = fKind == kAuxListRow ? sdk.FirstAuxObject(fHandle)
                                                      : sdk.FirstMemberObj(fHandle);
         object != nullptr; object = sdk.NextObject(object))
    {
        if ((looped = loop.Repeats(object))) break;
        SLists lists = ListsOf(sdk, object);
        if ((lists.auxiliary || lists.members) && !fOwner->fEntered.Insert(object)) lists = {};
        objects.push_back({object, lists});
    }
    // A list that comes back to itself shows each of its objects once (the
    // first time met is the one entered).
    if (looped)
    {
        Data::CHandleTable<> listed;
        std::erase_if(objects, [&listed](const SListed& o) { return !listed.Insert(o.object); });
    }
    fChildren.reserve(objects.size());
    for (const SListed& o : objects)
        fChildren.emplace_back(*fOwner, fDepth + 1, false, o.object, o.lists);
}

long CListViewDlg::CDataItem::OnPaint(QXCustomCtrl&, QXCustomCtrlDC& dc, const ViewPt& point)
{
    const short rowHeight = fOwner->fList.GetRowHeight();
    const long iconWidth = fOwner->GetIconWidth();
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
        const auto limit = static_cast<int16_t>(fOwner->GetIconWidth() * (fDepth + 1) + 2);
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
    std::vector<std::pair<CDataItem*, std::optional<bool>>> pending{{this, value}};
    while (!pending.empty())
    {
        const auto [row, given] = pending.back();
        pending.pop_back();
        for (CDataItem& child : row->fChildren)
        {
            child.shown = given.has_value() ? *given : !child.shown;
            if (deep && !child.fChildren.empty()) pending.emplace_back(&child, child.shown);
        }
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

// The walk down the path, kept on a stack of its own rather than the
// program's: a path is as long as the drawing is deep. Each step is a row and
// the path index it is matched against; a row matched against its own handle
// tries its children in order, a list row only its child on the path. A step
// that succeeds shows its row's children.
bool CListViewDlg::CDataItem::ExpandForObject(std::size_t index, const std::vector<TQObjectHandle>& path,
                                              CDataItem*& found)
{
    struct SStep
    {
        CDataItem* row;
        std::size_t index;
        uint32_t nextChild; // the child to try next, for a row matched against its handle
    };
    std::vector<SStep> steps{{this, index, 0}};
    bool result = false; // of the step last finished
    bool returning = false;
    while (!steps.empty())
    {
        SStep& step = steps.back();
        CDataItem& row = *step.row;
        if (!returning)
        {
            if (step.index >= path.size())
                result = false;
            else if (row.fHandle != path[step.index])
            {
                // Of a list's objects only the one on the path can match.
                CDataItem* child = row.fKind == kObjectRow ? nullptr : row.ChildFor(path[step.index]);
                if (child != nullptr)
                {
                    step.nextChild = UINT32_MAX; // through the list: no further child to try
                    steps.push_back({child, step.index, 0});
                    continue;
                }
                result = false;
            }
            else
            {
                found = &row;
                if (step.index + 1 < path.size() && row.GetChildCount() > 0)
                {
                    step.nextChild = 1;
                    steps.push_back({&row.fChildren[0], step.index + 1, 0});
                    continue;
                }
                row.ShowAllChildren();
                result = true;
            }
            steps.pop_back();
            returning = true;
            continue;
        }
        // A child's step has finished with `result`.
        if (result)
            row.ShowAllChildren();
        else if (step.nextChild < row.fChildren.size())
        {
            const std::size_t childIndex = step.index + 1;
            CDataItem* next = &row.fChildren[step.nextChild++];
            steps.push_back({next, childIndex, 0});
            returning = false;
            continue;
        }
        steps.pop_back();
    }
    return result;
}

std::vector<CListViewDlg::CDataItem*> CListViewDlg::CDataItem::RowsBelow()
{
    std::vector<CDataItem*> rows;
    std::vector<CDataItem*> pending{this};
    while (!pending.empty())
    {
        CDataItem* row = pending.back();
        pending.pop_back();
        for (CDataItem& child : row->fChildren)
        {
            rows.push_back(&child);
            pending.push_back(&child);
        }
    }
    return rows;
}

// Each row is pruned before its parent: a parent's pruning moves the rows it
// keeps, but not the rows below them, which live in their own lists.
void CListViewDlg::CDataItem::ApplyChildrenFilter()
{
    std::vector<CDataItem*> rows = RowsBelow();
    rows.insert(rows.begin(), this);
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
    {
        if ((*row)->fChildren.empty()) continue;
        (*row)->fChildren.erase_if([](const CDataItem& child) { return !child.fKept; });
        if ((*row)->fExtras) (*row)->fExtras->index.clear();
    }
}

void CListViewDlg::CDataItem::RemoveChildrenFilter()
{
    for (CDataItem* row : RowsBelow())
        row->fKept = false;
}
} // namespace DebugListView::UI
