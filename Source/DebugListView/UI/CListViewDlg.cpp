/*
 * Runs the browser of the drawing's object tree: a root row for the drawing header, the handlers
 * of the show, find, find-selected and filter controls, and the texts shown for a row and in the
 * info field. The handlers share fCurrent (the object the info field and the show button work on),
 * fCriteria (the last search, with its collected matches) and fRoots. Every search walks the
 * host's lists from the header with FindAndSelectItem and then opens the rows down to what it
 * found with ExpandForObject. The filter first collects every match, then rebuilds the tree from
 * the marks left on the search's way.
 */
#include "CListViewDlg.h"

#include "CNodeDataDlg.h"
#include "DebugListView/Data/CUtils.h"
#include "Framework/Base/TXStringOut.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/Objects/QXLayerObj.h"
#include "Framework/Objects/QXObject.h"
#include "Framework/Objects/QXParametricObj.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "HostNodeTypes.h"
#include "WorldGeometry.h"

#include <cinttypes>

namespace DebugListView::UI
{
using Data::CUtils;

namespace
{
uintptr_t Address(TQObjectHandle h)
{
    return reinterpret_cast<uintptr_t>(h);
}

// A tag byte as the row shows it: itself when printable, else a dot.
char Shown(uint32_t tag, int byte)
{
    // Byte 0 is the lowest byte and is shown first: a tag of 0x00000041 shows as "A...".
    const auto c = static_cast<unsigned char>(tag >> (8 * byte));
    return c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '.';
}

TXString ObjectName(TQObjectHandle h)
{
    TXString name;
    TXStringOut out(name);
    QXFC::SDK().GetObjectName(h, out);
    return name;
}

// The class name of the object; a colour palette is named by class 0.
TXString ClassName(short type, int32_t classIndex)
{
    TXString name;
    TXStringOut out(name);
    QXFC::SDK().GetClassNameByIndex(type == kColorPaletteNode ? 0 : classIndex, out);
    return name;
}
} // namespace

CListViewDlg::CListViewDlg() : fList(kListID, fRoots)
{
    SetSavedSettingsTag("Kelmira::CListViewDlg");
    // The header must be known before RebuildTree, which makes the root row of it.
    fHeader = QXFC::SDK().GetDrawingHeader();
    RebuildTree();
}

CListViewDlg::~CListViewDlg() = default;

// The icons are read when the rows are first drawn or clicked: the host reads
// their images from files, and a browser that is only searched needs none.
void CListViewDlg::LoadIcons()
{
    if (fIconsLoaded) return;
    // Set before loading, so a failed load is not tried again on every paint or click.
    fIconsLoaded = true;
    // Without the host's icons the rows are drawn without them, at no indent.
    if (fExpandable.Query(Quadrix::UI::IID_Icon) == 0 &&
        fExpandable->LoadFromResource("Quadrix/KXDebugger/Expandable.png"))
        fExpandable->GetSize(fIconWidth, fIconHeight);
    if (fExpanded.Query(Quadrix::UI::IID_Icon) == 0)
        fExpanded->LoadFromResource("Quadrix/KXDebugger/Expanded.png");
}

bool CListViewDlg::CreateDialogLayout()
{
    return CreateDialogLayoutFromRsrc(kLayoutResource);
}

void CListViewDlg::OnDDXInitialize()
{
    AddDDX_EditText(kInfoID, &fInfo, true);
    AddDDX_Control(&fList);
    AddDDX_CheckButton(kFilterID, &fFilterOn);
}

void CListViewDlg::OnUpdateUI()
{
    QXDialog::OnUpdateUI();
    // The show button works only while there is a current object.
    EnableControl(kShowNodeID, fCurrent != nullptr);
}

// The list is drawn as the dialog opens, so that its rows have their height
// before the first click.
void CListViewDlg::OnSetUpEvent()
{
    QXDialog::OnSetUpEvent();
    fList.Refresh();
}

void CListViewDlg::DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs&)
{
    switch (id)
    {
    case kInfoID: // the field is read only: typing is undone at once
        FillTheItemInfo(fCurrent);
        break;
    case kShowNodeID:
        OnShowNodeButton();
        break;
    case kFindSelectedID:
        OnFindSelectedObjectButton();
        break;
    case kFindID:
        OnFindObjectButton();
        break;
    case kFilterID:
        OnFilterCheck();
        break;
    default:
        break;
    }
}

