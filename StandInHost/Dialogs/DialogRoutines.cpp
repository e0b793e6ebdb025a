// The numbered host calls of the layout-dialog service. Each works on the item
// state of DialogService; a call for a layout or item the host lacks does
// nothing and answers false, 0 or -1 as the real host does.
#include "DialogService.h"

#include "Core/CurrentSession.h"
#include "Core/RoutineTable.h"
#include "Memory/HandleHeap.h"
#include "Core/PascalText.h"
#include "Palette/ColorPalette.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace StandIn
{
namespace
{
DialogService& Service()
{
    return CurrentDialogs();
}

DialogLayout* Layout(intptr_t dialog)
{
    return Service().Find(static_cast<int32_t>(dialog));
}

DialogItem* Item(intptr_t dialog, intptr_t item)
{
    return Service().FindItem(static_cast<int32_t>(dialog), static_cast<int32_t>(item));
}

DialogItem* Create(intptr_t dialog, intptr_t item, ItemKind kind, std::string text = {})
{
    DialogLayout* layout = Layout(dialog);
    return layout != nullptr ? &layout->Add(static_cast<int32_t>(item), kind, std::move(text)) : nullptr;
}

Boolean Place(intptr_t dialog, intptr_t item, ItemPlacement placement)
{
    DialogLayout* layout = Layout(dialog);
    DialogItem* target = Item(dialog, item);
    if (layout == nullptr || target == nullptr) return false;
    if (placement.relation != ItemPlacement::Relation::FirstInLayout &&
        layout->Find(placement.anchor) == nullptr)
        return false;
    target->placement = placement;
    layout->verified = false;
    return true;
}

Boolean Align(intptr_t dialog, intptr_t item, int32_t group, int32_t mode,
              std::optional<ItemAlignment> DialogItem::*edge)
{
    DialogItem* target = Item(dialog, item);
    if (target == nullptr) return false;
    target->*edge = ItemAlignment{static_cast<int16_t>(group), static_cast<int16_t>(mode)};
    return true;
}

bool ParseInteger(const std::string& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    while (first < last && *first == ' ')
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    return error == std::errc() && end == last && first != last;
}

bool ParseReal(const std::string& text, double& value)
{
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    return end == text.c_str() + text.size();
}

void InstallLayouts(RoutineTable& r)
{
    r.Install<HXRow_CreateLayout>(
        [](intptr_t title, int32_t hasHelp, intptr_t ok, intptr_t cancel) -> intptr_t
        {
            DialogLayout& layout =
                Service().CreateLayout(FromPascal(title), FromPascal(ok), FromPascal(cancel));
            layout.hasHelp = hasHelp != 0;
            return layout.Id();
        });
    r.Install<HXRow_CreateResizableLayout>(
        [](intptr_t title, int32_t hasHelp, intptr_t ok, intptr_t cancel, int32_t width,
           int32_t height) -> intptr_t
        {
            DialogLayout& layout =
                Service().CreateLayout(FromPascal(title), FromPascal(ok), FromPascal(cancel));
            layout.hasHelp = hasHelp != 0;
            layout.resizable = true;
            layout.resizeWidth = width != 0;
            layout.resizeHeight = height != 0;
            return layout.Id();
        });
    r.Install<HXRow_GetLayoutFromRsrc>(
        [](int32_t resource) -> intptr_t
        {
            DialogLayout* layout = Service().LayoutFromResource(static_cast<int16_t>(resource));
            return layout != nullptr ? layout->Id() : 0;
        });
    r.Install<HXRow_VerifyLayout>(
        [](intptr_t dialog) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            return layout != nullptr && layout->Verify();
        });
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
            if (DialogItem* it = Item(dialog, item))
            {
                it->bindLeft = left != 0;
                it->bindRight = right != 0;
                it->bindTop = top != 0;
                it->bindBottom = bottom != 0;
            }
        });
    r.Install<HXRow_GetLayoutDialogPosition>(
        [](intptr_t dialog, intptr_t left, intptr_t top, intptr_t right, intptr_t bottom) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            if (layout == nullptr) return false;
            WriteOut<int16_t>(left, layout->left);
            WriteOut<int16_t>(top, layout->top);
            WriteOut<int16_t>(right, static_cast<int16_t>(layout->left + layout->width));
            WriteOut<int16_t>(bottom, static_cast<int16_t>(layout->top + layout->height));
            return true;
        });
    r.Install<HXRow_SetLayoutDialogPosition>(
        [](intptr_t dialog, int32_t left, int32_t top) -> Boolean
        {
            DialogLayout* layout = Layout(dialog);
            if (layout == nullptr) return false;
            layout->left = static_cast<int16_t>(left);
            layout->top = static_cast<int16_t>(top);
            return true;
        });
    r.Install<HXRow_GetLayoutDialogSize>(
        [](intptr_t dialog, intptr_t width, intptr_t height)
        {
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
                layout->width = static_cast<int16_t>(width);
                layout->height = static_cast<int16_t>(height);
            }
        });
}

