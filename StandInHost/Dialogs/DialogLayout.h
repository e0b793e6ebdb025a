// One layout dialog of the stand-in host: its frame, buttons and items. Items 1
// and 2 are the OK and Cancel buttons of every layout.
#pragma once

#include "DialogItem.h"

#include <cstdint>
#include <map>
#include <string>

namespace StandIn
{
class DialogLayout
{
public:
    DialogLayout(int32_t id, std::string title, std::string okText, std::string cancelText);
    // Takes its window, port and views with it (CustomRoutines.cpp).
    ~DialogLayout();
    DialogLayout(DialogLayout&&) = default;
    DialogLayout& operator=(DialogLayout&&) = delete;

    int32_t Id() const { return mId; }

    // The item of an id; null when the layout has none.
    DialogItem* Find(int32_t itemID);
    const DialogItem* Find(int32_t itemID) const;
    // Creates the item, or makes an existing one of that id anew.
    DialogItem& Add(int32_t itemID, ItemKind kind, std::string text = {});
    // Items in creation order.
    const std::vector<int32_t>& Order() const { return mOrder; }

    // True when every placement names items the layout has.
    bool Verify();

    std::string title;
    bool hasHelp = false;
    bool resizable = false;
    bool resizeWidth = false;
    bool resizeHeight = false;
    int32_t resource = 0; // the layout resource it came from; 0 when built in code
    bool verified = false;
    std::string contextualHelpID;
    int32_t focus = 0; // the item with the keyboard focus; 0 for none
    int16_t left = 100;
    int16_t top = 100;
    int16_t width = 400;
    int16_t height = 300;
    // The desktop window and the drawing port of the dialog, made when a
    // control is first overridden.
    DesktopHandles desktop;

private:
    int32_t mId;
    std::map<int32_t, DialogItem> mItems;
    std::vector<int32_t> mOrder;
};
} // namespace StandIn
