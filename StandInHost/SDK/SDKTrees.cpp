// The SDK interface's tree controls, component rectangles and symbol previews:
// item state kept by the session's dialog service.
#include "StandInSDK.h"

#include "SDKArgs.h"

#include "Core/CurrentSession.h"
#include "Dialogs/DialogService.h"
#include "Dialogs/DrawPad.h"

namespace StandIn
{
using SDKArgs::Item;

namespace
{
// Gives the item's tree model, or null when the dialog or item is missing or the item is not a
// tree control. Every tree operation below starts here, so an item of another kind fails like a
// missing one.
TreeModel* Tree(int32_t dialogID, int32_t itemID)
{
    DialogItem* item = Item(dialogID, itemID);
    return item != nullptr && item->kind == ItemKind::TreeControl ? &item->custom.tree : nullptr;
}
} // namespace

bool StandInSDK::CreateTreeControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height)
{
    // Only an unknown dialog fails; the sizes pass through PinToInt16 before being stored.
    DialogLayout* layout = CurrentDialogs().Find(dialogID);
    if (layout == nullptr) return false;
    DialogItem& item = layout->Add(itemID, ItemKind::TreeControl);
    item.width = PinToInt16(width);
    item.height = PinToInt16(height);
    return true;
}

bool StandInSDK::GetTreeControlSelectedItem(int32_t dialogID, int32_t itemID, int32_t& treeItem)
{
    const TreeModel* tree = Tree(dialogID, itemID);
    // A selection of -1 means none: the answer is false and treeItem is left unchanged.
    if (tree == nullptr || tree->selected == -1) return false;
    treeItem = tree->selected;
    return true;
}

int32_t StandInSDK::InsertTreeControlItem(int32_t dialogID, int32_t itemID, const char* text, int32_t parent,
                                          int32_t after)
{
    TreeModel* tree = Tree(dialogID, itemID);
    // A null text inserts an empty label; -1 answers a missing tree, otherwise the tree's own
    // Insert result.
    return tree != nullptr ? tree->Insert(text != nullptr ? text : "", parent, after) : -1;
}

bool StandInSDK::RemoveTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem)
{
    TreeModel* tree = Tree(dialogID, itemID);
    // false for a missing tree or when Remove refuses the item.
    return tree != nullptr && tree->Remove(treeItem);
}

bool StandInSDK::ExpandTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem, bool expand)
{
    TreeModel* tree = Tree(dialogID, itemID);
    // An unknown treeItem changes nothing and answers false; the selection and data operations
    // keep the same rule.
    TreeModel::Node* node = tree != nullptr ? tree->Find(treeItem) : nullptr;
    if (node == nullptr) return false;
    node->expanded = expand;
    return true;
}

bool StandInSDK::SelectTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem)
{
    TreeModel* tree = Tree(dialogID, itemID);
    if (tree == nullptr || tree->Find(treeItem) == nullptr) return false;
    // Only a node that Find locates can become the selection.
    tree->selected = treeItem;
    return true;
}

bool StandInSDK::SetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem, intptr_t data)
{
    TreeModel* tree = Tree(dialogID, itemID);
    TreeModel::Node* node = tree != nullptr ? tree->Find(treeItem) : nullptr;
    if (node == nullptr) return false;
    node->data = data;
    return true;
}

bool StandInSDK::GetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem, intptr_t& data)
{
    TreeModel* tree = Tree(dialogID, itemID);
    const TreeModel::Node* node = tree != nullptr ? tree->Find(treeItem) : nullptr;
    if (node == nullptr) return false;
    data = node->data;
    return true;
}

bool StandInSDK::GetComponentRect(int32_t dialogID, int32_t itemID, int16_t& left, int16_t& top,
                                  int16_t& right, int16_t& bottom)
{
    // Any kind of item answers with its custom frame, not only tree controls.
    const DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    left = item->custom.frame.left;
    top = item->custom.frame.top;
    right = item->custom.frame.right;
    bottom = item->custom.frame.bottom;
    return true;
}

bool StandInSDK::DrawSymbolPreview(Quadrix::IDrawPad* pad, intptr_t symbol, const ViewRect& rect,
                                   int16_t previewMode, int16_t renderMode, ViewRect* used)
{
    // Only a RecordingDrawPad can take a preview; any other pad answers false and leaves used
    // untouched.
    auto* recording = dynamic_cast<RecordingDrawPad*>(pad);
    if (recording == nullptr) return false;
    // The record holds the symbol, then rect top, left, bottom and right, then both modes,
    // separated by spaces, e.g. "symbol 7 0 0 10 20 1 2".
    recording->Record("symbol " + std::to_string(symbol) + ' ' + std::to_string(rect.top) + ' ' +
                      std::to_string(rect.left) + ' ' + std::to_string(rect.bottom) + ' ' +
                      std::to_string(rect.right) + ' ' + std::to_string(previewMode) + ' ' +
                      std::to_string(renderMode));
    // The whole rect is reported as used.
    if (used != nullptr) *used = rect;
    return true;
}
} // namespace StandIn
