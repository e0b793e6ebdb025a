// The base of every modal dialog of the module. A derived dialog builds its
// layout (from a numbered layout resource or in code) in CreateDialogLayout;
// RunDialogLayout runs the host's modal loop with one static callback, which
// routes set-up, OK, Cancel, set-down and control events to the virtual hooks.
// The dialog keeps a registry of control wrappers with typed lookup by id,
// keeps its geometry and list-browser column widths in the host's saved
// settings, shows the host's alerts, and hands the window's mouse events to
// the custom-drawn control under the mouse.
#pragma once

#include "Desktop/WindowEvents.h"
#include "DialogRecords.h"
#include "RGBColor.h"
#include "Framework/UI/QXControl.h"
#include "Framework/UI/QXDialogEventArgs.h"
#include "Framework/UI/QXEventDispatchMap.h"
#include "Framework/UI/SDDXData.h"
#include "ViewGeometry.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class TXStringArray;

namespace QXFC::Tools
{
class QXSelectionSupport;
}

namespace QXFC::QXUI
{
struct SDDXExchange;
class QXCheckButtonCtrl;
class QXCheckGroupBoxCtrl;
class QXChooseClassPopupCtrl;
class QXColorButtonCtrl;
class QXColorPopupCtrl;
class QXColorPopupCustomCtrl;
class QXCustomCtrl;
class QXEditIntegerCtrl;
class QXEditRealCtrl;
class QXEditTextCtrl;
class QXGroupBoxCtrl;
class QXLineAttributePopupCtrl;
class QXListBoxCtrl;
class QXListBrowserCtrl;
class QXLineStylePopupCtrl;
class QXLineWeightPopupCtrl;
class QXMarkerPopupCtrl;
class QXPatternPopupCtrl;
class QXPictureCtrl;
class QXPullDownMenuCtrl;
class QXPushButtonCtrl;
class QXRadioButtonCtrl;
class QXRadioGroupBoxCtrl;
class QXSliderCtrl;
class QXStaticTextCtrl;
class QXSwapCtrl;
class QXSwapPaneCtrl;
class QXTabCtrl;
class QXTabPaneCtrl;
class QXThumbnailPopupCtrl;
class QXTreeCtrl;

// The value a marker popup binds to.
using SMarkerPopupValue = SMarkerStyle;

// The buttons of an alert question, as the framework numbers them.
enum EDialogButton
{
    eDialogButtonNone = 0,
    eDialogButtonOK = 1,
    eDialogButtonCancel = 2,
    eDialogButtonCustom1 = 3,
    eDialogButtonCustom2 = 4,
};

class QXDialog : public QXControlsContainer
{
public:
    QXDialog();
    ~QXDialog() override;
    // The layout id (0 until a layout is made), answered as the dialog's control id.
    int32_t GetControlID() const override { return fLayoutID; }

    // ---- The layout (the inherited control id is the layout id) ----
    void AddFirstGroupControl(QXControl* control) override;
    // Builds the layout (unless the caller built it with CreateDialogLayout and
    // has not run it yet), runs the modal loop and answers the item that closed
    // the dialog (1 OK, 2 Cancel); 0 when the layout cannot be built.
    virtual int32_t RunDialogLayout(const TXString& contextualHelpID);
    virtual TXString GetDialogTitle() const;
    virtual void SetDialogTitle(const TXString& title);
    virtual void EnableDefaultButton(bool enable);
    virtual void EnableCancelButton(bool enable);
    virtual void EnableControl(int32_t id, bool enable);
    virtual void ShowControl(int32_t id, bool show);
    virtual void SetControlHelpText(int32_t id, const TXString& text);
    virtual void AddBelowControl(QXControl* anchor, QXControl* control, short indent, short spacing);
    virtual void AddRightControl(QXControl* anchor, QXControl* control, short indent, short spacing);
    // Copies bound variables into the controls (true) or back (false). The
    // bindings are those of data exchange; a dialog without any exchanges nothing.
    virtual void UpdateData(bool toControls);
    virtual ViewRect GetDialogDimension() const;
    virtual ViewPt GetDialogPosition() const;
    virtual void SetDialogPosition(short left, short top);
    virtual void GetDialogSize(short& width, short& height) const;
    virtual void SetDialogSize(short width, short height) const;

    bool CreateDialogLayoutFromRsrc(short resourceID);
    bool CreateDialog(const TXString& title, const TXString& okText, const TXString& cancelText, bool hasHelp,
                      bool resize1 = false, bool resize2 = false);
    bool CreateDialog(short listID, short titleIndex, short okIndex, short cancelIndex, bool hasHelp,
                      bool resize1 = false, bool resize2 = false);
    void AddTabPaneControl(QXTabPaneCtrl* pane);

