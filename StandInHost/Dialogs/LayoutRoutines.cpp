// The layout-dialog routines over whole layouts: creation, placement and
// alignment of items, and the dialog's position and size.
#include "DialogRoutines.h"

#include "Core/PascalText.h"
#include "Core/RoutineTable.h"

namespace StandIn::DialogRoutines
{
namespace
{
// Sets an item's placement only when both the layout and the item are found, and returns false
// otherwise. Every relation except FirstInLayout also needs its anchor to be an item of the
// layout. For example, Below anchor 9 fails when the layout has no item 9.
Boolean Place(intptr_t dialog, intptr_t item, ItemPlacement placement)
{
    DialogLayout* layout = Layout(dialog);
    DialogItem* target = Item(dialog, item);
    if (layout == nullptr || target == nullptr) return false;
    if (placement.relation != ItemPlacement::Relation::FirstInLayout &&
        layout->Find(placement.anchor) == nullptr)
        return false;
    target->placement = placement;
    // Clearing verified marks the layout for checking again after any placement change.
    layout->verified = false;
    return true;
}

// edge is a pointer to one of the item's optional alignment members, so one function serves the
// left, right and bottom edge routines.
Boolean Align(intptr_t dialog, intptr_t item, int32_t group, int32_t mode,
              std::optional<ItemAlignment> DialogItem::*edge)
{
    DialogItem* target = Item(dialog, item);
    if (target == nullptr) return false;
    // group and mode are narrowed to int16_t, and the alignment replaces any earlier one on that
    // edge.
    target->*edge = ItemAlignment{static_cast<int16_t>(group), static_cast<int16_t>(mode)};
    return true;
}
} // namespace

void InstallLayouts(RoutineTable& r)
{
    r.Install<HXRow_CreateLayout>(
        [](const unsigned char* title, int32_t hasHelp, const unsigned char* ok,
           const unsigned char* cancel) -> intptr_t
        {
            DialogLayout& layout =
                Service().CreateLayout(FromPascal(title), FromPascal(ok), FromPascal(cancel));
            // Any nonzero flag turns help on.
            layout.hasHelp = hasHelp != 0;
            return layout.Id();
        });
    r.Install<HXRow_CreateResizableLayout>(
        [](const unsigned char* title, int32_t hasHelp, const unsigned char* ok, const unsigned char* cancel,
           int32_t width, int32_t height) -> intptr_t
        {
            DialogLayout& layout =
                Service().CreateLayout(FromPascal(title), FromPascal(ok), FromPascal(cancel));
            layout.hasHelp = hasHelp != 0;
            layout.resizable = true;
            // The two int32 arguments only switch resizing in each direction on or off; their
            // values are not kept as sizes.
            layout.resizeWidth = width != 0;
            layout.resizeHeight = height != 0;
            return layout.Id();
        });
    r.Install<HXRow_GetLayoutFromRsrc>(
        [](int32_t resource) -> intptr_t
        {
            // The resource number is narrowed to int16_t to match the layout resource ids.
            DialogLayout* layout = Service().LayoutFromResource(static_cast<int16_t>(resource));
            // 0 is returned when no layout is obtained, and otherwise the layout's id, which later
            // calls pass back as the dialog argument.
            return layout != nullptr ? layout->Id() : 0;
        });
    r.Install<HXRow_VerifyLayout>(
        [](intptr_t dialog) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            // An unknown dialog answers false, the same as a layout that fails verification.
            return layout != nullptr && layout->Verify();
        });
    // FirstInLayout needs no anchor, so Place checks only that the dialog and item exist.
    r.Install<HXRow_SetFirstLayoutItem>(
        [](intptr_t dialog, intptr_t item) -> Boolean
        { return Place(dialog, item, ItemPlacement::Of(ItemPlacement::Relation::FirstInLayout)); });
    r.Install<HXRow_SetFirstGroupItem>(
        [](intptr_t dialog, intptr_t group, intptr_t item) -> Boolean
        {
            return Place(
                dialog, item,
                ItemPlacement::Of(ItemPlacement::Relation::FirstInGroup, static_cast<int32_t>(group)));
        });
    r.Install<HXRow_SetBelowItem>(
        [](intptr_t dialog, intptr_t anchor, intptr_t item, int32_t indent, int32_t spacing) -> Boolean
        {
            // indent and spacing arrive as int32 and are narrowed to int16_t for the placement.
            return Place(dialog, item,
                         ItemPlacement::Of(ItemPlacement::Relation::Below, static_cast<int32_t>(anchor),
                                           static_cast<int16_t>(indent), static_cast<int16_t>(spacing)));
        });
    r.Install<HXRow_SetRightItem>(
        [](intptr_t dialog, intptr_t anchor, intptr_t item, int32_t indent, int32_t spacing) -> Boolean
        {
            return Place(dialog, item,
                         ItemPlacement::Of(ItemPlacement::Relation::Right, static_cast<int32_t>(anchor),
                                           static_cast<int16_t>(indent), static_cast<int16_t>(spacing)));
        });
    r.Install<HXRow_AlignLeftEdge>([](intptr_t d, intptr_t i, int32_t g, int32_t m) -> Boolean
                                   { return Align(d, i, g, m, &DialogItem::alignLeft); });
    r.Install<HXRow_AlignRightEdge>([](intptr_t d, intptr_t i, int32_t g, int32_t m) -> Boolean
                                    { return Align(d, i, g, m, &DialogItem::alignRight); });
    r.Install<HXRow_AlignBottomEdge>([](intptr_t d, intptr_t i, int32_t g, int32_t m) -> Boolean
                                     { return Align(d, i, g, m, &DialogItem::alignBottom); });
    r.Install<HXRow_SetEdgeBinding>(
        [](intptr_t dialog, intptr_t item, int32_t left, int32_t right, int32_t top, int32_t bottom)
        {
            // An unknown item is ignored without any report, since this routine returns nothing.
            // Any nonzero flag binds that edge.
            if (DialogItem* it = Item(dialog, item))
            {
                it->bindLeft = left != 0;
                it->bindRight = right != 0;
                it->bindTop = top != 0;
                it->bindBottom = bottom != 0;
            }
        });
    r.Install<HXRow_GetLayoutDialogPosition>(
        [](intptr_t dialog, int16_t* left, int16_t* top, int16_t* right, int16_t* bottom) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            if (layout == nullptr) return false;
            WriteOut<int16_t>(left, layout->left);
            WriteOut<int16_t>(top, layout->top);
            // The right and bottom edges are derived as left + width and top + height, narrowed to
            // int16_t. For example, left 100 and width 250 report right 350.
            WriteOut<int16_t>(right, static_cast<int16_t>(layout->left + layout->width));
            WriteOut<int16_t>(bottom, static_cast<int16_t>(layout->top + layout->height));
            return true;
        });
    r.Install<HXRow_SetLayoutDialogPosition>(
        [](intptr_t dialog, int32_t left, int32_t top) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            if (layout == nullptr) return false;
            // Only the origin changes; the width and height are kept.
            layout->left = static_cast<int16_t>(left);
            layout->top = static_cast<int16_t>(top);
            return true;
        });
    r.Install<HXRow_GetLayoutDialogSize>(
        [](intptr_t dialog, int16_t* width, int16_t* height)
        {
            // For an unknown dialog nothing is written, so the caller's variables keep their
            // values.
            if (DialogLayout* layout = Layout(dialog))
            {
                WriteOut<int16_t>(width, layout->width);
                WriteOut<int16_t>(height, layout->height);
            }
        });
    r.Install<HXRow_SetLayoutDialogSize>(
        [](intptr_t dialog, int32_t width, int32_t height)
        {
            if (DialogLayout* layout = Layout(dialog))
            {
                // Sizes are narrowed to int16_t with no range check.
                layout->width = static_cast<int16_t>(width);
                layout->height = static_cast<int16_t>(height);
            }
        });
}
} // namespace StandIn::DialogRoutines
