// The host's list-browser column kinds, passed between the module and the host
// unchanged. Only the values the module and the host give meaning to are named;
// any other host value passes through as a number.
#pragma once

#include <cstdint>

// How a column's cells respond to the user.
enum EListBrowserControlType : int32_t
{
    // Plain cells; the framework does not send it, as the host's columns start so.
    kListBrowserControlNone = 1,
    // A click steps the cell through the column's choices (each an image and a text).
    kListBrowserControlMultiState = 3,
    // The cells hold numbers and sort by their values.
    kListBrowserControlNumber = 6,
};

// How a column's cells show, and show while edited.
enum EListBrowserDisplayType : int32_t
{
    // The cell shows its image only.
    kListBrowserDisplayImageOnly = 1,
};

// How an owner-drawn cell is drawn; the module passes it through.
enum EListBrowserOwnerDrawnType : int32_t
{
};
