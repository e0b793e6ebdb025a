// The host's SDK interface and debug-menu support as the stand-in offers them.
// Every SDK operation the module calls is logged in order with its arguments;
// tests set the answers of the operations that answer.
#pragma once

#include "HostObject.h"
#include "Quadrix/DebugInterfaces.h"
#include "Quadrix/ISDK.h"
#include "SDK/SDKBlocks.h"

#include <functional>
#include <string>
#include <vector>

namespace StandIn
{
// The host's numbers of the SDK operations, as the log records them.
namespace SDKOp
{
inline constexpr int32_t AddIconButtonModeGroup = 701;
inline constexpr int32_t AddIconCheckModeGroup = 702;
inline constexpr int32_t AddIconRadioModeGroup = 705;
inline constexpr int32_t SetModeBarHelpText = 709;
inline constexpr int32_t GetResourceString = 836;
inline constexpr int32_t TrackToolHotSpot = 959;
inline constexpr int32_t SetHighlightedHelpString = 1276;
inline constexpr int32_t DefaultToolEvent = 1291;
inline constexpr int32_t SetModeBarButtonsHelpText = 1292;
inline constexpr int32_t AddToolHotSpot = 1478;
inline constexpr int32_t AddButtonModeGroup = 1484;
inline constexpr int32_t AddCheckModeGroup = 1485;
inline constexpr int32_t AddRadioModeGroup = 1486;
inline constexpr int32_t GetResourceStrings = 1493;
// Operations the host tells by role only; numbered here for the log.
inline constexpr int32_t DeselectAll = 100001;
inline constexpr int32_t TrackObject = 100002;
inline constexpr int32_t SelectObject = 100003;
inline constexpr int32_t DoMenuName = 100004;
inline constexpr int32_t AlertCritical = 100005;
inline constexpr int32_t AlertInform = 100006;
inline constexpr int32_t AlertQuestion = 100007;
inline constexpr int32_t GetVersion = 100008;
inline constexpr int32_t GetCurrentResourceFile = 100009;
inline constexpr int32_t UseResourceFile = 100010;
} // namespace SDKOp

// One SDK operation as the module asked it: the host's operation number, the
// number arguments in order, and the text arguments in order.
struct SDKCall
{
    int32_t operation;
    std::vector<intptr_t> numbers;
    std::vector<std::string> texts;
};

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
    // ---- Pull-downs, list boxes and list browsers (SDKLists.cpp) ----
    bool SetItemIndeterminate(int32_t dialogID, int32_t itemID, bool indeterminate) override;
    bool CreatePullDownMenu(int32_t dialogID, int32_t itemID, int32_t width) override;
    bool CreateEnhancedPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width,
                                    bool showGroupIcon) override;
    bool EnablePullDownMenuItem(int32_t dialogID, int32_t itemID, int32_t index, bool enable) override;
    bool AddEnhancedPullDownMenuItem(int32_t dialogID, int32_t itemID, const char* text,
                                     const char* second) override;
    int32_t RemoveEnhancedPullDownMenuItems(int32_t dialogID, int32_t itemID, int32_t first,
                                            int32_t last) override;
    int32_t ShowEnhancedPullDownMenuGroupIcon(int32_t dialogID, int32_t itemID, bool show) override;
    bool EnableListBrowserRadioToolTips(int32_t dialogID, int32_t itemID) override;
    bool SetListBrowserSortDirection(int32_t dialogID, int32_t itemID, int16_t column,
                                     bool ascending) override;
    bool SetListBrowserItemToolTip(int32_t dialogID, int32_t itemID, const char* tip, const char* second,
                                   int16_t row, int16_t column) override;
    bool GetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                   int32_t& tile) override;
    bool SetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                   int32_t tile) override;
    int16_t AddListBrowserImageByPath(int32_t dialogID, int32_t itemID, const char* first,
                                      const char* second) override;

    // ---- Tree controls, component rectangles, symbol previews (SDKTrees.cpp) ----
    bool CreateTreeControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height) override;
    bool GetTreeControlSelectedItem(int32_t dialogID, int32_t itemID, int32_t& treeItem) override;
    int32_t InsertTreeControlItem(int32_t dialogID, int32_t itemID, const char* text, int32_t parent,
                                  int32_t after) override;
    bool RemoveTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem) override;
    bool ExpandTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem, bool expand) override;
    bool SelectTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem) override;
    bool SetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem, intptr_t data) override;
    bool GetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem, intptr_t& data) override;
    bool GetComponentRect(int32_t dialogID, int32_t itemID, int16_t& left, int16_t& top, int16_t& right,
                          int16_t& bottom) override;
    bool DrawSymbolPreview(Quadrix::IDrawPad* pad, intptr_t symbol, const ViewRect& rect, int16_t previewMode,
                           int16_t renderMode, ViewRect* used) override;

    const std::vector<SDKCall>& Calls() const { return mCalls; }
    std::vector<SDKCall> CallsOf(int32_t operation) const;
    void ClearCalls() { mCalls.clear(); }

    // The built-in tools' answer; a handler, when set, answers instead.
    struct DefaultToolCall
    {
        int32_t toolType;
        bool noInfo;
        intptr_t action, message1, message2;
        void** toolData;
    };
    void SetDefaultToolAnswer(int32_t answer) { mDefaultToolAnswer = answer; }
    void SetDefaultToolHandler(std::function<int32_t(const DefaultToolCall&)> handler)
    {
        mDefaultToolHandler = std::move(handler);
    }

    // What tracking the mouse over hot spots reports.
    void SetHotSpotTrack(bool onHotSpot, const WorldPt3& point, int32_t answer)
    {
        mTrackOn = onHotSpot;
        mTrackPoint = point;
        mTrackAnswer = answer;
    }

    // ---- ISDK ----
    void SetModeBarHelpText(const char* text) override;
    int32_t TrackToolHotSpot(Boolean& onHotSpot, WorldPt3& point) override;
    void SetHighlightedHelpString(const char* text) override;
    int32_t DefaultToolEvent(int32_t toolType, bool noInfo, intptr_t action, intptr_t message1,
                             intptr_t message2, void** toolData) override;
    int32_t SetModeBarButtonsHelpText(const char* const* texts, uint32_t count) override;
    int32_t AddToolHotSpot(int16_t type, const WorldPt3& point, const char* cursorSpec, const char* tip,
                           int32_t reserved) override;
    void AddIconButtonModeGroup(int16_t iconID) override;
    void AddIconCheckModeGroup(bool initialState, int16_t iconID) override;
    void AddIconRadioModeGroup(int16_t initialSelection, int16_t second, int16_t icon1, int16_t icon2,
                               int16_t icon3, int16_t icon4, int16_t icon5, int16_t icon6) override;
    int32_t AddButtonModeGroup(const char* imageSpec) override;
    int32_t AddCheckModeGroup(bool initialState, const char* imageSpec) override;
    int32_t AddRadioModeGroup(int16_t initialSelection, const char* const* imageSpecs,
                              uint32_t count) override;
    void GetResourceString(IHostTextOut& text, int16_t listID, int16_t index, bool flag1,
                           bool flag2) override;
    void GetResourceStrings(const int16_t* listIDs, const int16_t* indexes, uint32_t count,
                            IHostTextListOut& texts, bool flag1, bool flag2) override;

    // ---- Drawing objects, attributes and classes (SDKObjects.cpp): through the session's drawing ----
    short GetObjectType(TQObjectHandle h) override;
    void GetObjectName(TQObjectHandle h, IHostTextOut& name) override;
    bool GetObjectBox(TQObjectHandle h, WorldRect& box) override;
    bool SetObjectBox(TQObjectHandle h, const WorldRect& box) override;
    void MoveObject(TQObjectHandle h, double dx, double dy) override;
    void RotateObject(TQObjectHandle& h, const WorldPt& center, double degrees) override;
    void ScaleObject(TQObjectHandle h, const WorldPt& center, double fx, double fy) override;
    Boolean ScaleObject3D(TQObjectHandle h, const WorldPt3& center, const WorldPt3& factors) override;
    bool GetTextOrigin(TQObjectHandle h, WorldPt& origin) override;
    void SetTextOrigin(TQObjectHandle h, const WorldPt& origin) override;
    void RotateText(TQObjectHandle h, double degrees, int32_t reserved) override;
    TQObjectHandle FirstMemberObj(TQObjectHandle container) override;
    TQObjectHandle NextObject(TQObjectHandle h) override;
    bool GetObjectVariable(TQObjectHandle h, short variable, TVariableBlock& block) override;
    TQObjectHandle GetStoryLink(TQObjectHandle layer) override;
    TQObjectHandle GetStoryOfLink(TQObjectHandle link) override;

    bool GetColors(TQObjectHandle h, HXColorRecord& colors) override;
    bool SetColors(TQObjectHandle h, HXColorRecord colors) override;
    short GetPenPattern(TQObjectHandle h) override;
    bool SetPenPattern(TQObjectHandle h, short pattern) override;
    int32_t GetFillPattern(TQObjectHandle h) override;
    bool SetFillPattern(TQObjectHandle h, int32_t pattern) override;
    short GetLineWeight(TQObjectHandle h) override;
    bool SetLineWeight(TQObjectHandle h, short mils) override;
    uint8_t GetOpacity(TQObjectHandle h) override;
    bool SetOpacity(TQObjectHandle h, uint8_t opacity) override;
    Boolean GetPenColorByClass(TQObjectHandle h) override;
    bool SetPenColorByClass(TQObjectHandle h) override;
    Boolean GetFillColorByClass(TQObjectHandle h) override;
    bool SetFillColorByClass(TQObjectHandle h) override;
    Boolean GetPenPatternByClass(TQObjectHandle h) override;
    bool SetPenPatternByClass(TQObjectHandle h) override;
    Boolean GetFillPatternByClass(TQObjectHandle h) override;
    bool SetFillPatternByClass(TQObjectHandle h) override;
    Boolean GetLineWeightByClass(TQObjectHandle h) override;
    bool SetLineWeightByClass(TQObjectHandle h) override;
    Boolean GetArrowByClass(TQObjectHandle h) override;
    bool SetArrowByClass(TQObjectHandle h) override;
    void GetArrowHeads(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                       short& size) override;
    void GetArrowHeadsN(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                        double& size) override;
    bool SetArrowHeads(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style, short size) override;
    bool SetArrowHeadsN(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style,
                        double size) override;
    bool GetDefaultColors(HXColorRecord& colors) override;
    bool SetDefaultColors(HXColorRecord colors) override;
    short GetDefaultPenPattern() override;
    bool SetDefaultPenPattern(short pattern) override;
    int32_t GetDefaultFillPattern() override;
    bool SetDefaultFillPattern(int32_t pattern) override;
    short GetDefaultLineWeight() override;
    bool SetDefaultLineWeight(short mils) override;
    uint8_t GetDefaultOpacity() override;
    bool SetDefaultOpacity(uint8_t opacity) override;
    Boolean GetDefaultPenColorByClass() override;
    bool SetDefaultPenColorByClass() override;
    Boolean GetDefaultFillColorByClass() override;
    bool SetDefaultFillColorByClass() override;
    Boolean GetDefaultPenPatternByClass() override;
    bool SetDefaultPenPatternByClass() override;
    Boolean GetDefaultFillPatternByClass() override;
    bool SetDefaultFillPatternByClass() override;
    Boolean GetDefaultLineWeightByClass() override;
    bool SetDefaultLineWeightByClass() override;
    Boolean GetDefaultArrowByClass() override;
    bool SetDefaultArrowByClass() override;
    void GetDefaultArrowHeads(Boolean& atStart, Boolean& atEnd, int32_t& style, short& size) override;
    void GetDefaultArrowHeadsN(Boolean& atStart, Boolean& atEnd, int32_t& style, double& size) override;
    bool SetDefaultArrowHeads(Boolean atStart, Boolean atEnd, int32_t style, short size) override;
    bool SetDefaultArrowHeadsN(Boolean atStart, Boolean atEnd, int32_t style, double size) override;
    void GetMarker(TQObjectHandle h, short& style, short& value1, short& value2, Boolean& atStart,
                   Boolean& atEnd) override;
    bool SetMarker(TQObjectHandle h, unsigned short style, short value1, short value2, Boolean atStart,
                   Boolean atEnd) override;
    bool GetFillOriginPoint(TQObjectHandle h, WorldPt& point) override;
    bool SetFillOriginPoint(TQObjectHandle h, const WorldPt& point) override;
    bool GetFillIAxisEndPoint(TQObjectHandle h, WorldPt& point) override;
    bool SetFillIAxisEndPoint(TQObjectHandle h, const WorldPt& point) override;
    bool GetFillJAxisEndPoint(TQObjectHandle h, WorldPt& point) override;
    bool SetFillJAxisEndPoint(TQObjectHandle h, const WorldPt& point) override;
    bool GetFillPoints(TQObjectHandle h, WorldPt& origin, WorldPt& iAxisEnd, WorldPt& jAxisEnd) override;

    bool EditClassWithUI(int32_t classIndex) override;
    bool CreateClassWithUI(const char* proposedName, IHostTextOut& name) override;
    int32_t GetActiveClass() override;

    // SDKSelection.cpp: selection through the drawing's routines; the object
    // query answers the topmost object of the current layer whose box holds the
    // click's last point; alerts answer from the dialog service.
    void DeselectAll() override;
    void TrackObject(TQObjectHandle& object, int16_t& part, int32_t& code) override;
    void SelectObject(TQObjectHandle h, bool select) override;
    void DoMenuName(const char* name, int16_t chunkIndex) override;
    void AlertCritical(const char* text, const char* advice) override;
    void AlertInform(const char* text, const char* advice, bool minorAlert, const char* category,
                     const char* item, const char* checkboxText) override;
    int16_t AlertQuestion(const char* question, const char* advice, int16_t defaultButton, const char* okText,
                          const char* cancelText, const char* customButtonA, const char* customButtonB,
                          const char* category, const char* item, const char* checkboxText) override;

    // The version it answers (logged); tests may set another.
    void GetVersion(int16_t& platform, int16_t& major, int16_t& minor, int16_t& maintenance) override;
    void SetVersion(int16_t platform, int16_t major, int16_t minor, int16_t maintenance)
    {
        mVersion = {platform, major, minor, maintenance};
    }
    // Recorded: the current file answered is the last one made current (1 at start).
    int16_t GetCurrentResourceFile() override;
    void UseResourceFile(int16_t file) override;

    // SDKGeometry.cpp
    double GetVertexMaxRadius(TQObjectHandle h, short index) override;
    void TransformNurbsObject(TQObjectHandle h, const TransformMatrix& matrix) override;

private:
    void Log(int32_t operation, std::vector<intptr_t> numbers, std::vector<std::string> texts = {});

    SDKBlocks mBlocks;
    std::vector<SDKCall> mCalls;
    struct
    {
        int16_t platform, major, minor, maintenance;
    } mVersion{1, 23, 1, 2};
    int16_t mResourceFile = 1;
    int32_t mDefaultToolAnswer = 0;
    std::function<int32_t(const DefaultToolCall&)> mDefaultToolHandler;
    bool mTrackOn = false;
    WorldPt3 mTrackPoint{0, 0, 0};
    int32_t mTrackAnswer = 0;
    int32_t mNextHotSpot = 1;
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
