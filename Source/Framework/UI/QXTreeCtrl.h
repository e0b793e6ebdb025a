// The host's tree control, with a mirror of the items the program added: each
// item object holds the host's item id and its own children, so the program
// can walk the tree, find an item by id and reach the selected item. The tree
// control is the root of the mirror; until it is attached the root is invalid
// and every node operation does nothing.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/UI/QXControl.h"

#include <cstdint>
#include <vector>

namespace QXFC::QXUI
{
class QXTreeCtrlItem;

class QXTreeCtrlContainer
{
public:
    QXTreeCtrlContainer(int32_t dialogID, int32_t controlID, int itemID);
    // A copy takes the ids only, never the children.
    QXTreeCtrlContainer(const QXTreeCtrlContainer& other);
    QXTreeCtrlContainer& operator=(const QXTreeCtrlContainer& other);
    virtual ~QXTreeCtrlContainer();

    friend bool operator==(const QXTreeCtrlContainer& a, const QXTreeCtrlContainer& b)
    {
        return a.fDialogID == b.fDialogID && a.fControlID == b.fControlID && a.fItemID == b.fItemID;
    }

    bool IsValid() const { return fDialogID != -1 && fControlID != -1; }
    unsigned long GetChildItemsCount() const { return static_cast<unsigned long>(fChildren.size()); }
    QXTreeCtrlItem& GetChildItemAt(unsigned long index);
    QXTreeCtrlItem& FindItem(int id);
    bool FindChildItemIndex(const QXTreeCtrlItem& item, QXTreeCtrlContainer*& found, unsigned long& index);
    QXTreeCtrlItem& AddChildItem(const TXString& text, bool append);
    // The new item stands after `after` (last when it is no child), as the host puts it.
    QXTreeCtrlItem& InsertChildItem(const TXString& text, const QXTreeCtrlItem& after);
    // Removes the item from the host's tree and from its parent's children; the
    // item object is destroyed with it, so no reference to it may be used after.
    void DeleteItem();

    static QXTreeCtrlItem kEmptyTreeItem;

protected:
    void SetIDs(int32_t dialogID, int32_t controlID, int itemID);
    int ItemID() const { return fItemID; }
    int32_t DialogID() const { return fDialogID; }
    int32_t ControlID() const { return fControlID; }

private:
    QXTreeCtrlItem& AddChildAt(const TXString& text, int afterID, std::size_t position);
    template <class Visit> static QXTreeCtrlItem* Search(QXTreeCtrlContainer& root, Visit visit);

    int32_t fDialogID;
    int32_t fControlID;
    int fItemID;
    QXTreeCtrlContainer* fParent = nullptr;
    std::vector<QXTreeCtrlItem*> fChildren;
};

class QXTreeCtrlItem : public QXTreeCtrlContainer
{
public:
    QXTreeCtrlItem() : QXTreeCtrlContainer(-1, -1, -1) {}
    QXTreeCtrlItem(int32_t dialogID, int32_t controlID, int itemID)
        : QXTreeCtrlContainer(dialogID, controlID, itemID)
    {
    }
    QXTreeCtrlItem(const QXTreeCtrlItem&) = default;
    QXTreeCtrlItem& operator=(const QXTreeCtrlItem& other);
    ~QXTreeCtrlItem() override;

    int GetItemID() const { return ItemID(); }
    void ExpandItem(bool expand);
    void SelectItem();
    void SetItemData(intptr_t data);
    intptr_t GetItemData() const;
};

class QXTreeCtrl : public QXControl, public QXTreeCtrlContainer
{
public:
    explicit QXTreeCtrl(int32_t id);
    ~QXTreeCtrl() override;

    void AttachControl() override;
    virtual bool CreateControl(QXDialog* dialog, short width, short height);
    QXTreeCtrlItem& GetSelectedItem();
};
} // namespace QXFC::QXUI
