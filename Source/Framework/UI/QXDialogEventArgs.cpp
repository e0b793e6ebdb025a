/*
 * Reads the host's event data for QXDialogEventArgs as 32-bit words, and asks the host directly
 * about list-browser events.
 */
#include "QXDialogEventArgs.h"

#include "Framework/HostAccess/HostCalls.h"

#include <cstring>

namespace QXFC::QXUI
{
QXDialogEventArgs::~QXDialogEventArgs()
{
    // The destructor only zeroes the IDs and drops the data pointer; nothing is freed.
    fDialogID = 0;
    fControlID = 0;
    fData = nullptr;
}

int32_t QXDialogEventArgs::Word(int index) const
{
    int32_t word = 0;
    // memcpy reads the word at byte offset index * 4 with no need for the data to be aligned. For
    // example, Word(2) reads bytes 8 to 11.
    std::memcpy(&word, static_cast<const char*>(fData) + index * sizeof word, sizeof word);
    return word;
}

int32_t QXDialogEventArgs::GetEventData() const
{
    return fData != nullptr ? Word(0) : 0;
}

int32_t QXDialogEventArgs::GetListBrowserEvent(uint32_t& row, uint32_t& column) const
{
    int32_t type = 0;
    int32_t hostRow = 0;
    int32_t hostColumn = 0;
    if (!HX_GetListBrowserEventInfo(gCBP, fDialogID, fControlID, &type, &hostRow, &hostColumn)) return 0;
    row = static_cast<uint32_t>(hostRow);
    column = static_cast<uint32_t>(hostColumn);
    return type;
}

int32_t QXDialogEventArgs::GetCustomCtrlEventPosX() const
{
    return fData != nullptr ? Word(1) : 0;
}

int32_t QXDialogEventArgs::GetCustomCtrlEventPosY() const
{
    return fData != nullptr ? Word(2) : 0;
}
} // namespace QXFC::QXUI
