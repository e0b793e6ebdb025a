// The browser of the open drawing's object tree: an owner-drawn tree of rows,
// one per object and one per object list ("AUX->", "FIRST->"), built lazily
// from the host's lists, with the texts it shows about an object.
#pragma once

#include "CFindObjDlg.h"
#include "DebugListView/Data/CHandleTable.h"
#include "Framework/Base/QXCOMPtr.h"
#include "Framework/Base/TXString.h"
#include "Framework/UI/QXDialog.h"
#include "Framework/UI/QXListCustomCtrl.h"
#include "QXTypes.h"
#include "Quadrix/UIInterfaces.h"

#include <cstdint>
#include <memory>
#include <memory_resource>
#include <new>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quadrix
{
class ISDK;
}

namespace DebugListView::UI
{
class CListViewDlg : public QXFC::QXUI::QXDialog
{
public:
    // One row of the tree: an object, or one of the two lists below an object.
    class CDataItem
    {
        // Tag of the row's own copy of its fields.
        struct SFieldsOnly
        {
        };
        // Which of an object's two lists hold an object.
        struct SLists
        {
            bool auxiliary = false;
            bool members = false;
        };

    public:
        enum EKind : uint32_t
        {
            kObjectRow = 0,
            kMemberListRow = 1, // "FIRST->"
            kAuxListRow = 2,    // "AUX->"
        };

        // An object row, with its list rows (each only when its list has an object).
        CDataItem(CListViewDlg& owner, int32_t depth, bool shown, TQObjectHandle h);
        // A list row of the object `h`; its object rows are built when first counted.
        CDataItem(CListViewDlg& owner, int32_t depth, bool shown, TQObjectHandle h, bool auxiliary);
        // Copies are deep and refer to the same owner.
        CDataItem(const CDataItem& other);
        CDataItem& operator=(const CDataItem& other);
        CDataItem(CDataItem&& other) noexcept = default;
        // An object row with the list rows of `lists`. An object the tree has
        // already entered elsewhere is shown without its lists, so that a
        // drawing whose lists lead back into themselves gives a finite tree.
        CDataItem(CListViewDlg& owner, int32_t depth, bool shown, TQObjectHandle h, SLists lists);
        // A copy of the row's own fields, without its children.
        CDataItem(const CDataItem& other, SFieldsOnly);
        CDataItem& operator=(CDataItem&& other) noexcept = default;
        ~CDataItem();

        // Builds a list row's children on first use. Inline: a walk over the
        // tree asks every row, and nearly every row is built.
        uint32_t GetChildCount()
        {
            if (fStale) BuildChildren();
            return static_cast<uint32_t>(fChildren.size());
        }
        // `index` below GetChildCount().
        CDataItem& GetChildAt(uint32_t index) { return fChildren[index]; }

        TQObjectHandle GetHandle() const { return fHandle; }
        // The row's text stays the one of the object it was made for.
        void SetHandle(TQObjectHandle h);
        bool IsVisible() const { return shown; }
        void SetVisible(bool visible) { shown = visible; }
        bool GetFiltered() const { return fKept; }
        void SetFiltered(bool kept) { fKept = kept; }
        // An object row's text is read from the host when first asked for, as
        // the row is first drawn.
        const TXString& GetText() const;
        uint32_t GetKind() const { return fKind; }
        int32_t GetDepth() const { return fDepth; }
        bool IsStale() const { return fStale; }

        // The row operations of the list control: paints the row with its
        // baseline point's line bottom at `point` and answers the right end of
        // what it drew; a click toggles a list row, or an object row at its
        // icon, else makes the row's object current.
        long OnPaint(QXFC::QXUI::QXCustomCtrl& control, QXFC::QXUI::QXCustomCtrlDC& dc, const ViewPt& point);
        void OnMouseClick(QXFC::QXUI::QXCustomCtrl& control, const QXFC::QXUI::SCustomCtrlMouseEvent& event,
                          bool doubleClick);