void InstallItemState(RoutineTable& r)
{
    r.Install<HXRow_EnableItem>(
        [](intptr_t dialog, intptr_t item, int32_t enable)
        {
            if (DialogItem* it = Item(dialog, item)) it->enabled = enable != 0;
        });
    r.Install<HXRow_IsItemEnabled>(
        [](intptr_t dialog, intptr_t item) -> Boolean
        {
            DialogItem* it = Item(dialog, item);
            return it != nullptr && it->enabled;
        });
    r.Install<HXRow_ShowItem>(
        [](intptr_t dialog, intptr_t item, int32_t show)
        {
            if (DialogItem* it = Item(dialog, item)) it->visible = show != 0;
        });
    r.Install<HXRow_IsItemVisible>(
        [](intptr_t dialog, intptr_t item) -> Boolean
        {
            DialogItem* it = Item(dialog, item);
            return it != nullptr && it->visible;
        });
    r.Install<HXRow_SetTextEditable>(
        [](intptr_t dialog, intptr_t item, int32_t editable)
        {
            if (DialogItem* it = Item(dialog, item)) it->editable = editable != 0;
        });
    // The dialog's own id as item id names its title.
    r.Install<HXRow_SetItemText>(
        [](intptr_t dialog, intptr_t item, intptr_t text)
        {
            if (DialogItem* it = Item(dialog, item))
                it->text = FromPascal(text);
            else if (DialogLayout* layout = Layout(dialog); layout != nullptr && item == dialog)
                layout->title = FromPascal(text);
        });
    r.Install<HXRow_GetItemText>(
        [](intptr_t dialog, intptr_t item, intptr_t out)
        {
            if (DialogItem* it = Item(dialog, item))
                ToPascal(out, it->text);
            else if (DialogLayout* layout = Layout(dialog); layout != nullptr && item == dialog)
                ToPascal(out, layout->title);
        });
    r.Install<HXRow_SetHelpText>(
        [](intptr_t dialog, intptr_t item, intptr_t text)
        {
            if (DialogItem* it = Item(dialog, item)) it->help = FromPascal(text);
        });
    r.Install<HXRow_SetComponentIndeterminate>(
        [](intptr_t dialog, intptr_t item, int32_t flag) -> Boolean
        {
            DialogItem* it = Item(dialog, item);
            if (it == nullptr) return false;
            it->indeterminate = flag != 0;
            return true;
        });
}