void CListViewDlg::RebuildTree()
{
    // The selection is dropped before the rows are, so the list control keeps no pointer into
    // destroyed rows.
    fList.SetSelectedRow(nullptr);
    fRoots.clear();
    // Each tree starts its table of entered objects anew, with only the header in it.
    fEntered.Clear();
    fEntered.Insert(fHeader);
    fRoots.emplace_back(*this, 0, true, fHeader);
}

// Resetting an object may replace objects below it: the tree is read anew, and
// the current object stays only while the drawing still holds it, found by
// comparing handles, so no stale one is handed to the host.
void CListViewDlg::RunNodeData(const TXString& helpID)
{
    CNodeDataDlg dialog(fCurrent);
    dialog.RunDialogLayout(helpID);
    if (!dialog.WasReset()) return;
    RebuildTree();
    SFindObjDlgData byHandle;
    byHandle.handle = fCurrent;
    std::vector<TQObjectHandle> path{fHeader};
    // The header is always kept; any other object is searched for by handle from the header. The
    // path found is not used, so the rows stay closed.
    if (fCurrent != fHeader && !FindAndSelectItem(fHeader, byHandle, path, false)) fCurrent = nullptr;
    FillTheItemInfo(fCurrent);
    fList.Refresh();
}

void CListViewDlg::Reveal(CDataItem* row)
{
    if (row != nullptr) fList.SetSelectedRow(row);
}

void CListViewDlg::OnShowNodeButton()
{
    if (fCurrent != nullptr) RunNodeData("ListView_ShowNode");
}

void CListViewDlg::OnFindSelectedObjectButton()
{
    // Cleared first: when nothing is found, the info field is emptied and the show button
    // disabled.
    fCurrent = nullptr;
    SFindObjDlgData selected;
    selected.mode = SFindObjDlgData::kSelectedOnLayer;
    std::vector<TQObjectHandle> path{fHeader};
    if (FindAndSelectItem(fHeader, selected, path, false))
    {
        fCriteria.type = 4;
        // The find dialog is next opened with criteria holding the found object's handle.
        fCriteria.handle = selected.handle;
        fCurrent = selected.handle;
        // The search leaves the path down to the match's parent; ExpandForObject appends the
        // object itself.
        Reveal(ExpandForObject(fCurrent, path));
        fList.Refresh();
    }
    FillTheItemInfo(fCurrent);
}

void CListViewDlg::OnFindObjectButton()
{
    // While the filter is on, the find button runs the filter again rather than a single search.
    if (fFilterOn)
    {
        ApplyFilter();
        return;
    }
    CFindObjDlg find(fCriteria);
    // Any answer other than 1 leaves the criteria, the current object and the tree as they were.
    if (find.RunDialogLayout("ListViewFindObject") != 1) return;
    find.GetData(fCriteria);
    fCurrent = nullptr;
    // Paths always start at the header, the top of the walk.
    std::vector<TQObjectHandle> path{fHeader};
    if (FindAndSelectItem(fHeader, fCriteria, path, false))
    {
        fCurrent = fCriteria.handle;
        Reveal(ExpandForObject(fCurrent, path));
        fList.Refresh();
    }
    FillTheItemInfo(fCurrent);
}

void CListViewDlg::OnFilterCheck()
{
    if (!fFilterOn)
    {
        // Unchecking gives back the whole tree, every list closed.
        RebuildTree();
        fList.Refresh();
        return;
    }
    ApplyFilter();
}

