// The host's SDK interface. Its operations are named here as the module needs
// them; the numbers of the host's own table are noted beside each. Texts go to
// the host as NUL-terminated characters and come back through receivers
// (HostTextOut.h); lists of texts go as an array of such strings.
#pragma once

#include "DialogRecords.h"
#include "HostTextOut.h"
#include "IQXUnknown.h"
#include "HostCalls/HostCallRecords.h"
#include "QXTypes.h"
#include "VariableBlockLayout.h"
#include "ViewGeometry.h"
#include "WorldGeometry.h"

#include <cstddef>
#include <cstdint>

namespace Quadrix
{
inline constexpr QXIID IID_SDK = {
    {0xd0, 0x6e, 0x3e, 0x9c, 0x90, 0x82, 0x0f, 0x41, 0x99, 0x84, 0x0c, 0x44, 0xb7, 0x17, 0x02, 0xed}};

// Called once for each object a traversal reaches, with the caller's data.
using SDKForEachObjectProc = void (*)(TQObjectHandle h, void* env);
namespace UI
{
class IIcon; // Quadrix/UIInterfaces.h
}
class IDrawPad; // Quadrix/DrawPadInterfaces.h

class ISDK : public IQXUnknown
{
public:
    // ---- Memory (the host's numbers for these are not published; told by role) ----
    // A block of host memory of at least `size` bytes; null when the host has none.
    virtual void* AllocateBlock(size_t size) = 0;
    // Gives back a block of AllocateBlock; null is ignored.
    virtual void ReleaseBlock(void* block) = 0;
    // 58: copies a program variable of the active document into `value`, which
    // must hold the variable's size; false for a variable the host does not know.
    virtual Boolean GetProgramVariable(short variable, void* value) = 0;
    // 678: releases a block from NewPtr.
    virtual void DisposePtr(void* block) = 0;
    // 683: a new relocatable block; null when none can be made.
    virtual Handle NewHandle(std::size_t size) = 0;
    // 684: a new plain block; null when none can be made.
    virtual void* NewPtr(std::size_t size) = 0;
    // 743: calls `proc` for each object the traversal options select.
    virtual void ForEachObjectN(short traverseWhat, SDKForEachObjectProc proc, void* env) = 0;
    // 1341: the node type of an object; 0 for no object.
    virtual short GetObjectTypeN(TQObjectHandle h) = 0;
    // ---- Layout dialogs (the host's numbers for these are not published; told by role) ----
    // Texts going in are NUL-terminated; texts coming back arrive through an IHostTextOut.

    // Runs the layout's modal loop, calling `handler` with set-up, every event
    // and set-down; answers the item that closed the dialog (1 OK, 2 Cancel).
    virtual int32_t RunLayoutDialog(int32_t dialogID, DialogEventHandlerProc handler, void* userData,
                                    const char* contextualHelpID) = 0;
    // Request codes of GenericRequest: 521 sets a dialog's contextual help id
    // (in: address of the layout id, out: the help id's NUL-terminated text).
    virtual int32_t GenericRequest(int32_t code, void* in, void* out) = 0;
    virtual bool SetFocusOnItem(int32_t dialogID, int32_t itemID) = 0;
    virtual bool AlignColumnEdge(int32_t dialogID, int32_t itemID, int16_t group, int16_t mode) = 0;
    virtual bool GetListBrowserColumnWidth(int32_t dialogID, int32_t itemID, int16_t column,
                                           int16_t& width) = 0;
    // The saved-value store, one value per (category, key).
    virtual bool GetSavedValue(const char* category, const char* key, IHostTextOut& value) = 0;
    virtual void SetSavedValue(const char* category, const char* key, const char* value) = 0;