void InstallCreation(RoutineTable& r)
{
    r.Install<HXRow_CreateCheckBox>([](intptr_t d, intptr_t i, intptr_t text)
                                    { Create(d, i, ItemKind::CheckBox, FromPascal(text)); });
    r.Install<HXRow_CreateThreeStateCheckBox>(
        [](intptr_t d, intptr_t i, intptr_t text) -> Boolean
        { return Create(d, i, ItemKind::CheckBox, FromPascal(text)) != nullptr; });
    r.Install<HXRow_CreateRadioButton>([](intptr_t d, intptr_t i, intptr_t text)
                                       { Create(d, i, ItemKind::RadioButton, FromPascal(text)); });
    r.Install<HXRow_CreatePushButton>([](intptr_t d, intptr_t i, intptr_t text)
                                      { Create(d, i, ItemKind::PushButton, FromPascal(text)); });
    r.Install<HXRow_CreateGroupBox>(
        [](intptr_t d, intptr_t i, intptr_t text, int32_t flag)
        {
            if (DialogItem* it = Create(d, i, ItemKind::GroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateCheckBoxGroupBox>(
        [](intptr_t d, int32_t i, intptr_t text, int32_t flag)
        {
            if (DialogItem* it = Create(d, i, ItemKind::CheckGroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateRadioButtonGroupBox>(
        [](intptr_t d, int32_t i, intptr_t text, int32_t flag)
        {
            if (DialogItem* it = Create(d, i, ItemKind::RadioGroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateStaticText>(
        [](intptr_t d, intptr_t i, intptr_t text, int32_t width)
        {
            if (DialogItem* it = Create(d, i, ItemKind::StaticText, FromPascal(text)))
                it->width = static_cast<int16_t>(width);
        });
    r.Install<HXRow_CreateEditText>(
        [](intptr_t d, intptr_t i, intptr_t text, int32_t width, int32_t height)
        {
            if (DialogItem* it = Create(d, i, ItemKind::EditText, FromPascal(text)))
            {
                it->width = static_cast<int16_t>(width);
                it->height = static_cast<int16_t>(height);
            }
        });
    r.Install<HXRow_CreateEditInteger>(
        [](intptr_t d, intptr_t i, intptr_t initial, int32_t width)
        {
            if (DialogItem* it =
                    Create(d, i, ItemKind::EditInteger, std::to_string(static_cast<int32_t>(initial))))
                it->width = static_cast<int16_t>(width);
        });
    r.Install<HXRow_CreateEditReal>(
        [](intptr_t d, intptr_t i, intptr_t type, double initial, int32_t width)
        {
            char buffer[32];
            auto end = std::to_chars(buffer, buffer + sizeof buffer, initial).ptr;
            if (DialogItem* it = Create(d, i, ItemKind::EditReal, std::string(buffer, end)))
            {
                it->realType = static_cast<int16_t>(type);
                it->width = static_cast<int16_t>(width);
            }
        });
    // The generic creation call: 2 colour button, 3 slider, 8 marker popup.
    r.Install<HXRow_CreateControl>(
        [](intptr_t d, intptr_t i, intptr_t kind, intptr_t text, intptr_t data)
        {
            const ItemKind itemKind = kind == 2   ? ItemKind::ColorButton
                                      : kind == 3 ? ItemKind::Slider
                                      : kind == 8 ? ItemKind::MarkerPopup
                                                  : ItemKind::Other;
            if (DialogItem* it = Create(d, i, itemKind, FromPascal(text)))
            {
                it->hostKind = static_cast<int32_t>(kind);
                it->value = static_cast<int32_t>(data);
            }
        });
    r.Install<HXRow_CreateColorPopup>([](intptr_t d, intptr_t i, int32_t)
                                      { Create(d, i, ItemKind::ColorPopup); });
    r.Install<HXRow_CreatePatternPopup>([](intptr_t d, intptr_t i) { Create(d, i, ItemKind::PatternPopup); });
    r.Install<HXRow_CreateLineAttributePopup>([](intptr_t d, intptr_t i)
                                              { Create(d, i, ItemKind::LineAttributePopup); });
    r.Install<HXRow_CreateLineStylePopup>([](intptr_t d, intptr_t i)
                                          { Create(d, i, ItemKind::LineStylePopup); });
    r.Install<HXRow_CreateLineWeightPopup>([](intptr_t d, intptr_t i)
                                           { Create(d, i, ItemKind::LineWeightPopup); });
    r.Install<HXRow_CreateMarkerPopup>([](intptr_t d, intptr_t i) { Create(d, i, ItemKind::MarkerPopup); });
    r.Install<HXRow_CreatePullDownMenu>(
        [](intptr_t d, intptr_t i, int32_t width)
        {
            if (DialogItem* it = Create(d, i, ItemKind::PullDown)) it->width = static_cast<int16_t>(width);
        });
    r.Install<HXRow_CreateListBox>(
        [](intptr_t d, intptr_t i, int32_t width, int32_t height)
        {
            if (DialogItem* it = Create(d, i, ItemKind::ListBox))
            {
                it->width = static_cast<int16_t>(width);
                it->height = static_cast<int16_t>(height);
            }
        });
    r.Install<HXRow_CreateListBrowser>(
        [](intptr_t d, intptr_t i, int32_t width, int32_t height)
        {
            if (DialogItem* it = Create(d, i, ItemKind::ListBrowser))
            {
                it->width = static_cast<int16_t>(width);
                it->height = static_cast<int16_t>(height);
            }
        });
    r.Install<HXRow_CreateCustomControl>(
        [](intptr_t d, intptr_t i, int32_t width, int32_t height)
        {
            if (DialogItem* it = Create(d, i, ItemKind::CustomControl))
            {
                it->width = static_cast<int16_t>(width);
                it->height = static_cast<int16_t>(height);
            }
        });
    r.Install<HXRow_CreateTabControl>([](intptr_t d, int32_t i) { Create(d, i, ItemKind::TabControl); });
    r.Install<HXRow_CreateTabPane>(
        [](intptr_t d, int32_t tab, int32_t group)
        {
            // A pane is a group added to a tab control.
            if (DialogItem* it = Item(d, group))
                it->placement = ItemPlacement::Of(ItemPlacement::Relation::FirstInGroup, tab);
        });
    r.Install<HXRow_CreateSwapControl>([](intptr_t d, intptr_t i) { Create(d, i, ItemKind::SwapControl); });
    r.Install<HXRow_CreateSwapPane>(
        [](intptr_t d, intptr_t swap, intptr_t group)
        {
            if (DialogItem* it = Item(d, group))
                it->placement =
                    ItemPlacement::Of(ItemPlacement::Relation::FirstInGroup, static_cast<int32_t>(swap));
        });
}

void InstallValues(RoutineTable& r)
{
    r.Install<HXRow_GetBooleanItem>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut<Boolean>(out, it->value != 0);
        });
    r.Install<HXRow_SetBooleanItem>(
        [](intptr_t d, intptr_t i, int32_t value)
        {
            if (DialogItem* it = Item(d, i))
            {
                it->value = value != 0;
                it->indeterminate = false;
            }
        });
    r.Install<HXRow_GetThreeStateCheckBoxState>(
        [](intptr_t d, intptr_t i, intptr_t out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            WriteOut<int32_t>(out, it->value);
            return true;
        });
    r.Install<HXRow_SetThreeStateCheckBoxState>(
        [](intptr_t d, intptr_t i, intptr_t state) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            it->value = static_cast<int32_t>(state);
            return true;
        });
    r.Install<HXRow_GetEditInteger>(
        [](intptr_t d, intptr_t i, intptr_t out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            int32_t value = 0;
            if (it == nullptr || !ParseInteger(it->text, value)) return false;
            WriteOut(out, value);
            return true;
        });
    r.Install<HXRow_SetEditInteger>(
        [](intptr_t d, intptr_t i, intptr_t value)
        {
            if (DialogItem* it = Item(d, i)) it->text = std::to_string(static_cast<int32_t>(value));
        });
    r.Install<HXRow_GetEditReal>(
        [](intptr_t d, intptr_t i, int32_t type, intptr_t out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            double value = 0;
            if (it == nullptr || !ParseReal(it->text, value)) return false;
            it->realType = static_cast<int16_t>(type);
            WriteOut(out, value);
            return true;
        });
    r.Install<HXRow_SetEditReal>(
        [](intptr_t d, intptr_t i, int32_t type, double value)
        {
            if (DialogItem* it = Item(d, i))
            {
                char buffer[32];
                it->text = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
                it->realType = static_cast<int16_t>(type);
            }
        });
    r.Install<HXRow_SelectEditText>(
        [](intptr_t d, intptr_t i)
        {
            if (DialogItem* it = Item(d, i)) it->textSelected = true;
        });
    r.Install<HXRow_DeselectEditText>(
        [](intptr_t d, intptr_t i)
        {
            if (DialogItem* it = Item(d, i)) it->textSelected = false;
        });
    // Multi-line texts travel in host handles holding NUL-terminated text.
    r.Install<HXRow_GetMultilineText>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            Handle h = CurrentMemory().NewHandle(it->text.size() + 1);
            if (h != nullptr) std::memcpy(*h, it->text.c_str(), it->text.size() + 1);
            return reinterpret_cast<intptr_t>(h);
        });
    r.Install<HXRow_SetMultilineText>(
        [](intptr_t d, intptr_t i, intptr_t handle)
        {
            DialogItem* it = Item(d, i);
            auto h = reinterpret_cast<Handle>(handle);
            HandleHeap& memory = CurrentMemory();
            if (it == nullptr || !memory.IsHandle(h)) return;
            const std::size_t size = memory.GetHandleSize(h);
            it->text.assign(*h, strnlen(*h, size));
        });
    r.Install<HXRow_GetControlData>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut<int32_t>(out, it->value);
        });
    r.Install<HXRow_SetControlData>(
        [](intptr_t d, intptr_t i, intptr_t value)
        {
            if (DialogItem* it = Item(d, i)) it->value = static_cast<int32_t>(value);
        });
    r.Install<HXRow_GetColorButton>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, it->color);
        });
    r.Install<HXRow_SetColorButton>(
        [](intptr_t d, intptr_t i, intptr_t color)
        {
            if (DialogItem* it = Item(d, i)) it->color = ReadIn<RGBColor>(color);
        });
    r.Install<HXRow_GetColorChoice>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, it->colorIndex);
        });
    r.Install<HXRow_SetColorChoice>(
        [](intptr_t d, intptr_t i, int32_t index)
        {
            if (DialogItem* it = Item(d, i)) it->colorIndex = static_cast<int16_t>(index);
        });
    r.Install<HXRow_GetPatternData>(
        [](intptr_t d, intptr_t i, intptr_t pattern, intptr_t fore, intptr_t back)
        {
            if (DialogItem* it = Item(d, i))
            {
                WriteOut(pattern, it->pattern);
                WriteOut(fore, it->foreIndex);
                WriteOut(back, it->backIndex);
            }
        });
    r.Install<HXRow_SetPatternData>(
        [](intptr_t d, intptr_t i, int32_t pattern, int32_t fore, int32_t back)
        {
            if (DialogItem* it = Item(d, i))
            {
                it->pattern = static_cast<int16_t>(pattern);
                it->foreIndex = static_cast<int16_t>(fore);
                it->backIndex = static_cast<int16_t>(back);
            }
        });
    r.Install<HXRow_GetLineAttributeData>(
        [](intptr_t d, intptr_t i, intptr_t style, intptr_t weight)
        {
            if (DialogItem* it = Item(d, i))
            {
                WriteOut(style, it->lineStyle);
                WriteOut(weight, it->lineWeight);
            }
        });
    r.Install<HXRow_SetLineAttributeData>(
        [](intptr_t d, intptr_t i, int32_t style, int32_t weight)
        {
            if (DialogItem* it = Item(d, i))
            {
                it->lineStyle = static_cast<int16_t>(style);
                it->lineWeight = static_cast<int16_t>(weight);
            }
        });
    r.Install<HXRow_GetLineStyleChoice>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, it->lineStyle);
        });
    r.Install<HXRow_SetLineStyleChoice>(
        [](intptr_t d, intptr_t i, int32_t style)
        {
            if (DialogItem* it = Item(d, i)) it->lineStyle = static_cast<int16_t>(style);
        });
    r.Install<HXRow_GetLineWeightChoice>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, it->lineWeight);
        });
    r.Install<HXRow_SetLineWeightChoice>(
        [](intptr_t d, intptr_t i, int32_t weight)
        {
            if (DialogItem* it = Item(d, i)) it->lineWeight = static_cast<int16_t>(weight);
        });
    r.Install<HXRow_GetMarkerChoice>(
        [](intptr_t d, intptr_t i, intptr_t style, intptr_t angle, intptr_t size, intptr_t width,
           intptr_t thicknessBasis, intptr_t thickness)
        {
            if (DialogItem* it = Item(d, i))
            {
                WriteOut(style, it->marker.style);
                WriteOut(angle, it->marker.angle);
                WriteOut(size, it->marker.size);
                WriteOut(width, it->marker.width);
                WriteOut(thicknessBasis, it->marker.thicknessBasis);
                WriteOut(thickness, it->marker.thickness);
            }
        });
    r.Install<HXRow_SetMarkerChoice>(
        [](intptr_t d, intptr_t i, int32_t style, int32_t angle, double size, double width,
           int32_t thicknessBasis, double thickness)
        {
            if (DialogItem* it = Item(d, i))
                it->marker = {static_cast<int16_t>(style),
                              static_cast<int16_t>(angle),
                              size,
                              width,
                              static_cast<uint32_t>(thicknessBasis),
                              thickness};
        });
}