void CListViewDlg::ApplyFilter()
{
    CFindObjDlg find(fCriteria);
    if (find.RunDialogLayout("ListViewFindObject") != 1)
    {
        // The filter is cancelled: the tree is kept as it was and only redrawn.
        fList.Refresh();
        return;
    }
    find.GetData(fCriteria);
    fCurrent = nullptr;
    // Matches and marks of an earlier filter are dropped, else they would stay in the filtered
    // tree.
    fCriteria.ClearMatches();
    std::vector<TQObjectHandle> path{fHeader};
    // Collecting every match always answers false, so the answer is not read.
    FindAndSelectItem(fHeader, fCriteria, path, true);
    BuildFilteredTree(fCriteria);
    if (!fCriteria.matches.empty())
    {
        // The last match in tree order becomes the current object.
        fCurrent = fCriteria.matches.back();
        FillTheItemInfo(fCurrent);
        std::vector<TQObjectHandle> way = fCriteria.PathTo(fCurrent);
        // PathTo ends with the match itself, which ExpandForObject appends again: {header, A, M}
        // becomes {header, A}, and M is put back there.
        way.pop_back();
        Reveal(ExpandForObject(fCurrent, std::move(way)));
    }
    fList.Refresh();
}

// Only the rows of marked objects are opened, each list of one read once, and
// a row is kept when the search reached its object from the row's parent: the
// tree is as large as the marked part of the drawing, however many matches
// share a way.
void CListViewDlg::BuildFilteredTree(const SFindObjDlgData& found)
{
    RebuildTree();
    CDataItem& root = fRoots.front();
    const Data::CHandleTable<TQObjectHandle>& marks = found.marks;
    // With no match the marks are empty: the root is not kept, nothing is walked, and only the
    // header row remains.
    if (marks.Contains(fHeader)) root.fKept = true;
    std::vector<CDataItem*> pending;
    if (root.fKept) pending.push_back(&root);
    while (!pending.empty())
    {
        CDataItem& row = *pending.back();
        pending.pop_back();
        for (CDataItem& list : row.fChildren)
        {
            // Counting builds the list row's object rows when they are not built yet.
            list.GetChildCount();
            for (CDataItem& child : list.fChildren)
            {
                const TQObjectHandle* above = marks.Find(child.fHandle);
                // An object met in several lists stays only under the parent its mark records.
                if (above == nullptr || *above != row.fHandle) continue;
                // The list row between the two objects is kept as well, so the way down passes
                // through "AUX->" or "FIRST->".
                child.fKept = list.fKept = true;
                pending.push_back(&child);
            }
        }
    }
    root.ApplyChildrenFilter();
    // Every row left is shown, so each match is visible without opening a list.
    root.shown = true;
    for (CDataItem* row : root.RowsBelow())
        row->shown = true;
}

namespace
{
// The object and its parents up to the top, the top first.
std::vector<TQObjectHandle> PathUpTo(TQObjectHandle object)
{
    std::vector<TQObjectHandle> path;
    for (TQObjectHandle h = object; h != nullptr; h = QXFC::SDK().ParentObject(h))
        path.push_back(h);
    // Collected from the object upwards, then reversed: C under B under A gives {A, B, C}.
    return {path.rbegin(), path.rend()};
}
} // namespace

CListViewDlg::CDataItem* CListViewDlg::ExpandForObject(TQObjectHandle object,
                                                       std::vector<TQObjectHandle> path)
{
    // A given path ends at the object's parent, so only then is the object appended.
    if (path.empty())
        path = PathUpTo(object);
    else
        path.push_back(object);
    for (CDataItem& root : fRoots)
    {
        CDataItem* found = nullptr;
        if (root.ExpandForObject(0, path, found))
        {
            // The root row is shown so that the opened rows below it can be seen.
            root.shown = true;
            return found;
        }
        // The walk matched no row, yet the root itself is the object sought.
        if (found == nullptr && root.GetHandle() == object) return &root;
        // A partial walk still answers the deepest row it reached.
        if (found != nullptr) return found;
    }
    return nullptr;
}

