// The mode-bar providers of a tool: the one every event of the tool reaches
// through its sink, and the one that also builds the mode bar at set-up.
// Groups and their values count from 0 on the tool's side and from 1 on the
// host's; texts go to the host calls length-prefixed, to the SDK as C strings.
#pragma once

#include "ToolProviders.h"

namespace QXFC::PluginSupport
{
// The eight mode-bar operations, on either provider interface.
template <class Interface> class TModeBarOperations : public Interface
{
public:
    void EnableModeGroup(uint32_t group, bool enable) const override;
    void SetHelpString(const TXString& text) const override;
    void SetHighlightedHelpString(const TXString& text) const override;
    // The host's value less 1; -1 when the host has none.
    int32_t GetModeGroupValue(uint32_t group) const override;
    void SetModeGroupValue(uint32_t group, int32_t value) const override;
    void InsertPullDownMenuItem(uint32_t group, const TXString& text) const override;
    // The item goes as it stands, not shifted.
    void SetPullDownMenuSelection(uint32_t group, uint32_t item) const override;
    bool SetButtonsHelpText(const TXStringArray& texts) const override;
};

class CModeBarProvider final : public TModeBarOperations<IToolModeBarProvider>
{
};

class CModeBarInitProvider final : public TModeBarOperations<IToolModeBar2InitProvider>
{
public:
    void AddButtonModeGroup(short iconID) const override;
    // The host takes the flag before the icon.
    void AddCheckModeGroup(short iconID, bool initialState) const override;
    void AddPullDownMenuModeGroup(const TXString& label) const override;
    void AddRadioModeGroup(uint32_t initialSelection, uint32_t second, short icon1, short icon2, short icon3,
                           short icon4, short icon5, short icon6) const override;
    void AddTextButtonModeGroup(const TXString& label) const override;
    void AddButtonModeGroup2(const TXString& imageSpec) const override;
    void AddCheckModeGroup2(const TXString& imageSpec, bool initialState) const override;
    void AddRadioModeGroup2(uint32_t initialSelection, const TXStringArray& imageSpecs) const override;
};
} // namespace QXFC::PluginSupport