void InstallChoices(RoutineTable& r)
{
    // Index -1 appends.
    r.Install<HXRow_AddChoice>(
        [](intptr_t d, intptr_t i, intptr_t text, int32_t index)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return;
            auto& choices = it->choices;
            const auto at = index < 0 || index > static_cast<int32_t>(choices.size())
                                ? choices.end()
                                : choices.begin() + index;
            choices.insert(at, FromPascal(text));
        });
    r.Install<HXRow_RemoveChoice>(
        [](intptr_t d, intptr_t i, int32_t index)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 0 || index >= static_cast<int32_t>(it->choices.size())) return;
            it->choices.erase(it->choices.begin() + index);
            if (it->selected == index)
                it->selected = -1;
            else if (it->selected > index)
                --it->selected;
        });
    r.Install<HXRow_DeleteAllItems>(
        [](intptr_t d, intptr_t i)
        {
            if (DialogItem* it = Item(d, i))
            {
                it->choices.clear();
                it->selected = -1;
            }
        });
    r.Install<HXRow_GetChoiceCount>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, static_cast<int16_t>(it->choices.size()));
        });
    r.Install<HXRow_GetChoiceIndex>(
        [](intptr_t d, intptr_t i, intptr_t text, intptr_t out)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return;
            const std::string wanted = FromPascal(text);
            int16_t index = -1;
            for (std::size_t c = 0; c < it->choices.size() && index < 0; ++c)
                if (it->choices[c] == wanted) index = static_cast<int16_t>(c);
            WriteOut(out, index);
        });
    r.Install<HXRow_GetChoiceText>(
        [](intptr_t d, intptr_t i, int32_t index, intptr_t out)
        {
            DialogItem* it = Item(d, i);
            if (it != nullptr && index >= 0 && index < static_cast<int32_t>(it->choices.size()))
                ToPascal(out, it->choices[index]);
        });
    r.Install<HXRow_GetSelectedChoiceIndex>(
        [](intptr_t d, intptr_t i, intptr_t out)
        {
            if (DialogItem* it = Item(d, i)) WriteOut(out, it->selected);
        });
    r.Install<HXRow_SelectChoice>(
        [](intptr_t d, intptr_t i, int32_t index, int32_t select)
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return;
            if (select != 0 && index >= 0 && index < static_cast<int32_t>(it->choices.size()))
                it->selected = static_cast<int16_t>(index);
            else if (select == 0 && it->selected == index)
                it->selected = -1;
            else if (index < 0)
                it->selected = -1;
            it->indeterminate = false;
        });
}