bool CListViewDlg::FindAndSelectItem(TQObjectHandle parent, SFindObjDlgData& criteria,
                                     std::vector<TQObjectHandle>& path, bool collectAll)
{
    // No parent: nothing to search and no match.
    if (parent == nullptr) return false;
    Quadrix::ISDK& sdk = QXFC::SDK();
    // Names are compared without regard to case; the find-selected mode needs the object selected
    // and lying on a layer.
    const auto matches = [&](TQObjectHandle o)
    {
        switch (criteria.mode)
        {
        case SFindObjDlgData::kByType:
            return sdk.GetObjectType(o) == criteria.type;
        case SFindObjDlgData::kByName:
        {
            TXString name;
            TXStringOut out(name);
            sdk.GetObjectName(o, out);
            return name.CompareNoCase(criteria.name) == 0;
        }
        case SFindObjDlgData::kByNumber:
            return sdk.GetObjectNameNumber(o) == criteria.number;
        case SFindObjDlgData::kByHandle:
            return o == criteria.handle;
        default:
        {
            const QXFC::QXObjects::QXObject object(o);
            return object.IsSelected() && QXFC::QXObjects::QXLayerObj::IsLayerObject(object.GetParentLayer());
        }
        }
    };
    // The walk keeps its own stack, one entry per list it is in: a drawing
    // may be nested deeper than the program's stack allows.
    struct SList
    {
        TQObjectHandle owner;
        TQObjectHandle at; // the object last visited; null before the first
        bool auxiliary;
        Data::CListLoopGuard loop;
    };
    Data::CHandleTable<> met;
    // The way already taken and the start are marked as met, so the walk never tests them or
    // enters them again.
    for (TQObjectHandle h : path)
        met.Insert(h);
    met.Insert(parent);
    // The bottom entry is the start: its auxiliary list is walked first, then its member list.
    std::vector<SList> lists{{parent, nullptr, true, {}}};
    while (!lists.empty())
    {
        SList& list = lists.back();
        // Null `at` starts the current list at its first object; otherwise the walk goes on after
        // the last one visited.
        TQObjectHandle o = list.at != nullptr ? sdk.NextObject(list.at)
                           : list.auxiliary   ? sdk.FirstAuxObject(list.owner)
                                              : sdk.FirstMemberObj(list.owner);
        // An object the list has already given ends that list, so a list that loops back into
        // itself ends.
        if (o != nullptr && list.loop.Repeats(o)) o = nullptr;
        if (o == nullptr)
        {
            if (list.auxiliary)
                list = {list.owner, nullptr, false, {}};
            else
            {
                lists.pop_back();
                // The start's own entry added nothing to the path, so only the entries above it
                // remove their owner from it.
                if (!lists.empty()) path.pop_back();
            }
            continue;
        }
        // Advanced before the met check, so an object met earlier is skipped and the list still
        // goes on past it.
        list.at = o;
        if (!met.Insert(o)) continue;
        if (matches(o))
        {
            // Also set when collecting, so afterwards the handle holds the last match.
            criteria.handle = o;
            // The match is not yet on the path, so the path ends at its parent.
            if (!collectAll) return true;
            criteria.AddMatch(o, path);
        }
        // The walk enters every object, matched or not, so matches lying below a match are found
        // too.
        path.push_back(o);
        lists.push_back({o, nullptr, true, {}});
    }
    return false;
}

TXString CListViewDlg::GetObjectTreeInfo(TQObjectHandle h) const
{
    TXString text;
    if (h == fHeader)
    {
        // The header row shows only its label and address.
        text.Format("Drawing Header (%" PRIXPTR ")", Address(h));
        return text;
    }
    // No object: an empty text.
    if (h == nullptr) return text;

    Quadrix::ISDK& sdk = QXFC::SDK();
    const short type = sdk.GetObjectType(h);
    TXString extra;
    switch (type)
    {
    case kUserDataNode:
    {
        const uint32_t tag = sdk.GetDataTag(h);
        extra.Format(" [%c%c%c%c]", Shown(tag, 0), Shown(tag, 1), Shown(tag, 2), Shown(tag, 3));
        break;
    }
    case kParametricNode:
        extra.Format(" [%s]", QXFC::QXObjects::QXParametricObj(h).GetParametricName().GetCharPtr());
        break;
    case kFormatNode:
        extra.Format(" [%s]", QXFC::QXObjects::QXRecordFormatObj(h).GetFormatName().GetCharPtr());
        break;
    case kRecordNode:
        extra.Format(" [%s]", QXFC::QXObjects::QXRecordObj(h).GetRecordName().GetCharPtr());
        break;
    default:
        break;
    }
    const int32_t classIndex = sdk.GetObjectClassIndex(h);
    const bool selected = sdk.IsObjectSelected(h);
    // Upper case when the state is true: locked, hidden and selected gives "LvS".
    const char flags[] = {sdk.IsObjectLocked(h) ? 'L' : 'l', sdk.IsObjectVisible(h) ? 'V' : 'v',
                          selected ? 'S' : 's', '\0'};
    text.Format("%s(%d)%s Class: %s(%d) SysName: %s(%d) [%s] (%" PRIXPTR ")%s",
                CUtils::Instance().GetTDType(type).GetCharPtr(), type, extra.GetCharPtr(),
                ClassName(type, classIndex).GetCharPtr(), classIndex, ObjectName(h).GetCharPtr(),
                sdk.GetObjectNameNumber(h), flags, Address(h), selected ? "(selected)" : "");
    return text;
}

