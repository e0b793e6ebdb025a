// The host's SDK interface and debug-menu support as the stand-in offers them.
#pragma once

#include "HostObject.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"
#include "SDK/SDKBlocks.h"

#include <vector>

namespace StandIn
{
// Reaches the services of the current session.
class StandInSDK final : public HostObject<Quadrix::ISDK>
{
public:
    void* AllocateBlock(size_t size) override { return mBlocks.Allocate(size); }
    void ReleaseBlock(void* block) override { mBlocks.Release(block); }
    SDKBlocks& Blocks() { return mBlocks; }
    Boolean GetProgramVariable(short variable, void* value) override;
    void DisposePtr(void* block) override;
    Handle NewHandle(std::size_t size) override;
    void* NewPtr(std::size_t size) override;
    void ForEachObjectN(short traverseWhat, Quadrix::SDKForEachObjectProc proc, void* env) override;
    short GetObjectTypeN(TQObjectHandle h) override;
    // ---- Layout dialogs (SDKDialogs.cpp): through the session's dialog service ----
    int32_t RunLayoutDialog(int32_t dialogID, DialogEventHandlerProc handler, void* userData,
                            const char* contextualHelpID) override;
    int32_t GenericRequest(int32_t code, void* in, void* out) override;
    bool SetFocusOnItem(int32_t dialogID, int32_t itemID) override;
    bool AlignColumnEdge(int32_t dialogID, int32_t itemID, int16_t group, int16_t mode) override;
    bool GetListBrowserColumnWidth(int32_t dialogID, int32_t itemID, int16_t column, int16_t& width) override;
    bool GetSavedValue(const char* category, const char* key, IHostTextOut& value) override;
    void SetSavedValue(const char* category, const char* key, const char* value) override;
    bool GetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t& state) override;
    bool SetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t state) override;
    bool SetStaticTextStyle(int32_t dialogID, int32_t itemID, int32_t style) override;
    void DeselectEditText(int32_t dialogID, int32_t itemID) override;
    bool CreateClassPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width) override;
    void SelectChoice(int32_t dialogID, int32_t itemID, int16_t index, bool select) override;
    void GetSelectedChoiceIndex(int32_t dialogID, int32_t itemID, int16_t& index) override;
    void GetChoiceText(int32_t dialogID, int32_t itemID, int16_t index, IHostTextOut& text) override;
    void GetChoiceIndex(int32_t dialogID, int32_t itemID, const char* text, int16_t& index) override;
    bool InsertProposedClassOrLayerItem(int32_t dialogID, int32_t itemID, const char* name,
                                        const char* iconSpec) override;
    TQObjectHandle GetNamedObject(const char* name) override;
    bool CreateImageControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                            const char* imagePath) override;
    bool CreatePictureBox(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                          bool hasFrame) override;
    bool SetImageControlPath(int32_t dialogID, int32_t itemID, const char* imagePath) override;
    bool SetImageControlIcon(int32_t dialogID, int32_t itemID, Quadrix::UI::IIcon* icon) override;
    bool CreateThumbnailPopup(int32_t dialogID, int32_t itemID) override;
    void SetSliderLiveUpdate(int32_t dialogID, int32_t itemID, bool liveUpdate) override;
    void ShowByClassChoice(int32_t dialogID, int32_t itemID) override;
    void SelectClassChoice(int32_t dialogID, int32_t itemID, bool select) override;
    bool IsClassChoiceSelected(int32_t dialogID, int32_t itemID) override;

private:
    SDKBlocks mBlocks;
};

class DebugMenuSupport final : public HostObject<Quadrix::Debug::IDebugMenuSupport>
{
public:
    int32_t AddDebugMenuExtension(const QXIID& menuExtension) override
    {
        mOffered.push_back(menuExtension);
        return 0;
    }
    const std::vector<QXIID>& Offered() const { return mOffered; }

private:
    std::vector<QXIID> mOffered;
};
} // namespace StandIn
