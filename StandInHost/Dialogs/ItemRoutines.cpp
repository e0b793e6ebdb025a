// The layout-dialog routines over single items: their state and texts, their
// creation by kind, and their values.
#include "DialogRoutines.h"

#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineTable.h"
#include "Memory/HandleHeap.h"

#include <charconv>
#include <cstdlib>
#include <cstring>

namespace StandIn::DialogRoutines
{
namespace
{
// Adds an item of the given kind to the dialog's layout and returns it. It returns null when the
// dialog value names no layout, so the creation routines that check the result do nothing for an
// unknown dialog. The item id is narrowed to 32 bits.
DialogItem* Create(intptr_t dialog, intptr_t item, ItemKind kind, std::string text = {})
{
    DialogLayout* layout = Layout(dialog);
    return layout != nullptr ? &layout->Add(static_cast<int32_t>(item), kind, std::move(text)) : nullptr;
}

bool ParseInteger(const std::string& text, int32_t& value)
{
    const char* first = text.data();
    const char* last = first + text.size();
    // Only leading spaces are skipped, because from_chars accepts no leading whitespace or plus
    // sign.
    while (first < last && *first == ' ')
        ++first;
    auto [end, error] = std::from_chars(first, last, value);
    // The rest of the text must be consumed entirely and must not be empty. Examples: "  42" gives
    // 42 and true; "42 " fails on the trailing space; "   " fails as empty. A value outside int32
    // range reports an error and fails.
    return error == std::errc() && end == last && first != last;
}

bool ParseReal(const std::string& text, double& value)
{
    // Without this check an empty string would pass, because strtod leaves end at the start, which
    // equals the end of an empty text.
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // strtod skips leading whitespace itself, but trailing characters fail the check. Example:
    // "1.5" succeeds, while "1.5x" and "1.5 " fail.
    return end == text.c_str() + text.size();
}
} // namespace

void InstallItemState(RoutineTable& r)
{
    // Enabled, visible, editable and indeterminate are each a plain flag on the item. So the
    // generic SetItem and ItemField routines, keyed by member pointer, serve all of them.
    r.Install<HXRow_EnableItem>(&SetItem<&DialogItem::enabled>);
    r.Install<HXRow_IsItemEnabled>(&ItemField<&DialogItem::enabled>);
    r.Install<HXRow_ShowItem>(&SetItem<&DialogItem::visible>);
    r.Install<HXRow_IsItemVisible>(&ItemField<&DialogItem::visible>);
    r.Install<HXRow_SetTextEditable>(&SetItem<&DialogItem::editable>);
    r.Install<HXRow_SetComponentIndeterminate>(&SetItem<&DialogItem::indeterminate>);
    // The dialog's own id as item id names its title.
    r.Install<HXRow_SetItemText>(
        [](intptr_t dialog, intptr_t item, const unsigned char* text)
        {
            // An existing item wins. The title is set only when no item has this id and the id
            // equals the dialog's own value.
            if (DialogItem* it = Item(dialog, item))
                it->text = FromPascal(text);
            else if (DialogLayout* layout = Layout(dialog); layout != nullptr && item == dialog)
                layout->title = FromPascal(text);
        });
    r.Install<HXRow_GetItemText>(
        [](intptr_t dialog, intptr_t item, unsigned char* out)
        {
            // Uses the same fallback as setting the text. When neither item nor title applies, out
            // is left untouched.
            if (DialogItem* it = Item(dialog, item))
                ToPascal(out, it->text);
            else if (DialogLayout* layout = Layout(dialog); layout != nullptr && item == dialog)
                ToPascal(out, layout->title);
        });
    r.Install<HXRow_SetHelpText>([](intptr_t dialog, intptr_t item, const unsigned char* text)
                                 { SetField(Item(dialog, item), &DialogItem::help, FromPascal(text)); });
}

void InstallCreation(RoutineTable& r)
{
    r.Install<HXRow_CreateCheckBox>([](intptr_t d, intptr_t i, const unsigned char* text)
                                    { Create(d, i, ItemKind::CheckBox, FromPascal(text)); });
    // Three-state checkboxes share the CheckBox kind. This is the only variant that reports
    // whether creation succeeded.
    r.Install<HXRow_CreateThreeStateCheckBox>(
        [](intptr_t d, intptr_t i, const unsigned char* text) -> Boolean
        { return Create(d, i, ItemKind::CheckBox, FromPascal(text)) != nullptr; });
    r.Install<HXRow_CreateRadioButton>([](intptr_t d, intptr_t i, const unsigned char* text)
                                       { Create(d, i, ItemKind::RadioButton, FromPascal(text)); });
    r.Install<HXRow_CreatePushButton>([](intptr_t d, intptr_t i, const unsigned char* text)
                                      { Create(d, i, ItemKind::PushButton, FromPascal(text)); });
    r.Install<HXRow_CreateGroupBox>(
        [](intptr_t d, intptr_t i, const unsigned char* text, int32_t flag)
        {
            // The flag is stored only when the item was created, which is the same guard used by
            // every creation that sets extra fields.
            if (DialogItem* it = Create(d, i, ItemKind::GroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateCheckBoxGroupBox>(
        [](intptr_t d, int32_t i, const unsigned char* text, int32_t flag)
        {
            if (DialogItem* it = Create(d, i, ItemKind::CheckGroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateRadioButtonGroupBox>(
        [](intptr_t d, int32_t i, const unsigned char* text, int32_t flag)
        {
            if (DialogItem* it = Create(d, i, ItemKind::RadioGroupBox, FromPascal(text))) it->flag = flag;
        });
    r.Install<HXRow_CreateStaticText>(
        [](intptr_t d, intptr_t i, const unsigned char* text, int32_t width)
        {
            // The width is narrowed to 16 bits, so values outside the int16 range wrap.
            if (DialogItem* it = Create(d, i, ItemKind::StaticText, FromPascal(text)))
                it->width = static_cast<int16_t>(width);
        });
    r.Install<HXRow_CreateEditText>(
        [](intptr_t d, intptr_t i, const unsigned char* text, int32_t width, int32_t height)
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
            // The initial value is kept as decimal text, which GetEditInteger parses back.
            // Example: 7 becomes "7".
            if (DialogItem* it =
                    Create(d, i, ItemKind::EditInteger, std::to_string(static_cast<int32_t>(initial))))
                it->width = static_cast<int16_t>(width);
        });
    r.Install<HXRow_CreateEditReal>(
        [](intptr_t d, intptr_t i, intptr_t type, double initial, int32_t width)
        {
            char buffer[32];
            // to_chars without a format writes the shortest text that reads back as the same
            // double. Example: 0.1 gives "0.1" and 1e300 gives "1e+300". 32 bytes hold any such
            // form.
            auto end = std::to_chars(buffer, buffer + sizeof buffer, initial).ptr;
            if (DialogItem* it = Create(d, i, ItemKind::EditReal, std::string(buffer, end)))
            {
                it->realType = static_cast<int16_t>(type);
                it->width = static_cast<int16_t>(width);
            }
        });
    // The generic creation call: 2 colour button, 3 slider, 8 marker popup.
    r.Install<HXRow_CreateControl>(
        [](intptr_t d, intptr_t i, intptr_t kind, const unsigned char* text, intptr_t data)
        {
            // Any code other than 2, 3 or 8 becomes Other. The raw code is kept in hostKind and
            // data becomes the initial value.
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
    // The colour popup's third argument is ignored.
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
            // Works the same way as tab panes: only an existing group is moved, into the swap
            // control.
            if (DialogItem* it = Item(d, group))
                it->placement =
                    ItemPlacement::Of(ItemPlacement::Relation::FirstInGroup, static_cast<int32_t>(swap));
        });
}

void InstallValues(RoutineTable& r)
{
    r.Install<HXRow_GetBooleanItem>(
        [](intptr_t d, intptr_t i, Boolean* out)
        {
            // Any nonzero value reads as true. Example: a three-state value of 2 reads here as
            // true.
            if (DialogItem* it = Item(d, i)) WriteOut<Boolean>(out, it->value != 0);
        });
    r.Install<HXRow_SetBooleanItem>(
        [](intptr_t d, intptr_t i, int32_t value)
        {
            if (DialogItem* it = Item(d, i))
            {
                // Stores only 0 or 1 and clears indeterminate, so a boolean set always leaves a
                // definite state.
                it->value = value != 0;
                it->indeterminate = false;
            }
        });
    // The three-state routines read and write the raw value, which is not limited to 0 and 1.
    r.Install<HXRow_GetThreeStateCheckBoxState>(&WriteItem<&DialogItem::value>);
    r.Install<HXRow_SetThreeStateCheckBoxState>(&SetItem<&DialogItem::value>);
    r.Install<HXRow_GetEditInteger>(
        [](intptr_t d, intptr_t i, int32_t* out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            int32_t value = 0;
            // When the item is missing or its text is not a whole integer, false is returned and
            // out is not written. Example: "12a" fails.
            if (it == nullptr || !ParseInteger(it->text, value)) return false;
            WriteOut(out, value);
            return true;
        });
    r.Install<HXRow_SetEditInteger>(
        [](intptr_t d, intptr_t i, intptr_t value)
        {
            // The value is narrowed to int32 before formatting, as in CreateEditInteger.
            if (DialogItem* it = Item(d, i)) it->text = std::to_string(static_cast<int32_t>(value));
        });
    r.Install<HXRow_GetEditReal>(
        [](intptr_t d, intptr_t i, int32_t type, double* out) -> Boolean
        {
            DialogItem* it = Item(d, i);
            double value = 0;
            if (it == nullptr || !ParseReal(it->text, value)) return false;
            // A successful read records the requested type on the item. The number itself is not
            // converted by type.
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
                // Uses the same shortest round-trip formatting as CreateEditReal, then records the
                // type.
                it->text = std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
                it->realType = static_cast<int16_t>(type);
            }
        });
    r.Install<HXRow_SelectEditText>(&MarkItem<&DialogItem::textSelected, true>);
    r.Install<HXRow_DeselectEditText>(&MarkItem<&DialogItem::textSelected, false>);
    // Multi-line texts travel in host handles holding NUL-terminated text.
    r.Install<HXRow_GetMultilineText>(
        [](intptr_t d, intptr_t i) -> intptr_t
        {
            DialogItem* it = Item(d, i);
            if (it == nullptr) return 0;
            // The size includes the terminator. Example: "ab" needs 3 bytes. If allocation fails,
            // 0 is returned.
            Handle h = CurrentMemory().NewHandle(it->text.size() + 1);
            if (h != nullptr) std::memcpy(*h, it->text.c_str(), it->text.size() + 1);
            return reinterpret_cast<intptr_t>(h);
        });
    r.Install<HXRow_SetMultilineText>(
        [](intptr_t d, intptr_t i, Handle handle)
        {
            DialogItem* it = Item(d, i);
            auto h = reinterpret_cast<Handle>(handle);
            HandleHeap& memory = CurrentMemory();
            // The value is accepted only when the heap recognises it as a handle, before any bytes
            // are read.
            if (it == nullptr || !memory.IsHandle(h)) return;
            const std::size_t size = memory.GetHandleSize(h);
            // strnlen keeps the read within the handle's size. The text stops at the first NUL, or
            // takes the whole block if it has none.
            it->text.assign(*h, strnlen(*h, size));
        });
    // Control data shares the value field used by checkboxes and by CreateControl's data argument.
    r.Install<HXRow_GetControlData>(&WriteItem<&DialogItem::value>);
    r.Install<HXRow_SetControlData>(&SetItem<&DialogItem::value>);
    r.Install<HXRow_GetColorButton>(&WriteItem<&DialogItem::color>);
    r.Install<HXRow_SetColorButton>(&ReadItem<&DialogItem::color>);
    r.Install<HXRow_GetColorChoice>(&WriteItem<&DialogItem::colorIndex>);
    r.Install<HXRow_SetColorChoice>(&SetItem<&DialogItem::colorIndex>);
    r.Install<HXRow_GetPatternData>(
        [](intptr_t d, intptr_t i, int16_t* pattern, int16_t* fore, int16_t* back)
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
                // The int32 arguments are narrowed to int16 fields, so out-of-range values wrap.
                it->pattern = static_cast<int16_t>(pattern);
                it->foreIndex = static_cast<int16_t>(fore);
                it->backIndex = static_cast<int16_t>(back);
            }
        });
    r.Install<HXRow_GetLineAttributeData>(
        [](intptr_t d, intptr_t i, int16_t* style, int16_t* weight)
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
                // Both fields are narrowed to 16 bits, like the separate line style and weight
                // setters below.
                it->lineStyle = static_cast<int16_t>(style);
                it->lineWeight = static_cast<int16_t>(weight);
            }
        });
    r.Install<HXRow_GetLineStyleChoice>(&WriteItem<&DialogItem::lineStyle>);
    r.Install<HXRow_SetLineStyleChoice>(&SetItem<&DialogItem::lineStyle>);
    r.Install<HXRow_GetLineWeightChoice>(&WriteItem<&DialogItem::lineWeight>);
    r.Install<HXRow_SetLineWeightChoice>(&SetItem<&DialogItem::lineWeight>);
    r.Install<HXRow_GetMarkerChoice>(
        [](intptr_t d, intptr_t i, int16_t* style, int16_t* angle, double* size, double* width,
           uint32_t* thicknessBasis, double* thickness)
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
} // namespace StandIn::DialogRoutines