    void SetDefaultButtonHelpString(const TXString& text);
    void SetDefaultButtonHelpString(short listID, short index);
    void SetCancelButtonHelpString(const TXString& text);
    void SetCancelButtonHelpString(short listID, short index);
    void UpdateContextualHelpID(const TXString& helpID);
    int32_t GetDialogID() const { return GetControlID(); }
    QXDialogEventArgs GetEmptyEventArgs(int32_t id) const;
    QXDialogEventArgs GetEmptyEventArgs(QXControl* control) const;
    // While an event is handled: closes the dialog with OK (true) or Cancel.
    void SetDialogClose(bool ok);

    // ---- Control registry ----
    // Registers a wrapper; the first registration of an id stays.
    void AddControl(QXControl* control, bool owned);
    QXControl* GetControl(int32_t id) const;
    QXCheckButtonCtrl* GetCheckButtonCtrByID(int32_t id);
    QXCheckButtonCtrl* GetCheckButtonCtrlByID(int32_t id);
    QXCheckGroupBoxCtrl* GetCheckGroupBoxCtrlByID(int32_t id);
    QXChooseClassPopupCtrl* GetChooseClassPopupCtrlByID(int32_t id);
    QXColorButtonCtrl* GetColorButtonCtrlByID(int32_t id);
    QXColorPopupCtrl* GetColorPopupCtrlByID(int32_t id);
    QXColorPopupCustomCtrl* GetColorPopupCustomCtrlByID(int32_t id);
    QXEditIntegerCtrl* GetEditIntegerCtrlByID(int32_t id);
    QXEditRealCtrl* GetEditRealCtrlByID(int32_t id);
    QXEditTextCtrl* GetEditTextCtrlByID(int32_t id);
    QXGroupBoxCtrl* GetGroupBoxCtrlByID(int32_t id);
    QXLineAttributePopupCtrl* GetLineAttributePopupCtrlByID(int32_t id);
    QXLineStylePopupCtrl* GetLineStylePopupCtrlByID(int32_t id);
    QXListBoxCtrl* GetListBoxCtrlByID(int32_t id);
    QXListBrowserCtrl* GetListBrowserCtrlByID(int32_t id);
    QXLineWeightPopupCtrl* GetLineWeightPopupCtrlByID(int32_t id);
    QXMarkerPopupCtrl* GetMarkerPopupCtrlByID(int32_t id);
    QXPatternPopupCtrl* GetPatternPopupCtrlByID(int32_t id);
    QXPictureCtrl* GetPictureCtrlByID(int32_t id);
    QXPullDownMenuCtrl* GetPullDownMenuCtrlByID(int32_t id);
    QXPushButtonCtrl* GetPushButtonCtrlByID(int32_t id);
    QXRadioButtonCtrl* GetRadioButtonCtrlByID(int32_t id);
    QXRadioGroupBoxCtrl* GetRadioGroupBoxCtrlByID(int32_t id);
    QXSliderCtrl* GetSliderCtrlByID(int32_t id);
    QXStaticTextCtrl* GetStaticTextCtrlByID(int32_t id);
    QXTabPaneCtrl* GetTabPaneCtrlByID(int32_t id);
    QXTabCtrl* GetTabCtrlByID(int32_t id);
    QXSwapPaneCtrl* GetSwapPaneCtrlByID(int32_t id);
    QXSwapCtrl* GetSwapCtrlByID(int32_t id);
    QXTreeCtrl* GetTreeCtrlByID(int32_t id);
    QXThumbnailPopupCtrl* GetThumbnailPopupCtrlByID(int32_t id);