        // Shows or hides the children already built: each takes `value` when
        // given, else the opposite of its own state; `deep` does the same below
        // each child with the child's new state.
        void MakeChildrenVisible(bool deep, std::optional<bool> value = {});
        // Walks the rows towards path[index] and on (handles from the header
        // down), opening the rows on the way; `found` is the last row matched.
        bool ExpandForObject(std::size_t index, const std::vector<TQObjectHandle>& path, CDataItem*& found);
        // Removes every descendant that is not kept; clears the kept marks below.
        void ApplyChildrenFilter();
        void RemoveChildrenFilter();

    private:
        friend class CListViewDlg; // builds the filtered tree

        // A list row's object rows, read from the host's list.
        void BuildChildren();
        // Asks the host which of the object's lists hold an object.
        static SLists ListsOf(Quadrix::ISDK& sdk, TQObjectHandle h);

        // Every row below this one, each after its parent (depth first).
        std::vector<CDataItem*> RowsBelow();

        // A list row's object child of that handle; null when none. Only it can
        // lie on a path through the list, so walks look it up, not along.
        CDataItem* ChildFor(TQObjectHandle h);
        void ShowAllChildren();

        // What few rows need: the text once made (rows are many, and few are
        // ever drawn), a list row's index of its children by handle once a walk
        // needed it.
        struct SExtras
        {
            std::optional<TXString> text;
            std::unordered_map<TQObjectHandle, uint32_t> index;
        };
        SExtras& Extras() const;

        // Rows are many: they are kept small, and what few need is apart. They
        // are made and dropped in their thousands whenever a tree is built, so
        // they come from a pool kept for the module's life: a browser opened
        // again reuses the memory rather than have the system hand out and
        // clear fresh pages.
        static std::pmr::memory_resource* RowMemory();
        // A row's children: one block from RowMemory() and two counts, which
        // keep every row two words smaller than a vector with its allocator
        // would. Rows move without throwing, so growing moves them over.
        class CRowList
        {
        public:
            CRowList() = default;
            CRowList(CRowList&& other) noexcept
                : fRows(std::exchange(other.fRows, nullptr)), fSize(std::exchange(other.fSize, 0)),
                  fCapacity(std::exchange(other.fCapacity, 0))
            {
            }
            CRowList& operator=(CRowList&& other) noexcept
            {
                if (this != &other)
                {
                    Release();
                    fRows = std::exchange(other.fRows, nullptr);
                    fSize = std::exchange(other.fSize, 0);
                    fCapacity = std::exchange(other.fCapacity, 0);
                }
                return *this;
            }
            CRowList(const CRowList&) = delete;
            CRowList& operator=(const CRowList&) = delete;
            ~CRowList() { Release(); }

            std::size_t size() const { return fSize; }
            bool empty() const { return fSize == 0; }
            CDataItem* begin() { return fRows; }
            CDataItem* end() { return fRows + fSize; }
            const CDataItem* begin() const { return fRows; }
            const CDataItem* end() const { return fRows + fSize; }
            CDataItem& operator[](std::size_t i) { return fRows[i]; }
            CDataItem& front() { return fRows[0]; }
            CDataItem& back() { return fRows[fSize - 1]; }

            void reserve(std::size_t n);
            template <class... Args> CDataItem& emplace_back(Args&&... args)
            {
                if (fSize == fCapacity) reserve(fCapacity == 0 ? 4 : 2 * std::size_t{fCapacity});
                CDataItem* row = new (fRows + fSize) CDataItem(std::forward<Args>(args)...);
                ++fSize;
                return *row;
            }
            void clear();
            // Removes the rows `drop` answers true for, keeping the others' order.
            template <class Drop> void erase_if(Drop drop)
            {
                uint32_t kept = 0;
                for (uint32_t i = 0; i < fSize; ++i)
                    if (!drop(fRows[i]))
                    {
                        if (kept != i) fRows[kept] = std::move(fRows[i]);
                        ++kept;
                    }
                Shrink(kept);
            }

        private:
            void Shrink(uint32_t size);
            void Release();

            CDataItem* fRows = nullptr;
            uint32_t fSize = 0;
            uint32_t fCapacity = 0;
        };

