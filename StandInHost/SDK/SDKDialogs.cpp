// The SDK interface's layout-dialog operations: the same item state as the
// numbered calls, kept by the session's dialog service.
#include "StandInSDK.h"
#include "SDKArgs.h"

#include "Core/CurrentSession.h"
#include "Core/FieldAccess.h"
#include "Core/RoutineTable.h"
#include "Dialogs/DialogService.h"
#include "Settings/SavedSettings.h"
#include "Core/PascalText.h"

#include <cstring>

namespace StandIn
{
using SDKArgs::Item;
using SDKArgs::Text;

namespace
{
DialogService& Service()
{
    return CurrentDialogs();
}

// Adds an item of the given kind to a dialog the service already holds; an unknown dialog gives
// null, which callers turn into false.
DialogItem* Create(int32_t dialogID, int32_t itemID, ItemKind kind)
{
    DialogLayout* layout = Service().Find(dialogID);
    return layout != nullptr ? &layout->Add(itemID, kind) : nullptr;
}

// The length-prefixed form the numbered calls take.
std::string Pascal(const std::string& text)
{
    // The first byte holds the length, capped at 255, and at most 255 characters follow; a
    // 300-character name becomes byte 255 plus its first 255 characters.
    std::string p(1, static_cast<char>(std::min<std::size_t>(text.size(), 255)));
    p.append(text, 0, 255);
    return p;
}
} // namespace

int32_t StandInSDK::RunLayoutDialog(int32_t dialogID, DialogEventHandlerProc handler, void* userData,
                                    const char* contextualHelpID)
{
    return Service().RunLayoutDialog(dialogID, handler, userData, Text(contextualHelpID));
}

int32_t StandInSDK::GenericRequest(int32_t code, void* in, void* out)
{
    // For the contextual-help request, the dialog ID is read from `in` and the help text is taken
    // from `out`; an unknown dialog answers 0 and stores nothing.
    if (code == Quadrix::kRequestSetContextualHelpID && in != nullptr)
    {
        DialogLayout* layout = Service().Find(ReadIn<int32_t>(reinterpret_cast<intptr_t>(in)));
        if (layout == nullptr) return 0;
        layout->contextualHelpID = Text(static_cast<const char*>(out));
        return 1;
    }
    // Tooltips of custom controls: accepted for a control the host knows.
    const void* ids = code == Quadrix::kRequestAddCustomCtrlToolTip       ? out
                      : code == Quadrix::kRequestRemoveCustomCtrlToolTips ? in
                                                                          : nullptr;
    // The add request carries its IDs in `out` and the remove request in `in`; memcpy copies them,
    // so the pointer needs no particular alignment. No tooltip is stored: the answer is only
    // whether the dialog holds that control.
    if (ids != nullptr)
    {
        SCustomCtrlIDs pair{};
        std::memcpy(&pair, ids, sizeof pair);
        return Service().FindItem(pair.dialogID, pair.controlID) != nullptr ? 1 : 0;
    }
    // Every other request code answers 0.
    return 0;
}

bool StandInSDK::SetFocusOnItem(int32_t dialogID, int32_t itemID)
{
    DialogLayout* layout = Service().Find(dialogID);
    // Focus only moves to an item the layout holds; otherwise the focus stays where it was.
    if (layout == nullptr || layout->Find(itemID) == nullptr) return false;
    layout->focus = itemID;
    return true;
}

bool StandInSDK::AlignColumnEdge(int32_t dialogID, int32_t itemID, int16_t group, int16_t mode)
{
    return SetField(Item(dialogID, itemID), &DialogItem::alignColumn, ItemAlignment{group, mode});
}

bool StandInSDK::GetListBrowserColumnWidth(int32_t dialogID, int32_t itemID, int16_t column, int16_t& width)
{
    DialogItem* item = Item(dialogID, itemID);
    // A negative or too-large column is refused before indexing, leaving `width` as the caller set
    // it.
    if (item == nullptr || column < 0 || column >= static_cast<int32_t>(item->columns.size())) return false;
    width = item->columns[column].width;
    return true;
}

bool StandInSDK::GetSavedValue(const char* category, const char* key, IHostTextOut& value)
{
    std::string text;
    // A missing setting returns false and leaves `value` unassigned; a null category or key is
    // looked up as an empty string.
    if (!CurrentSettings().Get(Text(category), Text(key), text)) return false;
    value.Assign(text.data(), text.size());
    return true;
}

void StandInSDK::SetSavedValue(const char* category, const char* key, const char* value)
{
    CurrentSettings().Set(Text(category), Text(key), Text(value));
}

bool StandInSDK::GetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t& state)
{
    // The three-state value shares the item's general `value` field, so a state set here is what
    // other value reads see.
    return ReadField(Item(dialogID, itemID), &DialogItem::value, state);
}

bool StandInSDK::SetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t state)
{
    return SetField(Item(dialogID, itemID), &DialogItem::value, state);
}

bool StandInSDK::SetStaticTextStyle(int32_t dialogID, int32_t itemID, int32_t style)
{
    return SetField(Item(dialogID, itemID), &DialogItem::textStyle, style);
}

void StandInSDK::DeselectEditText(int32_t dialogID, int32_t itemID)
{
    // Only the selection flag is cleared; the item's text stays as it was.
    SetField(Item(dialogID, itemID), &DialogItem::textSelected, false);
}

bool StandInSDK::CreateClassPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width)
{
    DialogItem* item = Create(dialogID, itemID, ItemKind::ClassPopup);
    if (item == nullptr) return false;
    // The width is stored as int16_t, so the 32-bit argument is narrowed.
    item->width = static_cast<int16_t>(width);
    return true;
}