    // ---- Data exchange (QXDialogDDX.cpp): bindings of controls to variables ----
    void ClearDDX() { fDDX.clear(); }
    void AddDDX_StaticText(int32_t id, TXString* text, const TXString& key = TXString());
    void AddDDX_CheckButton(int32_t id, bool* value, const TXString& key = TXString());
    void AddDDX_CheckButton(int32_t id, bool* value, uint32_t flags, const TXString& key = TXString());
    void AddDDX_CheckButton(int32_t id, unsigned char* value, const TXString& key = TXString());
    void AddDDX_CheckButton(int32_t id, unsigned char* value, uint32_t flags,
                            const TXString& key = TXString());
    void AddDDX_CheckGroupBox(int32_t id, bool* value, const TXString& key = TXString());
    void AddDDX_CheckGroupBox(int32_t id, bool* value, uint32_t flags, const TXString& key = TXString());
    void AddDDX_ColorButton(int32_t id, RGBColor* color, const TXString& key = TXString());
    void AddDDX_EditInteger(int32_t id, int32_t* value, const TXString& key = TXString());
    void AddDDX_EditInteger(int32_t id, long* value, const TXString& key = TXString());
    void AddDDX_EditReal(int32_t id, double* value, short editType, const TXString& key = TXString());
    void AddDDX_EditText(int32_t id, TXString* text, bool multiLine, const TXString& key = TXString());
    void AddDDX_Slider(int32_t id, int32_t* value, const TXString& key = TXString());
    void AddDDX_Slider(int32_t id, long* value, const TXString& key = TXString());
    void AddDDX_RadioButton(int32_t id, bool* value, const TXString& key = TXString());
    void AddDDX_RadioButton(int32_t id, unsigned char* value, const TXString& key = TXString());
    void AddDDX_RadioGroupBox(int32_t id, bool* value, const TXString& key = TXString());
    void AddDDX_PulldownMenu(int32_t id, short* index, const TXString& key = TXString());
    void AddDDX_PulldownMenu(int32_t id, TXString* text, const TXString& key = TXString());
    void AddDDX_PulldownMenu(int32_t id, int32_t* marker, const TXString& key = TXString());
    void AddDDX_ListBox(int32_t id, short* index, const TXString& key = TXString());
    void AddDDX_ColorPopup(int32_t id, RGBColor* color, bool swapBlackWhite = false,
                           const TXString& key = TXString());
    void AddDDX_ColorPopupCustom(int32_t id, unsigned short* index, const TXString& key = TXString());
    void AddDDX_PatternPopup(int32_t id, short* pattern, RGBColor* foreground, RGBColor* background,
                             const TXString& key = TXString());
    // The pattern and its foreground colour; the background stays as the popup shows it.
    void AddDDX_PatternPopup(int32_t id, short* pattern, RGBColor* foreground,
                             const TXString& key = TXString());
    void AddDDX_LineAttribsPopup(int32_t id, short* style, short* weight);
    void AddDDX_LineAttribsPopup(int32_t id, short* style, short* weight, const TXString& styleKey,
                                 const TXString& weightKey);
    void AddDDX_LineStylePopup(int32_t id, short* style, const TXString& key = TXString());
    void AddDDX_LineWeightPopup(int32_t id, short* weight, const TXString& key = TXString());
    void AddDDX_MarkerPopup(int32_t id, SMarkerStyle* marker, const TXString& key = TXString());
    // The class by its name alone: the popup shows the name's user class.
    void AddDDX_ChooseClassPopup(int32_t id, TXString* className);
    void AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex);
    void AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                 const TXString& proposedClass);
    // The classes are listed as proposed classes in array order, then the
    // user class of `proposedClass`.
    void AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                 const TXString& proposedClass, const TXStringArray& classes);
    void AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                 const TXStringArray& classes);
    // A custom-drawn control that keeps its own data: owned by the caller,
    // attached and given the window's mouse events; no binding is added.
    template <class T> void AddDDX_Control(T* control)
    {
        if (control == nullptr) return;
        QXControl* existing = GetControl(control->GetControlID());
        if (existing != nullptr && existing != control) return;
        control->SetOwnerDialog(this);
        control->AttachControl();
        InstallExtendedEventSupport(control);
        if (existing == nullptr) AddControl(control, false);
    }
    const std::vector<SDDXData>& GetDDXList() const { return fDDX; }
    void SetSelectionSupport(Tools::QXSelectionSupport* support);
    Tools::QXSelectionSupport* GetSelectionSupport() const { return fSelection; }
    void SetRadioButtonGroup(const TXString& key, int group);
    bool SetMultipleSelectionKey(int32_t id, const TXString& key);
    bool IsComponentIndeterminate(int32_t id) const;
    bool IsComponentEdited(int32_t id) const;
    bool GetDDXControlValue(int32_t id, TXString& out) const;

    // ---- Saved settings (the dialog's geometry and free values under its category) ----
    void SetSavedSettingsTag(const TXString& tag);
    void SetSavedSettingsTag(const TXString& tag, const TXString& subTag);
    void UpdateSavedSettings(bool read);
    void RegisterListBrowserColumn(int32_t controlID, uint32_t column, const TXString& key);
    void SaveListBrowserColumnSavedSets();
    void SetSavedValue(const TXString& key, const TXString& value);
    bool GetSavedValue(const TXString& key, TXString& value) const;
    TXString GetSavedValue(const TXString& key, const TXString& defaultValue) const;
    const TXString& GetSavedSettingsCategory() const { return fSavedCategory; }
    const ViewRect& GetSavedGeometry() const { return fSavedGeometry; }

    // ---- Alerts ----
    static void AlertCritical(const TXString& text, const TXString& advice);
    static void AlertInform(const TXString& text, const TXString& advice, bool minorAlert);
    static EDialogButton AlertQuestion(const TXString& question, const TXString& advice,
                                       EDialogButton defaultButton, const TXString& okText,
                                       const TXString& cancelText, const TXString& customText1,
                                       const TXString& customText2);

    // ---- The modal loop ----
    // The callback the host calls for every event of the dialog's layout.
    static void DialogEventHandler(int32_t dialogID, int32_t& itemHit, void* data, void* userData);
    // Routes one event; custom-drawn controls call it to forward their clicks.
    void LocalDialogEventHandler(int32_t& itemHit, void* data);

    // The first visible custom-drawn control whose rectangle holds the point.
    QXCustomCtrl* GetCustomCtrlAtPoint(const ViewPt& point) const;