        CListViewDlg* fOwner;
        TQObjectHandle fHandle;
        CRowList fChildren;
        mutable std::unique_ptr<SExtras> fExtras;
        int32_t fDepth;
        uint8_t fKind;
        bool fStale;
        bool fKept = false;

    public:
        // Read by the list control: false hides the row and everything below it.
        bool shown = false;
    };

    CListViewDlg();
    ~CListViewDlg() override;

    // The one-line text of an object's row.
    TXString GetObjectTreeInfo(TQObjectHandle h) const;
    // Rewrites the info text for an object (empty for none and for the header)
    // and shows it in the info field.
    void FillTheItemInfo(TQObjectHandle h);

    const TXString& GetInfoText() const { return fInfo; }
    TQObjectHandle GetHeaderHandle() const { return fHeader; }
    TQObjectHandle GetCurrentObject() const { return fCurrent; }
    std::vector<CDataItem>& GetRootRows() { return fRoots; }
    const SFindObjDlgData& GetCriteria() const { return fCriteria; }
    bool IsFilterOn() const { return fFilterOn; }
    short GetIconWidth()
    {
        LoadIcons();
        return fIconWidth;
    }
    QXFC::QXUI::QXListCustomCtrl<std::vector<CDataItem>>& GetListControl() { return fList; }

    // Opens the rows down to an object (its path from the header is built
    // upwards when `path` is empty); the object's row, or the last row
    // matched on the way, or null.
    CDataItem* ExpandForObject(TQObjectHandle object, std::vector<TQObjectHandle> path);
    // A new header row (every list closed, every filter undone).
    void RebuildTree();
    // A new header row keeping only the rows on the search's way to each of the
    // matches collected by FindAndSelectItem, all shown.
    void BuildFilteredTree(const SFindObjDlgData& found);

    // Searches the lists below `parent`, depth first in the order of the
    // tree's rows. First match: true with `path` down to the match's parent and
    // the criteria's handle the match. Collect all: every match goes into the
    // criteria's matches and marks, and the answer is false. An object met a
    // second time (the host's lists lead back into themselves) is neither
    // tested nor searched below again.
    static bool FindAndSelectItem(TQObjectHandle parent, SFindObjDlgData& criteria,
                                  std::vector<TQObjectHandle>& path, bool collectAll);

    static constexpr short kLayoutResource = 24002;
    enum EControl : int32_t
    {
        kListID = 4,
        kInfoID = 5,
        kShowNodeID = 7,
        kFindSelectedID = 8,
        kFindID = 9,
        kFilterID = 10,
    };

    void OnShowNodeButton();
    void OnFindSelectedObjectButton();
    void OnFindObjectButton();
    void OnFilterCheck();

protected:
    bool CreateDialogLayout() override;
    void OnDDXInitialize() override;
    void OnUpdateUI() override;
    void OnSetUpEvent() override;
    void DispatchEvent(int32_t id, QXFC::QXUI::QXDialogEventArgs& args) override;

private:
    void RunNodeData(const TXString& helpID);
    void LoadIcons();
    // Shows the found object's row and makes it the one the list scrolls to.
    void Reveal(CDataItem* row);
    void ApplyFilter();

    TXString fInfo;
    QXFC::QXUI::QXListCustomCtrl<std::vector<CDataItem>> fList;
    bool fFilterOn = false;
    SFindObjDlgData fCriteria;
    TQObjectHandle fHeader = nullptr;
    TQObjectHandle fCurrent = nullptr;
    std::vector<CDataItem> fRoots;
    // The objects whose rows have their lists: each object once per tree.
    Data::CHandleTable<> fEntered{CDataItem::RowMemory()};
    QXFC::QXUI::QXCustomCtrlBrush fSelectionBrush{51, 153, 255};
    QXFC::QXUI::QXCustomCtrlPen fSelectionPen{255, 255, 255};
    bool fIconsLoaded = false;
    short fIconWidth = 0;
    short fIconHeight = 0;
    QXCOMPtr<Quadrix::UI::IIcon> fExpandable;
    QXCOMPtr<Quadrix::UI::IIcon> fExpanded;
};
} // namespace DebugListView::UI