void InstallImagePopups(RoutineTable& r)
{
    r.Install<HXRow_InsertImagePopupObjectItem>(
        [](intptr_t d, intptr_t i, intptr_t object) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            it->images.push_back({object});
            return static_cast<short>(it->images.size());
        });
    r.Install<HXRow_InsertImagePopupResource>(
        [](intptr_t d, intptr_t i, intptr_t list, intptr_t index) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            it->images.push_back({0, static_cast<int32_t>(list), static_cast<int32_t>(index)});
            return static_cast<intptr_t>(it->images.size());
        });
    r.Install<HXRow_RemoveAllImagePopupItems>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            it->images.clear();
            it->selectedImage = 0;
            return true;
        });
    r.Install<HXRow_RemoveImagePopupItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return false;
            it->images.erase(it->images.begin() + (index - 1));
            if (it->selectedImage == index)
                it->selectedImage = 0;
            else if (it->selectedImage > index)
                --it->selectedImage;
            return true;
        });
    r.Install<HXRow_SetImagePopupSelectedItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return false;
            it->selectedImage = static_cast<int16_t>(index);
            return true;
        });
    r.Install<HXRow_GetImagePopupSelectedItem>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? it->selectedImage : 0;
        });
    r.Install<HXRow_GetNumImagePopupItems>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? static_cast<short>(it->images.size()) : -1;
        });
    r.Install<HXRow_GetImagePopupObject>(
        [](intptr_t d, intptr_t i, int32_t index) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 1 || index > static_cast<int32_t>(it->images.size())) return 0;
            return it->images[index - 1].object;
        });
    r.Install<HXRow_GetImagePopupObjectItemIndex>(
        [](intptr_t d, intptr_t i, intptr_t object) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || object == 0) return 0;
            for (std::size_t n = 0; n < it->images.size(); ++n)
                if (it->images[n].object == object) return static_cast<short>(n + 1);
            return 0;
        });
}

