// What the stand-in host keeps for custom-drawn controls, trees and pane
// controls beside an item's common state.
#pragma once

#include "CustomControlRecords.h"
#include "Desktop/Views.h"
#include "TreeModel.h"
#include "ViewGeometry.h"

#include <cstdint>
#include <utility>

namespace StandIn
{
// The scrollable area of a custom control, as the module last set it.
struct CustomScrollArea
{
    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t lineStep = 0;
    bool flags[3] = {false, false, false};
};

struct CustomItemState
{
    // The item's rectangle in its window; a custom control without one gets a
    // place of its creation size when it is overridden.
    ViewRect frame{};
    CustomControlHandlerProc handler = nullptr;
    Desktop::ViewRef view = nullptr;
    CustomScrollArea scroll;
    int32_t refreshes = 0;
    int32_t activePane = -1; // tab and swap controls: the pane last displayed
    TreeModel tree;
};
// A dialog's desktop window and drawing port, disposed with it; a move leaves
// the source without them.
struct DesktopHandles
{
    Desktop::WindowRef window = nullptr;
    Desktop::PortRef port = nullptr;

    DesktopHandles() = default;
    DesktopHandles(DesktopHandles&& other) noexcept
        : window(std::exchange(other.window, nullptr)), port(std::exchange(other.port, nullptr))
    {
    }
    DesktopHandles& operator=(DesktopHandles&&) = delete;
    ~DesktopHandles(); // CustomRoutines.cpp
};
} // namespace StandIn