void CListViewDlg::FillTheItemInfo(TQObjectHandle h)
{
    // Cleared first, so for no object or for the header the field ends up empty.
    fInfo.Clear();
    if (h != nullptr && h != fHeader)
    {
        Quadrix::ISDK& sdk = QXFC::SDK();
        const short type = sdk.GetObjectType(h);
        int32_t size = 0;
        sdk.GetHandleSize(h, size);
        const int32_t classIndex = sdk.GetObjectClassIndex(h);
        uint16_t fillFore = 0, fillBack = 0, penFore = 0, penBack = 0;
        sdk.GetObjectColors(h, fillFore, fillBack, penFore, penBack);
        TXString tags;
        if (sdk.IsObjectLocked(h)) tags << "locked,";
        if (sdk.IsObjectVisible(h)) tags << "vis,";
        if (sdk.IsObjectSelected(h)) tags << "sel,";

        TXString piece;
        piece.Format("%s(%d)", CUtils::Instance().GetTDType(type).GetCharPtr(), type);
        fInfo << piece;
        piece.Format("\nAddress: 0x%" PRIXPTR " Handle Size: %d bytes", Address(h), size);
        fInfo << piece;
        piece.Format("\nTagSel: %s", tags.GetCharPtr());
        fInfo << piece;
        piece.Format("\nClass: %s(%d) SysName: %s(%d)", ClassName(type, classIndex).GetCharPtr(), classIndex,
                     ObjectName(h).GetCharPtr(), sdk.GetObjectNameNumber(h));
        fInfo << piece;
        piece.Format(
            "\nLine Style: %d Pen: %d Fill: %dColor: (fillFore: %d, fillBack: %d, penFore: %d, penBack: %d)",
            sdk.GetObjectLineStyle(h), sdk.GetObjectPen(h), sdk.GetObjectFill(h), fillFore, fillBack, penFore,
            penBack);
        fInfo << piece;

        // Preset inverted: an object the host leaves without bounds keeps it.
        const WorldRect preset{-kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord, kMaxOutOfRangeWorldCoord,
                               -kMaxOutOfRangeWorldCoord};
        WorldRect box = preset;
        sdk.GetObjectBox(h, box);
        const bool untouched = box.top == preset.top && box.left == preset.left &&
                               box.bottom == preset.bottom && box.right == preset.right;
        // A box whose bottom lies above its top, or whose left lies right of its right, counts as
        // empty; top 10, bottom 0, left 0, right 5 prints as L: 0.00, T: 10.00, R: 5.00, B: 0.00.
        if (box.bottom > box.top || box.left > box.right || untouched)
            piece = "\nBox: <empty>";
        else if (box.top == box.bottom && box.left == box.right)
            piece.Format("\nBox: (point x: %.2f, y: %.2f)", box.left, box.top);
        else
            piece.Format("\nBox: (L: %.2f, T: %.2f, R: %.2f, B: %.2f)", box.left, box.top, box.right,
                         box.bottom);
        fInfo << piece;

        int32_t planarRef = 0;
        sdk.GetPlanarRefID(h, planarRef);
        // Printed in hexadecimal, zero-padded to at least four digits.
        piece.Format("\nPlanarRefID: 0x%.4X", static_cast<unsigned>(planarRef));
        fInfo << piece;
    }
    UpdateData(true);
}
} // namespace DebugListView::UI