void StandInSDK::SelectChoice(int32_t dialogID, int32_t itemID, int16_t index, bool select)
{
    if (DialogItem* item = Item(dialogID, itemID)) SelectChoiceOf(*item, index, select);
}

void StandInSDK::GetSelectedChoiceIndex(int32_t dialogID, int32_t itemID, int16_t& index)
{
    ReadField(Item(dialogID, itemID), &DialogItem::selected, index);
}

void StandInSDK::GetChoiceText(int32_t dialogID, int32_t itemID, int16_t index, IHostTextOut& text)
{
    DialogItem* item = Item(dialogID, itemID);
    // An unknown item or an index outside the choice list leaves `text` unassigned.
    if (item != nullptr && index >= 0 && index < static_cast<int32_t>(item->choices.size()))
        text.Assign(item->choices[index].data(), item->choices[index].size());
}

void StandInSDK::GetChoiceIndex(int32_t dialogID, int32_t itemID, const char* text, int16_t& index)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return;
    // An unknown item leaves `index` untouched; a known one starts at -1, which stays when nothing
    // matches.
    index = -1;
    const std::string wanted = Text(text);
    // The loop stops at the first match, so among duplicate choices the lowest index wins: choices
    // {A, B, A} with text A give 0.
    for (std::size_t i = 0; i < item->choices.size() && index < 0; ++i)
        if (item->choices[i] == wanted) index = static_cast<int16_t>(i);
}

bool StandInSDK::InsertProposedClassOrLayerItem(int32_t dialogID, int32_t itemID, const char* name,
                                                const char*)
{
    DialogItem* item = Item(dialogID, itemID);
    // A null or empty name is refused; otherwise the name is appended as a new choice and the
    // unnamed last argument is ignored.
    if (item == nullptr || Text(name).empty()) return false;
    item->choices.push_back(Text(name));
    return true;
}

// The drawing's objects are another service's: ask whatever routines the host has for them.
TQObjectHandle StandInSDK::GetNamedObject(const char* name)
{
    auto routine = reinterpret_cast<HXRow_GetNamedObject::Routine>(
        CurrentRoutines().Find(HXRow_GetNamedObject::kSelector));
    // Without a routine registered under this selector, no object can be looked up and null is
    // returned.
    if (routine == nullptr) return nullptr;
    // The routine takes the length-prefixed form, so a name longer than 255 characters is cut
    // before the lookup.
    const std::string pascal = Pascal(Text(name));
    return reinterpret_cast<TQObjectHandle>(routine(reinterpret_cast<const unsigned char*>(pascal.data())));
}

bool StandInSDK::CreateImageControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                                    const char* imagePath)
{
    DialogItem* item = Create(dialogID, itemID, ItemKind::ImageControl);
    if (item == nullptr) return false;
    // Width and height are narrowed to int16_t like the other created items.
    item->width = static_cast<int16_t>(width);
    item->height = static_cast<int16_t>(height);
    item->imagePath = Text(imagePath);
    return true;
}

bool StandInSDK::CreatePictureBox(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                                  bool hasFrame)
{
    DialogItem* item = Create(dialogID, itemID, ItemKind::Picture);
    if (item == nullptr) return false;
    item->width = static_cast<int16_t>(width);
    item->height = static_cast<int16_t>(height);
    // The item's general `flag` records whether the picture box has a frame.
    item->flag = hasFrame;
    return true;
}

bool StandInSDK::SetImageControlPath(int32_t dialogID, int32_t itemID, const char* imagePath)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    // A path and an icon are kept exclusive: setting the path drops any icon set earlier.
    item->imagePath = Text(imagePath);
    item->icon = nullptr;
    return true;
}

bool StandInSDK::SetImageControlIcon(int32_t dialogID, int32_t itemID, Quadrix::UI::IIcon* icon)
{
    DialogItem* item = Item(dialogID, itemID);
    if (item == nullptr) return false;
    item->icon = icon;
    // Setting an icon clears the path, so only one image source is ever recorded.
    item->imagePath.clear();
    return true;
}

bool StandInSDK::CreateThumbnailPopup(int32_t dialogID, int32_t itemID)
{
    // Success only means the dialog is known and the item was added; no other state is set.
    return Create(dialogID, itemID, ItemKind::ThumbnailPopup) != nullptr;
}

void StandInSDK::SetSliderLiveUpdate(int32_t dialogID, int32_t itemID, bool liveUpdate)
{
    SetField(Item(dialogID, itemID), &DialogItem::liveUpdate, liveUpdate);
}

void StandInSDK::ShowByClassChoice(int32_t dialogID, int32_t itemID)
{
    // SelectClassChoice needs this flag, so the by-class choice must be shown before it can be
    // selected.
    SetField(Item(dialogID, itemID), &DialogItem::byClassShown, true);
}

void StandInSDK::SelectClassChoice(int32_t dialogID, int32_t itemID, bool select)
{
    // The selection only holds once the choice is shown; selecting before ShowByClassChoice stores
    // false.
    if (DialogItem* item = Item(dialogID, itemID)) item->byClassSelected = select && item->byClassShown;
}

bool StandInSDK::IsClassChoiceSelected(int32_t dialogID, int32_t itemID)
{
    // The flag is true only after the choice was shown and then selected.
    return GetField(Item(dialogID, itemID), &DialogItem::byClassSelected);
}
} // namespace StandIn