    virtual bool GetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t& state) = 0;
    virtual bool SetThreeStateCheckBoxState(int32_t dialogID, int32_t itemID, int32_t state) = 0;
    virtual bool SetStaticTextStyle(int32_t dialogID, int32_t itemID, int32_t style) = 0;
    virtual void DeselectEditText(int32_t dialogID, int32_t itemID) = 0;
    virtual bool CreateClassPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width) = 0;
    virtual void SelectChoice(int32_t dialogID, int32_t itemID, int16_t index, bool select) = 0;
    virtual void GetSelectedChoiceIndex(int32_t dialogID, int32_t itemID, int16_t& index) = 0;
    virtual void GetChoiceText(int32_t dialogID, int32_t itemID, int16_t index, IHostTextOut& text) = 0;
    // Writes -1 when no choice has the text.
    virtual void GetChoiceIndex(int32_t dialogID, int32_t itemID, const char* text, int16_t& index) = 0;
    virtual bool InsertProposedClassOrLayerItem(int32_t dialogID, int32_t itemID, const char* name,
                                                const char* iconSpec) = 0;
    // The drawing object of a name; null when none.
    virtual TQObjectHandle GetNamedObject(const char* name) = 0;
    virtual bool CreateImageControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                                    const char* imagePath) = 0;
    virtual bool CreatePictureBox(int32_t dialogID, int32_t itemID, int32_t width, int32_t height,
                                  bool hasFrame) = 0;
    virtual bool SetImageControlPath(int32_t dialogID, int32_t itemID, const char* imagePath) = 0;
    virtual bool SetImageControlIcon(int32_t dialogID, int32_t itemID, UI::IIcon* icon) = 0;
    virtual bool CreateThumbnailPopup(int32_t dialogID, int32_t itemID) = 0;
    virtual void SetSliderLiveUpdate(int32_t dialogID, int32_t itemID, bool liveUpdate) = 0;
    // The by-class entry of the attribute popups.
    virtual void ShowByClassChoice(int32_t dialogID, int32_t itemID) = 0;
    virtual void SelectClassChoice(int32_t dialogID, int32_t itemID, bool select) = 0;
    virtual bool IsClassChoiceSelected(int32_t dialogID, int32_t itemID) = 0;

    // ---- Tools ----

    // 709: the help text of the active tool's mode bar.
    virtual void SetModeBarHelpText(const char* text) = 0;
    // 959: follows the mouse over the tool's hot spots; `onHotSpot` and `point`
    // tell where it is. Answers the hot spot's identifier.
    virtual int32_t TrackToolHotSpot(Boolean& onHotSpot, WorldPt3& point) = 0;
    // 1276: the mode bar's help text shown while an item is highlighted.
    virtual void SetHighlightedHelpString(const char* text) = 0;
    // 1291: hands a tool event to the host's built-in tool of `toolType`
    // (EDefaultToolType); `toolData` is the tool's own word, which the host keeps
    // up to date. `noInfo` says that the tool gave no settings.
    virtual int32_t DefaultToolEvent(int32_t toolType, bool noInfo, intptr_t action, intptr_t message1,
                                     intptr_t message2, void** toolData) = 0;
    // 1292: the help texts of the mode bar's buttons, in order.
    virtual int32_t SetModeBarButtonsHelpText(const char* const* texts, uint32_t count) = 0;
    // 1478: adds a hot spot of `type` at `point` with a cursor and a tip; answers its identifier.
    virtual int32_t AddToolHotSpot(int16_t type, const WorldPt3& point, const char* cursorSpec,
                                   const char* tip, int32_t reserved) = 0;
    // 701, 702 and 705: mode groups whose buttons show icons from the module's
    // resources. A radio group's initial selection counts from 1; `second` and
    // the six icons go as they stand.
    virtual void AddIconButtonModeGroup(int16_t iconID) = 0;
    virtual void AddIconCheckModeGroup(bool initialState, int16_t iconID) = 0;
    virtual void AddIconRadioModeGroup(int16_t initialSelection, int16_t second, int16_t icon1, int16_t icon2,
                                       int16_t icon3, int16_t icon4, int16_t icon5, int16_t icon6) = 0;
    // 1484 to 1486: mode groups whose buttons show images.
    virtual int32_t AddButtonModeGroup(const char* imageSpec) = 0;
    virtual int32_t AddCheckModeGroup(bool initialState, const char* imageSpec) = 0;
    virtual int32_t AddRadioModeGroup(int16_t initialSelection, const char* const* imageSpecs,
                                      uint32_t count) = 0;

    // ---- String resources ----

    // 836: string `index` of string list `listID`, given to `text`; nothing when
    // there is none. The module passes true for both flags.
    virtual void GetResourceString(IHostTextOut& text, int16_t listID, int16_t index, bool flag1,
                                   bool flag2) = 0;
    // 1493: `count` strings at once, one appended to `texts` per request in
    // order (an empty one where there is none).
    virtual void GetResourceStrings(const int16_t* listIDs, const int16_t* indexes, uint32_t count,
                                    IHostTextListOut& texts, bool flag1, bool flag2) = 0;

    // ---- Drawing objects (the host's numbers for these are not published; told by role) ----
    // The node type as the object iterator asks it: the same answer as GetObjectTypeN.
    virtual short GetObjectType(TQObjectHandle h) = 0;
    virtual void GetObjectName(TQObjectHandle h, IHostTextOut& name) = 0;
    // The object's box in world coordinates; false, leaving `box` alone, for an object without one.
    virtual bool GetObjectBox(TQObjectHandle h, WorldRect& box) = 0;
    virtual bool SetObjectBox(TQObjectHandle h, const WorldRect& box) = 0;
    virtual void MoveObject(TQObjectHandle h, double dx, double dy) = 0;
    // Degrees counter-clockwise. The host may replace the object: `h` then holds the replacement.
    virtual void RotateObject(TQObjectHandle& h, const WorldPt& center, double degrees) = 0;
    virtual void ScaleObject(TQObjectHandle h, const WorldPt& center, double fx, double fy) = 0;
    virtual Boolean ScaleObject3D(TQObjectHandle h, const WorldPt3& center, const WorldPt3& factors) = 0;
    virtual bool GetTextOrigin(TQObjectHandle h, WorldPt& origin) = 0;
    virtual void SetTextOrigin(TQObjectHandle h, const WorldPt& origin) = 0;
    // `reserved` is passed as 0.
    virtual void RotateText(TQObjectHandle h, double degrees, int32_t reserved) = 0;
    virtual TQObjectHandle FirstMemberObj(TQObjectHandle container) = 0;
    virtual TQObjectHandle NextObject(TQObjectHandle h) = 0;
    // As HX_GetObjectVariable: false, leaving the block alone, for a variable the object lacks.
    virtual bool GetObjectVariable(TQObjectHandle h, short variable, TVariableBlock& block) = 0;
    // The story link object of a layer, and the story a link stands for; null when none.
    virtual TQObjectHandle GetStoryLink(TQObjectHandle layer) = 0;
    virtual TQObjectHandle GetStoryOfLink(TQObjectHandle link) = 0;

    // ---- Graphic attributes (told by role) ----
    // Each in an object form and in a form for the document's defaults, which
    // objects created afterwards take. Colours are palette indexes; the setters
    // answer false for no object. A by-class setter makes that attribute follow
    // the object's class.
    virtual bool GetColors(TQObjectHandle h, HXColorRecord& colors) = 0;
    virtual bool SetColors(TQObjectHandle h, HXColorRecord colors) = 0;
    virtual short GetPenPattern(TQObjectHandle h) = 0;
    virtual bool SetPenPattern(TQObjectHandle h, short pattern) = 0;
    virtual int32_t GetFillPattern(TQObjectHandle h) = 0;
    virtual bool SetFillPattern(TQObjectHandle h, int32_t pattern) = 0;
    virtual short GetLineWeight(TQObjectHandle h) = 0; // mils
    virtual bool SetLineWeight(TQObjectHandle h, short mils) = 0;
    virtual uint8_t GetOpacity(TQObjectHandle h) = 0;
    virtual bool SetOpacity(TQObjectHandle h, uint8_t opacity) = 0;
    virtual Boolean GetPenColorByClass(TQObjectHandle h) = 0;
    virtual bool SetPenColorByClass(TQObjectHandle h) = 0;
    virtual Boolean GetFillColorByClass(TQObjectHandle h) = 0;
    virtual bool SetFillColorByClass(TQObjectHandle h) = 0;
    virtual Boolean GetPenPatternByClass(TQObjectHandle h) = 0;
    virtual bool SetPenPatternByClass(TQObjectHandle h) = 0;
    virtual Boolean GetFillPatternByClass(TQObjectHandle h) = 0;
    virtual bool SetFillPatternByClass(TQObjectHandle h) = 0;
    virtual Boolean GetLineWeightByClass(TQObjectHandle h) = 0;
    virtual bool SetLineWeightByClass(TQObjectHandle h) = 0;
    virtual Boolean GetArrowByClass(TQObjectHandle h) = 0;
    virtual bool SetArrowByClass(TQObjectHandle h) = 0;
    // The size in the host's 16-bit units, or in inches.
    virtual void GetArrowHeads(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                               short& size) = 0;
    virtual void GetArrowHeadsN(TQObjectHandle h, Boolean& atStart, Boolean& atEnd, int32_t& style,
                                double& size) = 0;
    virtual bool SetArrowHeads(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style,
                               short size) = 0;
    virtual bool SetArrowHeadsN(TQObjectHandle h, Boolean atStart, Boolean atEnd, int32_t style,
                                double size) = 0;
    virtual bool GetDefaultColors(HXColorRecord& colors) = 0;
    virtual bool SetDefaultColors(HXColorRecord colors) = 0;
    virtual short GetDefaultPenPattern() = 0;
    virtual bool SetDefaultPenPattern(short pattern) = 0;
    virtual int32_t GetDefaultFillPattern() = 0;
    virtual bool SetDefaultFillPattern(int32_t pattern) = 0;
    virtual short GetDefaultLineWeight() = 0;
    virtual bool SetDefaultLineWeight(short mils) = 0;
    virtual uint8_t GetDefaultOpacity() = 0;
    virtual bool SetDefaultOpacity(uint8_t opacity) = 0;
    virtual Boolean GetDefaultPenColorByClass() = 0;
    virtual bool SetDefaultPenColorByClass() = 0;
    virtual Boolean GetDefaultFillColorByClass() = 0;
    virtual bool SetDefaultFillColorByClass() = 0;
    virtual Boolean GetDefaultPenPatternByClass() = 0;
    virtual bool SetDefaultPenPatternByClass() = 0;
    virtual Boolean GetDefaultFillPatternByClass() = 0;
    virtual bool SetDefaultFillPatternByClass() = 0;
    virtual Boolean GetDefaultLineWeightByClass() = 0;
    virtual bool SetDefaultLineWeightByClass() = 0;
    virtual Boolean GetDefaultArrowByClass() = 0;
    virtual bool SetDefaultArrowByClass() = 0;
    virtual void GetDefaultArrowHeads(Boolean& atStart, Boolean& atEnd, int32_t& style, short& size) = 0;
    virtual void GetDefaultArrowHeadsN(Boolean& atStart, Boolean& atEnd, int32_t& style, double& size) = 0;
    virtual bool SetDefaultArrowHeads(Boolean atStart, Boolean atEnd, int32_t style, short size) = 0;
    virtual bool SetDefaultArrowHeadsN(Boolean atStart, Boolean atEnd, int32_t style, double size) = 0;
    // Object form only: the marker and the fill's origin and axis ends.
    // The two values beside the style are the host's own.
    virtual void GetMarker(TQObjectHandle h, short& style, short& value1, short& value2, Boolean& atStart,
                           Boolean& atEnd) = 0;
    virtual bool SetMarker(TQObjectHandle h, unsigned short style, short value1, short value2,
                           Boolean atStart, Boolean atEnd) = 0;
    virtual bool GetFillOriginPoint(TQObjectHandle h, WorldPt& point) = 0;
    virtual bool SetFillOriginPoint(TQObjectHandle h, const WorldPt& point) = 0;
    virtual bool GetFillIAxisEndPoint(TQObjectHandle h, WorldPt& point) = 0;
    virtual bool SetFillIAxisEndPoint(TQObjectHandle h, const WorldPt& point) = 0;
    virtual bool GetFillJAxisEndPoint(TQObjectHandle h, WorldPt& point) = 0;
    virtual bool SetFillJAxisEndPoint(TQObjectHandle h, const WorldPt& point) = 0;
    virtual bool GetFillPoints(TQObjectHandle h, WorldPt& origin, WorldPt& iAxisEnd, WorldPt& jAxisEnd) = 0;

    // ---- Classes (told by role) ----
    // The host's class dialogs: true when the user confirms. Creating takes a
    // proposed name and answers the name the class was created with.
    virtual bool EditClassWithUI(int32_t classIndex) = 0;
    virtual bool CreateClassWithUI(const char* proposedName, IHostTextOut& name) = 0;
    // The class new objects go into.
    virtual int32_t GetActiveClass() = 0;

    // ---- Geometry (told by role) ----
    // The greatest radius arc vertex `index` (1-based) of a polygon can take
    // between its neighbours; 0 for no such vertex.
    virtual double GetVertexMaxRadius(TQObjectHandle h, short index) = 0;
    // Transforms a NURBS curve or surface by the matrix.
    virtual void TransformNurbsObject(TQObjectHandle h, const TransformMatrix& matrix) = 0;

    // ---- Pull-downs, list boxes and list browsers (told by role) ----
    // Shows a control as indeterminate (mixed values) until it is set again.
    virtual bool SetItemIndeterminate(int32_t dialogID, int32_t itemID, bool indeterminate) = 0;
    virtual bool CreatePullDownMenu(int32_t dialogID, int32_t itemID, int32_t width) = 0;
    // An enhanced pull-down lists each item with a second text (its group) and may show a group icon.
    virtual bool CreateEnhancedPullDownMenu(int32_t dialogID, int32_t itemID, int32_t width,
                                            bool showGroupIcon) = 0;
    virtual bool EnablePullDownMenuItem(int32_t dialogID, int32_t itemID, int32_t index, bool enable) = 0;
    virtual bool AddEnhancedPullDownMenuItem(int32_t dialogID, int32_t itemID, const char* text,
                                             const char* second) = 0;
    // Removes the items from `first` up to but not including `last`; non-zero on success.
    virtual int32_t RemoveEnhancedPullDownMenuItems(int32_t dialogID, int32_t itemID, int32_t first,
                                                    int32_t last) = 0;
    virtual int32_t ShowEnhancedPullDownMenuGroupIcon(int32_t dialogID, int32_t itemID, bool show) = 0;
    virtual bool EnableListBrowserRadioToolTips(int32_t dialogID, int32_t itemID) = 0;
    virtual bool SetListBrowserSortDirection(int32_t dialogID, int32_t itemID, int16_t column,
                                             bool ascending) = 0;
    virtual bool SetListBrowserItemToolTip(int32_t dialogID, int32_t itemID, const char* tip,
                                           const char* second, int16_t row, int16_t column) = 0;
    virtual bool GetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                           int32_t& tile) = 0;
    virtual bool SetListBrowserItemTileRef(int32_t dialogID, int32_t itemID, int16_t row, int16_t column,
                                           int32_t tile) = 0;
    // The new image's index; -1 when it cannot be added.
    virtual int16_t AddListBrowserImageByPath(int32_t dialogID, int32_t itemID, const char* first,
                                              const char* second) = 0;

    // ---- Tree controls, component rectangles and symbol previews (told by role) ----
    virtual bool CreateTreeControl(int32_t dialogID, int32_t itemID, int32_t width, int32_t height) = 0;
    // False when no item is selected.
    virtual bool GetTreeControlSelectedItem(int32_t dialogID, int32_t itemID, int32_t& treeItem) = 0;
    // The new item follows the sibling `after`; -1 puts it first. Answers its id, -1 on failure.
    virtual int32_t InsertTreeControlItem(int32_t dialogID, int32_t itemID, const char* text, int32_t parent,
                                          int32_t after) = 0;
    virtual bool RemoveTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem) = 0;
    virtual bool ExpandTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem, bool expand) = 0;
    virtual bool SelectTreeControlItem(int32_t dialogID, int32_t itemID, int32_t treeItem) = 0;
    // An item's data may carry a pointer: pointer-wide.
    virtual bool SetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem,
                                        intptr_t data) = 0;
    virtual bool GetTreeControlItemData(int32_t dialogID, int32_t itemID, int32_t treeItem,
                                        intptr_t& data) = 0;
    // The control's rectangle in its window.
    virtual bool GetComponentRect(int32_t dialogID, int32_t itemID, int16_t& left, int16_t& top,
                                  int16_t& right, int16_t& bottom) = 0;
    // Draws a symbol's preview on the pad; `used` (when given) receives the rectangle drawn.
    virtual bool DrawSymbolPreview(IDrawPad* pad, intptr_t symbol, const ViewRect& rect, int16_t previewMode,
                                   int16_t renderMode, ViewRect* used) = 0;
    // ---- Selection, menu commands and alerts (told by role) ----
    // Deselects every object of the active document.
    virtual void DeselectAll() = 0;
    // The object under the current tool point (null when none), its part and a
    // code; the caller presets all three.
    virtual void TrackObject(TQObjectHandle& object, int16_t& part, int32_t& code) = 0;
    virtual void SelectObject(TQObjectHandle h, bool select) = 0;
    // Runs the host's menu command of that name before returning.
    virtual void DoMenuName(const char* name, int16_t chunkIndex) = 0;
    virtual void AlertCritical(const char* text, const char* advice) = 0;
    virtual void AlertInform(const char* text, const char* advice, bool minorAlert, const char* category,
                             const char* item, const char* checkboxText) = 0;
    // The button chosen; 1 is the first (default) one.
    virtual int16_t AlertQuestion(const char* question, const char* advice, int16_t defaultButton,
                                  const char* okText, const char* cancelText, const char* customButtonA,
                                  const char* customButtonB, const char* category, const char* item,
                                  const char* checkboxText) = 0;
    // ---- The host itself (told by role) ----
    // The host's version: its platform, then its major, minor and maintenance numbers.
    virtual void GetVersion(int16_t& platform, int16_t& major, int16_t& minor, int16_t& maintenance) = 0;
    // The host's current resource file, saved before an extension is asked for
    // its script functions and made current again afterwards.
    virtual int16_t GetCurrentResourceFile() = 0;
    virtual void UseResourceFile(int16_t file) = 0;
};

// Request codes of ISDK::GenericRequest.
inline constexpr int32_t kRequestSetContextualHelpID = 521;
// 5540 adds a custom control's tooltip (in: the tooltip, out: SCustomCtrlIDs);
// 5541 removes all of them (in: SCustomCtrlIDs).
inline constexpr int32_t kRequestAddCustomCtrlToolTip = 5540;
inline constexpr int32_t kRequestRemoveCustomCtrlToolTips = 5541;
} // namespace Quadrix
