// The SDK of no host: every operation answers its type's zero (null, false, 0)
// and writes nothing through its out-arguments, as a host call without its
// routine does. Reached through QXFC::SDK() while gSDK is null.
#pragma once

#include "Quadrix/ISDK.h"

namespace QXFC
{
class NullSDK final : public Quadrix::ISDK
{
public:
    // Never counted: one lives for the whole process.
    uint32_t AddRef() override { return 1; }
    uint32_t Release() override { return 1; }

    void* AllocateBlock(size_t) override { return {}; }
    void ReleaseBlock(void*) override {}
    Boolean GetProgramVariable(short, void*) override { return {}; }
    void DisposePtr(void*) override {}
    Handle NewHandle(std::size_t) override { return {}; }
    void* NewPtr(std::size_t) override { return {}; }
    void ForEachObjectN(short, Quadrix::SDKForEachObjectProc, void*) override {}
    short GetObjectTypeN(TQObjectHandle) override { return {}; }
    int32_t RunLayoutDialog(int32_t, DialogEventHandlerProc, void*, const char*) override { return {}; }
    int32_t GenericRequest(int32_t, void*, void*) override { return {}; }
    bool SetFocusOnItem(int32_t, int32_t) override { return {}; }
    bool AlignColumnEdge(int32_t, int32_t, int16_t, int16_t) override { return {}; }
    bool GetListBrowserColumnWidth(int32_t, int32_t, int16_t, int16_t&) override { return {}; }
    bool GetSavedValue(const char*, const char*, IHostTextOut&) override { return {}; }
    void SetSavedValue(const char*, const char*, const char*) override {}
    bool GetThreeStateCheckBoxState(int32_t, int32_t, int32_t&) override { return {}; }
    bool SetThreeStateCheckBoxState(int32_t, int32_t, int32_t) override { return {}; }
    bool SetStaticTextStyle(int32_t, int32_t, int32_t) override { return {}; }
    void DeselectEditText(int32_t, int32_t) override {}
    bool CreateClassPullDownMenu(int32_t, int32_t, int32_t) override { return {}; }
    void SelectChoice(int32_t, int32_t, int16_t, bool) override {}
    void GetSelectedChoiceIndex(int32_t, int32_t, int16_t&) override {}
    void GetChoiceText(int32_t, int32_t, int16_t, IHostTextOut&) override {}
    void GetChoiceIndex(int32_t, int32_t, const char*, int16_t&) override {}
    bool InsertProposedClassOrLayerItem(int32_t, int32_t, const char*, const char*) override { return {}; }
    TQObjectHandle GetNamedObject(const char*) override { return {}; }
    bool CreateImageControl(int32_t, int32_t, int32_t, int32_t, const char*) override { return {}; }
    bool CreatePictureBox(int32_t, int32_t, int32_t, int32_t, bool) override { return {}; }
    bool SetImageControlPath(int32_t, int32_t, const char*) override { return {}; }
    bool SetImageControlIcon(int32_t, int32_t, Quadrix::UI::IIcon*) override { return {}; }
    bool CreateThumbnailPopup(int32_t, int32_t) override { return {}; }
    void SetSliderLiveUpdate(int32_t, int32_t, bool) override {}
    void ShowByClassChoice(int32_t, int32_t) override {}
    void SelectClassChoice(int32_t, int32_t, bool) override {}
    bool IsClassChoiceSelected(int32_t, int32_t) override { return {}; }
    void SetModeBarHelpText(const char*) override {}
    int32_t TrackToolHotSpot(Boolean&, WorldPt3&) override { return {}; }
    void SetHighlightedHelpString(const char*) override {}
    int32_t DefaultToolEvent(int32_t, bool, intptr_t, intptr_t, intptr_t, void**) override { return {}; }
    int32_t SetModeBarButtonsHelpText(const char* const*, uint32_t) override { return {}; }
    int32_t AddToolHotSpot(int16_t, const WorldPt3&, const char*, const char*, int32_t) override
    {
        return {};
    }
    void AddIconButtonModeGroup(int16_t) override {}
    void AddIconCheckModeGroup(bool, int16_t) override {}
    void AddIconRadioModeGroup(int16_t, int16_t, int16_t, int16_t, int16_t, int16_t, int16_t,
                               int16_t) override
    {
    }
    int32_t AddButtonModeGroup(const char*) override { return {}; }
    int32_t AddCheckModeGroup(bool, const char*) override { return {}; }
    int32_t AddRadioModeGroup(int16_t, const char* const*, uint32_t) override { return {}; }
    void GetResourceString(IHostTextOut&, int16_t, int16_t, bool, bool) override {}
    void GetResourceStrings(const int16_t*, const int16_t*, uint32_t, IHostTextListOut&, bool, bool) override
    {
    }
    short GetObjectType(TQObjectHandle) override { return {}; }
    void GetObjectName(TQObjectHandle, IHostTextOut&) override {}
    bool GetObjectBox(TQObjectHandle, WorldRect&) override { return {}; }
    bool SetObjectBox(TQObjectHandle, const WorldRect&) override { return {}; }
    void MoveObject(TQObjectHandle, double, double) override {}
    void RotateObject(TQObjectHandle&, const WorldPt&, double) override {}
    void ScaleObject(TQObjectHandle, const WorldPt&, double, double) override {}
    Boolean ScaleObject3D(TQObjectHandle, const WorldPt3&, const WorldPt3&) override { return {}; }
    bool GetTextOrigin(TQObjectHandle, WorldPt&) override { return {}; }
    void SetTextOrigin(TQObjectHandle, const WorldPt&) override {}
    void RotateText(TQObjectHandle, double, int32_t) override {}
    TQObjectHandle FirstMemberObj(TQObjectHandle) override { return {}; }
    TQObjectHandle NextObject(TQObjectHandle) override { return {}; }
    bool GetObjectVariable(TQObjectHandle, short, TVariableBlock&) override { return {}; }
    TQObjectHandle GetStoryLink(TQObjectHandle) override { return {}; }
    TQObjectHandle GetStoryOfLink(TQObjectHandle) override { return {}; }
    bool GetColors(TQObjectHandle, HXColorRecord&) override { return {}; }
    bool SetColors(TQObjectHandle, HXColorRecord) override { return {}; }
    short GetPenPattern(TQObjectHandle) override { return {}; }
    bool SetPenPattern(TQObjectHandle, short) override { return {}; }
    int32_t GetFillPattern(TQObjectHandle) override { return {}; }
    bool SetFillPattern(TQObjectHandle, int32_t) override { return {}; }
    short GetLineWeight(TQObjectHandle) override { return {}; }
    bool SetLineWeight(TQObjectHandle, short) override { return {}; }
    uint8_t GetOpacity(TQObjectHandle) override { return {}; }
    bool SetOpacity(TQObjectHandle, uint8_t) override { return {}; }
    Boolean GetPenColorByClass(TQObjectHandle) override { return {}; }
    bool SetPenColorByClass(TQObjectHandle) override { return {}; }
    Boolean GetFillColorByClass(TQObjectHandle) override { return {}; }
    bool SetFillColorByClass(TQObjectHandle) override { return {}; }
    Boolean GetPenPatternByClass(TQObjectHandle) override { return {}; }
    bool SetPenPatternByClass(TQObjectHandle) override { return {}; }
    Boolean GetFillPatternByClass(TQObjectHandle) override { return {}; }
    bool SetFillPatternByClass(TQObjectHandle) override { return {}; }
    Boolean GetLineWeightByClass(TQObjectHandle) override { return {}; }
    bool SetLineWeightByClass(TQObjectHandle) override { return {}; }
    Boolean GetArrowByClass(TQObjectHandle) override { return {}; }
    bool SetArrowByClass(TQObjectHandle) override { return {}; }
    void GetArrowHeads(TQObjectHandle, Boolean&, Boolean&, int32_t&, short&) override {}
    void GetArrowHeadsN(TQObjectHandle, Boolean&, Boolean&, int32_t&, double&) override {}
    bool SetArrowHeads(TQObjectHandle, Boolean, Boolean, int32_t, short) override { return {}; }
    bool SetArrowHeadsN(TQObjectHandle, Boolean, Boolean, int32_t, double) override { return {}; }
    bool GetDefaultColors(HXColorRecord&) override { return {}; }
    bool SetDefaultColors(HXColorRecord) override { return {}; }
    short GetDefaultPenPattern() override { return {}; }
    bool SetDefaultPenPattern(short) override { return {}; }
    int32_t GetDefaultFillPattern() override { return {}; }
    bool SetDefaultFillPattern(int32_t) override { return {}; }
    short GetDefaultLineWeight() override { return {}; }
    bool SetDefaultLineWeight(short) override { return {}; }
    uint8_t GetDefaultOpacity() override { return {}; }
    bool SetDefaultOpacity(uint8_t) override { return {}; }
    Boolean GetDefaultPenColorByClass() override { return {}; }
    bool SetDefaultPenColorByClass() override { return {}; }
    Boolean GetDefaultFillColorByClass() override { return {}; }
    bool SetDefaultFillColorByClass() override { return {}; }
    Boolean GetDefaultPenPatternByClass() override { return {}; }
    bool SetDefaultPenPatternByClass() override { return {}; }
    Boolean GetDefaultFillPatternByClass() override { return {}; }
    bool SetDefaultFillPatternByClass() override { return {}; }
    Boolean GetDefaultLineWeightByClass() override { return {}; }
    bool SetDefaultLineWeightByClass() override { return {}; }
    Boolean GetDefaultArrowByClass() override { return {}; }
    bool SetDefaultArrowByClass() override { return {}; }
    void GetDefaultArrowHeads(Boolean&, Boolean&, int32_t&, short&) override {}
    void GetDefaultArrowHeadsN(Boolean&, Boolean&, int32_t&, double&) override {}
    bool SetDefaultArrowHeads(Boolean, Boolean, int32_t, short) override { return {}; }
    bool SetDefaultArrowHeadsN(Boolean, Boolean, int32_t, double) override { return {}; }
    void GetMarker(TQObjectHandle, short&, short&, short&, Boolean&, Boolean&) override {}
    bool SetMarker(TQObjectHandle, unsigned short, short, short, Boolean, Boolean) override { return {}; }
    bool GetFillOriginPoint(TQObjectHandle, WorldPt&) override { return {}; }
    bool SetFillOriginPoint(TQObjectHandle, const WorldPt&) override { return {}; }
    bool GetFillIAxisEndPoint(TQObjectHandle, WorldPt&) override { return {}; }
    bool SetFillIAxisEndPoint(TQObjectHandle, const WorldPt&) override { return {}; }
    bool GetFillJAxisEndPoint(TQObjectHandle, WorldPt&) override { return {}; }
    bool SetFillJAxisEndPoint(TQObjectHandle, const WorldPt&) override { return {}; }
    bool GetFillPoints(TQObjectHandle, WorldPt&, WorldPt&, WorldPt&) override { return {}; }
    bool EditClassWithUI(int32_t) override { return {}; }
    bool CreateClassWithUI(const char*, IHostTextOut&) override { return {}; }
    int32_t GetActiveClass() override { return {}; }
    double GetVertexMaxRadius(TQObjectHandle, short) override { return {}; }
    void TransformNurbsObject(TQObjectHandle, const TransformMatrix&) override {}
    bool SetItemIndeterminate(int32_t, int32_t, bool) override { return {}; }
    bool CreatePullDownMenu(int32_t, int32_t, int32_t) override { return {}; }
    bool CreateEnhancedPullDownMenu(int32_t, int32_t, int32_t, bool) override { return {}; }
    bool EnablePullDownMenuItem(int32_t, int32_t, int32_t, bool) override { return {}; }
    bool AddEnhancedPullDownMenuItem(int32_t, int32_t, const char*, const char*) override { return {}; }
    int32_t RemoveEnhancedPullDownMenuItems(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    int32_t ShowEnhancedPullDownMenuGroupIcon(int32_t, int32_t, bool) override { return {}; }
    bool EnableListBrowserRadioToolTips(int32_t, int32_t) override { return {}; }
    bool SetListBrowserSortDirection(int32_t, int32_t, int16_t, bool) override { return {}; }
    bool SetListBrowserItemToolTip(int32_t, int32_t, const char*, const char*, int16_t, int16_t) override
    {
        return {};
    }
    bool GetListBrowserItemTileRef(int32_t, int32_t, int16_t, int16_t, int32_t&) override { return {}; }
    bool SetListBrowserItemTileRef(int32_t, int32_t, int16_t, int16_t, int32_t) override { return {}; }
    int16_t AddListBrowserImageByPath(int32_t, int32_t, const char*, const char*) override { return -1; }
    bool CreateTreeControl(int32_t, int32_t, int32_t, int32_t) override { return {}; }
    bool GetTreeControlSelectedItem(int32_t, int32_t, int32_t&) override { return {}; }
    int32_t InsertTreeControlItem(int32_t, int32_t, const char*, int32_t, int32_t) override { return -1; }
    bool RemoveTreeControlItem(int32_t, int32_t, int32_t) override { return {}; }
    bool ExpandTreeControlItem(int32_t, int32_t, int32_t, bool) override { return {}; }
    bool SelectTreeControlItem(int32_t, int32_t, int32_t) override { return {}; }
    bool SetTreeControlItemData(int32_t, int32_t, int32_t, intptr_t) override { return {}; }
    bool GetTreeControlItemData(int32_t, int32_t, int32_t, intptr_t&) override { return {}; }
    bool GetComponentRect(int32_t, int32_t, int16_t&, int16_t&, int16_t&, int16_t&) override { return {}; }
    bool DrawSymbolPreview(Quadrix::IDrawPad*, intptr_t, const ViewRect&, int16_t, int16_t,
                           ViewRect*) override
    {
        return {};
    }
    void DeselectAll() override {}
    void TrackObject(TQObjectHandle&, int16_t&, int32_t&) override {}
    void SelectObject(TQObjectHandle, bool) override {}
    void DoMenuName(const char*, int16_t) override {}
    void AlertCritical(const char*, const char*) override {}
    void AlertInform(const char*, const char*, bool, const char*, const char*, const char*) override {}
    int16_t AlertQuestion(const char*, const char*, int16_t, const char*, const char*, const char*,
                          const char*, const char*, const char*, const char*) override
    {
        return 0;
    }
    void GetVersion(int16_t&, int16_t&, int16_t&, int16_t&) override {}
    int16_t GetCurrentResourceFile() override { return {}; }
    void UseResourceFile(int16_t) override {}
};
} // namespace QXFC