void InstallListBrowsers(RoutineTable& r)
{
    r.Install<HXRow_InsertListBrowserColumn>(
        [](intptr_t d, intptr_t i, int32_t column, intptr_t title, int32_t width) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            auto& columns = it->columns;
            const auto at = column < 0 || column > static_cast<int32_t>(columns.size()) ? columns.size()
                                                                                        : std::size_t(column);
            columns.insert(columns.begin() + at, {FromPascal(title), static_cast<int16_t>(width)});
            for (auto& row : it->rows)
                if (row.cells.size() >= at) row.cells.insert(row.cells.begin() + at, std::string());
            return static_cast<short>(at);
        });
    r.Install<HXRow_GetNumListBrowserColumns>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? static_cast<short>(it->columns.size()) : -1;
        });
    r.Install<HXRow_DeleteListBrowserColumn>(
        [](intptr_t d, intptr_t i, int32_t column) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || column < 0 || column >= static_cast<int32_t>(it->columns.size()))
                return false;
            it->columns.erase(it->columns.begin() + column);
            for (auto& row : it->rows)
                if (column < static_cast<int32_t>(row.cells.size()))
                    row.cells.erase(row.cells.begin() + column);
            return true;
        });
    r.Install<HXRow_GetListBrowserColumnWidth>(
        [](intptr_t d, intptr_t i, int32_t column, intptr_t out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || column < 0 || column >= static_cast<int32_t>(it->columns.size()))
                return false;
            WriteOut(out, it->columns[column].width);
            return true;
        });
    r.Install<HXRow_InsertListBrowserItem>(
        [](intptr_t d, intptr_t i, int32_t index, intptr_t text) -> short
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            auto& rows = it->rows;
            const auto at =
                index < 0 || index > static_cast<int32_t>(rows.size()) ? rows.size() : std::size_t(index);
            ListBrowserRow row;
            row.cells.assign(std::max<std::size_t>(it->columns.size(), 1), std::string());
            row.images.assign(row.cells.size(), -1);
            row.cells[0] = FromPascal(text);
            rows.insert(rows.begin() + at, std::move(row));
            return static_cast<short>(at);
        });
    r.Install<HXRow_GetNumListBrowserItems>(
        [](intptr_t d, intptr_t i) -> short
        {
            DialogItem* it = Item(d, i);
            return it != nullptr ? static_cast<short>(it->rows.size()) : -1;
        });
    r.Install<HXRow_DeleteListBrowserItem>(
        [](intptr_t d, intptr_t i, int32_t index) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || index < 0 || index >= static_cast<int32_t>(it->rows.size())) return false;
            it->rows.erase(it->rows.begin() + index);
            return true;
        });
    r.Install<HXRow_DeleteAllListBrowserItems>(
        [](intptr_t d, intptr_t i) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return false;
            it->rows.clear();
            return true;
        });
    r.Install<HXRow_SetListBrowserItemInfo>(
        [](intptr_t d, intptr_t i, int32_t row, int32_t column, intptr_t text, int32_t image) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || row < 0 || row >= static_cast<int32_t>(it->rows.size()) || column < 0)
                return false;
            auto& target = it->rows[row];
            if (column >= static_cast<int32_t>(target.cells.size()))
            {
                target.cells.resize(column + 1);
                target.images.resize(column + 1, -1);
            }
            target.cells[column] = FromPascal(text);
            target.images[column] = static_cast<int16_t>(image);
            return true;
        });
    r.Install<HXRow_GetListBrowserItemInfo>(
        [](intptr_t d, intptr_t i, int32_t row, int32_t column, intptr_t text, intptr_t image) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || row < 0 || row >= static_cast<int32_t>(it->rows.size()) || column < 0 ||
                column >= static_cast<int32_t>(it->rows[row].cells.size()))
                return false;
            ToPascal(text, it->rows[row].cells[column]);
            WriteOut<int16_t>(image, it->rows[row].images[column]);
            return true;
        });
    r.Install<HXRow_IsListBrowserItemSelected>(
        [](intptr_t d, intptr_t i, int32_t row) -> Boolean
        {
            DialogItem* it = Item(d, i);
            return it != nullptr && row >= 0 && row < static_cast<int32_t>(it->rows.size()) &&
                   it->rows[row].selected;
        });
    r.Install<HXRow_SetListBrowserSelection>(
        [](intptr_t d, intptr_t i, int32_t first, int32_t last, int32_t select) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || first < 0 || last < first || last >= static_cast<int32_t>(it->rows.size()))
                return false;
            for (int32_t row = first; row <= last; ++row)
                it->rows[row].selected = select != 0;
            return true;
        });
    r.Install<HXRow_GetNumSelectedListBrowserItems>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return -1;
            intptr_t count = 0;
            for (const auto& row : it->rows)
                count += row.selected ? 1 : 0;
            return count;
        });
    r.Install<HXRow_GetListBrowserEventInfo>(
        [](intptr_t d, intptr_t i, intptr_t type, intptr_t row, intptr_t column) -> Boolean
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr || !it->listBrowserEvent) return false;
            WriteOut(type, it->listBrowserEvent->type);
            WriteOut(row, it->listBrowserEvent->row);
            WriteOut(column, it->listBrowserEvent->column);
            return true;
        });
}

void InstallAlerts(RoutineTable& r)
{
    r.Install<HXRow_AlertCritical>(
        [](intptr_t text, intptr_t advice)
        { Service().Alert(AlertRecord::Kind::Critical, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertInform>(
        [](intptr_t text, intptr_t advice, int32_t, intptr_t, intptr_t, intptr_t)
        { Service().Alert(AlertRecord::Kind::Inform, FromPascal(text), FromPascal(advice)); });
    r.Install<HXRow_AlertQuestion>(
        [](intptr_t question, intptr_t advice, int32_t defaultButton, intptr_t, intptr_t, intptr_t, intptr_t,
           intptr_t, intptr_t, intptr_t) -> short
        {
            return Service().Alert(AlertRecord::Kind::Question, FromPascal(question), FromPascal(advice),
                                   static_cast<int16_t>(defaultButton));
        });
}
} // namespace

void DialogService::Install(RoutineTable& routines)
{
    InstallLayouts(routines);
    InstallItemState(routines);
    InstallCreation(routines);
    InstallValues(routines);
    InstallChoices(routines);
    InstallImagePopups(routines);
    InstallListBrowsers(routines);
    InstallAlerts(routines);
}
} // namespace StandIn