protected:
    virtual bool CreateDialogLayout() = 0;
    virtual void OnInitializeContent() {}
    virtual void OnDDXInitialize() = 0;
    virtual void OnUpdateUI() {}
    virtual void OnSetUpEvent();
    virtual void OnSetDownEvent();
    virtual void OnDefaultButtonEvent();
    virtual void OnCancelButtonEvent();
    virtual void OnControlEvent(QXControl*) {}
    virtual void OnBeforeDispatchEvent(int32_t, QXDialogEventArgs&) {}
    virtual void DispatchEvent(int32_t, QXDialogEventArgs&) {}
    virtual void InitExtendedEventSupport();
    virtual void DeinitExtendedEventSupport();
    virtual void InstallExtendedEventSupport(QXControl* control);

    // Marks the control's binding as edited for data exchange before the
    // controls are read back; nothing without bindings.
    virtual void UpdateSelectionInfo(int32_t id, QXDialogEventArgs& args);

    bool IsSetUpDone() const { return fSetUpDone; }

private:
    struct RegistryEntry
    {
        QXControl* control;
        bool owned;
    };
    struct ColumnWidthEntry
    {
        int32_t controlID;
        uint32_t column;
        TXString key;
    };

    struct NoCase
    {
        bool operator()(const TXString& a, const TXString& b) const { return a.CompareNoCase(b) < 0; }
    };
    // Appends a binding of kind `Kind`; the variables must be of the types its row names.
    template <int32_t Kind, class... T>
    SDDXData& Bind(int32_t id, const TXString& key, uint32_t flags, int32_t extra, T*... variables);
    // False when a field read back held no number: its variable is left as it was.
    bool ExchangeOne(const SDDXData& data, bool toControls);
    template <int32_t Kind> bool ExchangeKind(const SDDXData& data, const SDDXExchange& exchange);
    // After the OK hook's read-back: alerts and keeps the dialog open while a
    // field holds no number.
    bool RefuseFieldWithoutNumber();
    const SDDXData* FirstKnownBinding(int32_t id) const;
    bool AdoptLayout(intptr_t layoutID);
    template <class T> T* GetTypedControl(int32_t id);
    void ControlEvent(int32_t& itemHit, void* data);
    void UpdateStep();
    void ComputeSavedCategory();
    static Desktop::OSStatus WindowMouseEventHandler(Desktop::EventHandlerCallRef callRef,
                                                     Desktop::EventRef event, void* userData);
    void DeliverMouseEvent(Desktop::EventRef event);

    int32_t fLayoutID = 0;
    // Set once the layout has been run: a further run builds a fresh one.
    bool fLayoutRun = false;
    bool fSetUpDone = false;
    int32_t* fCurrentItemHit = nullptr;
    std::vector<RegistryEntry> fControls;
    std::vector<QXTabPaneCtrl*> fTabPanes;
    TXString fSavedTag;
    TXString fSavedSubTag;
    TXString fSavedCategory;
    ViewRect fSavedGeometry{};
    std::vector<ColumnWidthEntry> fColumnWidths;
    Desktop::EventHandlerProcPtr fMouseHandlerProc = nullptr;
    // One handler per window, each removed with the dialog so that none outlives it.
    struct MouseHandler
    {
        Desktop::WindowRef window;
        Desktop::EventHandlerRef ref;
    };
    std::vector<MouseHandler> fMouseHandlers;
    std::vector<SDDXData> fDDX;
    // The first field whose text was no number at the last read-back.
    std::optional<int32_t> fFieldWithoutNumber;
    Tools::QXSelectionSupport* fSelection = nullptr;
    std::map<TXString, int, NoCase> fRadioGroups;
};

// The registered wrapper of control `id` when it is a T; else a new owned T,
// unless another kind of control holds the id.
template <class T> T* QXDialog::GetTypedControl(int32_t id)
{
    if (QXControl* existing = GetControl(id)) return dynamic_cast<T*>(existing);
    auto* created = new T(id);
    created->SetOwnerDialog(this);
    AddControl(created, true);
    return created;
}
} // namespace QXFC::QXUI
