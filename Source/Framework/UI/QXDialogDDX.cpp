// Data exchange: the bindings of controls to the dialog's variables, copied
// into the controls at set-up and read back before every control event and
// before the OK hook. With a selection support, a value the selected objects
// do not share shows indeterminate, and a value the user did not touch is not
// read back. Each kind of binding is a row of QXDialogDDXKinds.def; the rows'
// accesses and mixed displays are below.
#include "QXDialog.h"

#include "Framework/Base/TXStringArray.h"
#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/SDKAccess.h"
#include "Framework/AutoClassing/QXAutoClassing.h"
#include "Framework/UI/QXListCtrls.h"
#include "Framework/UI/QXSelectionSupport.h"
#include "Framework/UI/QXSimpleControls.h"
#include "Quadrix/ISDK.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <type_traits>

namespace QXFC::QXUI
{
// How one binding is exchanged this time.
struct SDDXExchange
{
    bool toControls;
    bool determinate;
    bool edited;
    bool mixed; // neither determinate nor edited
    int32_t layout;
    int32_t id;

    // Passes the dialog's layout and the control's id to the host, so it works on any control and
    // needs no typed control object; it is const so that `Exchange` can call it through the const
    // exchange it receives.
    void ShowIndeterminate(bool on) const { QXFC::SDK().SetItemIndeterminate(layout, id, on); }
};

namespace
{
// The host program variable that `Swapped` reads into a `Boolean` to learn whether the drawing is
// shown on black.
constexpr short kVarBlackBackground = 16;

// White here means all three 16-bit channels at their top value, 65535; any other mix counts as a
// colour.
bool IsWhite(const RGBColor& c)
{
    return c.red == 65535 && c.green == 65535 && c.blue == 65535;
}

bool IsBlack(const RGBColor& c)
{
    return c.red == 0 && c.green == 0 && c.blue == 0;
}

// While the drawing is shown on black, the popup shows white as black and black as white.
RGBColor Swapped(const RGBColor& color, bool swap)
{
    // A binding made without the swap flag gets its colour back unchanged and never asks the host.
    if (!swap) return color;
    Boolean onBlack = false;
    // The host is asked on every call, and the swap is its own inverse; for example, a white
    // variable {65535,65535,65535} shows as black, and reading black back from the popup gives
    // white again.
    HX_GetProgramVariable(gCBP, kVarBlackBackground, &onBlack);
    if (!onBlack) return color;
    if (IsWhite(color)) return RGBColor{0, 0, 0};
    if (IsBlack(color)) return RGBColor{65535, 65535, 65535};
    return color;
}

// A `long` variable shown in a control that holds 32 bits: pinned to its range.
template <class T> int32_t Pinned(T value)
{
    // Clamping in 64 bits keeps a large `long` from wrapping; for example, 5000000000 shows as
    // 2147483647 and -5000000000 as -2147483648, while an `int32_t` passes unchanged.
    return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// ---- Accesses: how a control shows its variables and reads them back ----
// Show(control, extra, variables...) and Read(...), which answers false and
// leaves the variables alone when the control holds no value for them; Text
// gives an edit field's variable as text.

struct ShownText
{
    static void Show(QXStaticTextCtrl& c, int32_t, const TXString& text) { c.SetControlText(text); }
    // Returning true keeps a static text from ever counting as a field without a number in
    // `UpdateData`.
    static bool Read(QXStaticTextCtrl&, int32_t, TXString&) { return true; } // shown only
};

struct OnOffState
{
    // Any nonzero value checks the control; reading writes back 0 or 1, cast to the bound type
    // (`bool` or `unsigned char`).
    template <class C, class T> static void Show(C& c, int32_t, const T& on) { c.SetState(on != 0); }
    template <class C, class T> static bool Read(C& c, int32_t, T& on)
    {
        on = static_cast<T>(c.GetState());
        return true;
    }
};

struct ButtonColor
{
    static void Show(QXColorButtonCtrl& c, int32_t, const RGBColor& color) { c.SetColor(color); }
    static bool Read(QXColorButtonCtrl& c, int32_t, RGBColor& color)
    {
        color = c.GetColor();
        return true;
    }
};

struct IntegerField
{
    template <class T> static void Show(QXEditIntegerCtrl& c, int32_t, const T& value)
    {
        c.SetEditInteger(Pinned(value));
    }
    template <class T> static bool Read(QXEditIntegerCtrl& c, int32_t, T& value)
    {
        int32_t typed = 0;
        // A false answer means the field holds no number; the variable keeps its old value, and
        // `Exchange` passes the false up so that `UpdateData` can record this control in
        // `fFieldWithoutNumber`.
        if (!c.GetEditInteger(typed)) return false;
        // For a `long` variable the 32-bit value typed is widened, so a value pinned on showing
        // stays pinned once the field is read back.
        value = typed;
        return true;
    }
    // Two overloads let `VariableText` format both the `int32_t` and the `long` bindings with the
    // matching conversion.
    static void Text(const int32_t& value, TXString& out) { out.Format("%d", value); }
    static void Text(const long& value, TXString& out) { out.Format("%ld", value); }
};

struct RealField
{
    // `extra` carries the `short` given to `AddDDX_EditReal`, and the same type is used for
    // showing and for reading, so a value keeps its units both ways.
    static QXEditRealCtrl::EEditControlType Type(int32_t extra)
    {
        return static_cast<QXEditRealCtrl::EEditControlType>(extra);
    }
    static void Show(QXEditRealCtrl& c, int32_t extra, const double& value)
    {
        c.SetEditReal(value, Type(extra));
    }
    static bool Read(QXEditRealCtrl& c, int32_t extra, double& value)
    {
        double typed = 0;
        // As for integers, a field without a number fails the read and leaves the variable as it
        // was.
        if (!c.GetEditReal(Type(extra), typed)) return false;
        value = typed;
        return true;
    }
    // `%f` always writes six decimals; for example, 2.5 gives "2.500000".
    static void Text(const double& value, TXString& out) { out.Format("%f", value); }
};

// The extra value set: many lines.
struct TextField
{
    // `multiLine` is the `bool` given to `AddDDX_EditText`, stored as 0 or 1 in `extra`; the same
    // choice is made on reading, so both directions use the same text call.
    static void Show(QXEditTextCtrl& c, int32_t multiLine, const TXString& text)
    {
        if (multiLine != 0)
            c.SetMultilineText(text);
        else
            c.SetText255(text);
    }
    static bool Read(QXEditTextCtrl& c, int32_t multiLine, TXString& text)
    {
        if (multiLine != 0)
            c.GetMultilineText(text);
        else
            c.GetText255(text);
        // Text fields always answer true, so an empty field is read back as empty text and is
        // never refused.
        return true;
    }
    static void Text(const TXString& text, TXString& out) { out = text; }
};

struct SliderValue
{
    template <class T> static void Show(QXSliderCtrl& c, int32_t, const T& value)
    {
        // Pinned like the integer field, so a `long` slider variable outside 32 bits shows at the
        // nearer end of that range.
        c.SetSliderValue(Pinned(value));
    }
    template <class T> static bool Read(QXSliderCtrl& c, int32_t, T& value)
    {
        // The slider's 32-bit value is assigned to the bound type, either `int32_t` or `long`.
        value = c.GetSliderValue();
        return true;
    }
};

struct SelectedIndex
{
    template <class C> static void Show(C& c, int32_t, const short& index)
    {
        // A negative index such as -1 becomes 4294967295 as an unsigned index.
        c.SelectIndex(static_cast<uint32_t>(static_cast<int32_t>(index)));
    }
    template <class C> static bool Read(C& c, int32_t, short& index)
    {
        // The selected index is narrowed to the `short` variable.
        index = static_cast<short>(c.GetSelectedIndex());
        return true;
    }
};

struct SelectedText
{
    static void Show(QXPullDownMenuCtrl& c, int32_t, const TXString& text) { c.SelectItem(text); }
    static bool Read(QXPullDownMenuCtrl& c, int32_t, TXString& text)
    {
        text = c.GetSelectedItem();
        return true;
    }
};

struct SelectedMarker
{
    static void Show(QXPullDownMenuCtrl& c, int32_t, const int32_t& marker)
    {
        c.SelectItemWithMarker(marker);
    }
    static bool Read(QXPullDownMenuCtrl& c, int32_t, int32_t& marker)
    {
        marker = c.GetSelectedItemMarker();
        return true;
    }
};

// The extra value set: white and black swap places on a black drawing.
struct PopupColor
{
    static void Show(QXColorPopupCtrl& c, int32_t swap, const RGBColor& color)
    {
        // `swap` is the `bool` given to `AddDDX_ColorPopup`; applying `Swapped` again in `Read`
        // returns the variable's own colour.
        c.SetSelectedColor(Swapped(color, swap != 0));
    }
    static bool Read(QXColorPopupCtrl& c, int32_t swap, RGBColor& color)
    {
        color = Swapped(c.GetSelectedColor(), swap != 0);
        return true;
    }
};

struct ColorIndex
{
    static void Show(QXColorPopupCustomCtrl& c, int32_t, const unsigned short& index)
    {
        c.SetSelectedColor(index);
    }
    static bool Read(QXColorPopupCustomCtrl& c, int32_t, unsigned short& index)
    {
        index = c.GetSelectedColor();
        return true;
    }
};

struct Pattern
{
    static void Show(QXPatternPopupCtrl& c, int32_t, const short& pattern, const RGBColor& foreground,
                     const RGBColor& background)
    {
        c.SetSelectedPattern(pattern, foreground, background);
    }
    static bool Read(QXPatternPopupCtrl& c, int32_t, short& pattern, RGBColor& foreground,
                     RGBColor& background)
    {
        // All three variables are written from the popup on every read, since the popup reports
        // them together.
        c.GetSelectedPattern(pattern, foreground, background);
        return true;
    }
};

// The pattern and its foreground colour; the background stays as the popup shows it.
struct PatternColor
{
    static void Show(QXPatternPopupCtrl& c, int32_t, const short& pattern, const RGBColor& foreground)
    {
        // The current selection is read only to learn the background the popup shows; the pattern
        // and foreground read here are discarded.
        short shownPattern = 0;
        RGBColor shownForeground{}, background{};
        c.GetSelectedPattern(shownPattern, shownForeground, background);
        c.SetSelectedPattern(pattern, foreground, background);
    }
    static bool Read(QXPatternPopupCtrl& c, int32_t, short& pattern, RGBColor& foreground)
    {
        // The popup reports a background too; it goes into this local and is dropped, so only two
        // variables change.
        RGBColor background{};
        c.GetSelectedPattern(pattern, foreground, background);
        return true;
    }
};

struct LineAttributes
{
    static void Show(QXLineAttributePopupCtrl& c, int32_t, const short& style, const short& weight)
    {
        c.SetSelectedAttribute(style, weight);
    }
    static bool Read(QXLineAttributePopupCtrl& c, int32_t, short& style, short& weight)
    {
        // One popup holds both values; its binding may carry the style key as its key and the
        // weight key as `secondKey`.
        c.GetSelectedAttribute(style, weight);
        return true;
    }
};

struct LineStyle
{
    static void Show(QXLineStylePopupCtrl& c, int32_t, const short& style) { c.SetSelectedLineStyle(style); }
    static bool Read(QXLineStylePopupCtrl& c, int32_t, short& style)
    {
        style = c.GetSelectedLineStyle();
        return true;
    }
};

struct LineWeight
{
    static void Show(QXLineWeightPopupCtrl& c, int32_t, const short& weight)
    {
        c.SetSelectedLineWeight(weight);
    }
    static bool Read(QXLineWeightPopupCtrl& c, int32_t, short& weight)
    {
        weight = c.GetSelectedLineWeight();
        return true;
    }
};

struct Marker
{
    static void Show(QXMarkerPopupCtrl& c, int32_t, const SMarkerStyle& marker) { c.SetSelectedItem(marker); }
    static bool Read(QXMarkerPopupCtrl& c, int32_t, SMarkerStyle& marker)
    {
        c.GetSelectedItem(marker);
        return true;
    }
};

// The name shown is passed through `GetRefClass` before it reaches a variable, while showing
// passes a name through `GetUserClass`.
TXString StandardClassShown(const QXChooseClassPopupCtrl& c)
{
    TXString shown;
    c.GetSelectedClass(shown);
    return Tools::QXAutoClassing::GetRefClass(shown);
}

// Index -1 selects the user class of the name and keeps the index it got;
// another index selects that entry and takes its name.
struct ClassAndIndex
{
    // `Show` takes non-const references because showing writes back into the bound variables:
    // either the index or the name changes.
    static void Show(QXChooseClassPopupCtrl& c, int32_t, TXString& name, short& index)
    {
        if (index == -1)
        {
            c.SetSelectedClass(Tools::QXAutoClassing::GetUserClass(name));
            // Whatever index the popup now shows replaces the -1, so the next showing takes the
            // other branch.
            index = c.GetSelectedIndex();
            return;
        }
        c.SelectIndex(static_cast<uint32_t>(static_cast<int32_t>(index)));
        // The name is taken as the popup shows it, without the `GetRefClass` step that `Read`
        // applies.
        c.GetSelectedClass(name);
    }
    static bool Read(QXChooseClassPopupCtrl& c, int32_t, TXString& name, short& index)
    {
        index = c.GetSelectedIndex();
        // Both variables are written on each read; the name comes from the selected entry, not
        // from the index variable.
        name = StandardClassShown(c);
        return true;
    }
};

struct ClassName
{
    static void Show(QXChooseClassPopupCtrl& c, int32_t, const TXString& name)
    {
        c.SetSelectedClass(Tools::QXAutoClassing::GetUserClass(name));
    }
    static bool Read(QXChooseClassPopupCtrl& c, int32_t, TXString& name)
    {
        name = StandardClassShown(c);
        return true;
    }
};

// ---- Mixed displays: what a control shows for a value the selected objects do not share ----
// Show answers false where the control shows the value all the same.

enum class Leave
{
    // The indeterminate display, if set, is left on after a read.
    Never,
    BeforeReadWhenMixed, // the indeterminate display is cleared before the value is read
    AfterReadWhenMixed,  // cleared after, and the control shown the value read
    BeforeEveryRead,     // cleared before every read
};

// Answering false makes `Exchange` show the variable even when the value is mixed.
struct ShowsValue
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C&, const SDDXExchange&) { return false; }
};

// Blanking the text stands in for the value, and answering true keeps `Exchange` from writing the
// variable over it.
struct EmptyText
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C& c, const SDDXExchange&)
    {
        c.SetControlText(TXString());
        return true;
    }
};

// The check box's three-state mixed look replaces the on/off value.
struct MixedCheck
{
    static constexpr Leave kLeave = Leave::Never;
    static bool Show(QXCheckButtonCtrl& c, const SDDXExchange&)
    {
        c.SetThreeState(eCheckButtonCtrlState_Mixed);
        return true;
    }
};

// Set through the SDK by layout and id, so the typed control passed in goes unused.
struct MixedGroupCheck
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C&, const SDDXExchange& x)
    {
        QXFC::SDK().SetThreeStateCheckBoxState(x.layout, x.id, eCheckButtonCtrlState_Mixed);
        return true;
    }
};

struct Unchecked
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C& c, const SDDXExchange&)
    {
        // A mixed on/off value shows as off.
        c.SetState(false);
        return true;
    }
};

struct NoItem
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C& c, const SDDXExchange&)
    {
        // Selecting `kAtEnd` stands in for a mixed selection, in place of any of the control's
        // entries.
        c.SelectIndex(QXChoiceListCtrl::kAtEnd);
        return true;
    }
};

struct NoneSelected
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C& c, const SDDXExchange&)
    {
        // A mixed list value shows with no row selected.
        c.DeselectAll();
        return true;
    }
};

struct Indeterminate
{
    static constexpr Leave kLeave = Leave::Never;
    template <class C> static bool Show(C&, const SDDXExchange& x)
    {
        // Only the host's indeterminate display is set; the control itself keeps whatever it
        // showed before.
        x.ShowIndeterminate(true);
        return true;
    }
};

struct IndeterminateUntilRead : Indeterminate
{
    // Cleared on the first read of an indeterminate value, so the mark goes away once the user's
    // edit is read back.
    static constexpr Leave kLeave = Leave::BeforeReadWhenMixed;
};

struct IndeterminateUntilShown : Indeterminate
{
    // The control is then shown the value just read, so the user sees the value the edited objects
    // will take.
    static constexpr Leave kLeave = Leave::AfterReadWhenMixed;
};

struct IndeterminateClearedOnRead : Indeterminate
{
    // Cleared on every read, whether the value was mixed or not.
    static constexpr Leave kLeave = Leave::BeforeEveryRead;
};

// ---- Edit marking: which keys an event of the control marks edited ----
enum class EditMarking
{
    WithFlags,  // the key, with the binding's flags
    WhenTyped,  // the key, when the event is the user's typing (event data 0)
    RadioGroup, // the key and every other key of its radio-button group
    BothKeys,   // the key and the second key
};

// ---- The rows ----
template <int32_t Kind> struct DDXRow;
// Each row of the .def file becomes a `DDXRow` specialization keyed by its `kDDX_` constant;
// arguments after the marking are ignored here.
#define QX_DDX_KIND(name, control, access, mixed, marking, ...)                                              \
    template <> struct DDXRow<kDDX_##name>                                                                   \
    {                                                                                                        \
        using Control = control;                                                                             \
        using Access = access;                                                                               \
        using Mixed = mixed;                                                                                 \
        static constexpr EditMarking kMarking = EditMarking::marking;                                        \
    };
#include "Framework/UI/QXDialogDDXKinds.def"

// A fold over the pointers of the tuple; one null pointer is enough to make `ExchangeKind` skip
// the whole binding.
template <class Tuple> bool AllBound(const Tuple& variables)
{
    return std::apply([](auto*... v) { return ((v != nullptr) && ...); }, variables);
}

template <class Row, class... T>
bool Exchange(typename Row::Control& c, const SDDXExchange& x, int32_t extra, T&... variables)
{
    using Access = typename Row::Access;
    using Mixed = typename Row::Mixed;
    if (x.toControls)
    {
        // With a mixed value the mixed display goes first; only when it answers false
        // (`ShowsValue`) is the variable shown. For example, a mixed check box gets the
        // three-state look and keeps its old on/off state.
        if (!x.mixed || !Mixed::Show(c, x)) Access::Show(c, extra, variables...);
        // Showing never fails, so `UpdateData` records nothing while filling the controls.
        return true;
    }
    // An untouched value of the selection is never read back, so the objects keep their differing
    // values; without selection support every value counts as edited.
    if (!x.edited) return true;
    // For the clear-before-read kinds this happens before `Read`, so the display is cleared even
    // when that read then fails.
    if (Mixed::kLeave == Leave::BeforeEveryRead ||
        (Mixed::kLeave == Leave::BeforeReadWhenMixed && !x.determinate))
        x.ShowIndeterminate(false);
    if (!Access::Read(c, extra, variables...)) return false;
    // This tests `determinate`, not `mixed`: an edited but indeterminate value is the one case
    // that reaches here and redraws.
    if (Mixed::kLeave == Leave::AfterReadWhenMixed && !x.determinate)
    {
        x.ShowIndeterminate(false);
        Access::Show(c, extra, variables...);
    }
    return true;
}

// An edit field's variable as text; false for the kinds that have none.
template <int32_t Kind> bool VariableText(const SDDXData& data, TXString& out)
{
    using Access = typename DDXRow<Kind>::Access;
    // `get_if` answers null when the binding holds another kind of variables; only the first
    // variable is turned into text.
    const auto* variables = std::get_if<Kind>(&data.variables);
    if (variables == nullptr || std::get<0>(*variables) == nullptr) return false;
    // The check is made at compile time: kinds whose access has a matching `Text` compile to the
    // call, and the rest compile to false. For example, an edit real bound to 2.5 gives
    // "2.500000", while a slider gives false.
    if constexpr (requires { Access::Text(*std::get<0>(*variables), out); })
    {
        Access::Text(*std::get<0>(*variables), out);
        return true;
    }
    return false;
}

// One entry per .def row, in row order; it is looked up by a binding's type only after `IsKind`
// passes.
constexpr EditMarking kMarkings[] = {
#define QX_DDX_KIND(name, ...) DDXRow<kDDX_##name>::kMarking,
#include "Framework/UI/QXDialogDDXKinds.def"
};

// Built from the same rows in the same order as `kMarkings`, so the same type picks matching
// entries in both tables.
constexpr bool (*kVariableTexts[])(const SDDXData&, TXString&) = {
#define QX_DDX_KIND(name, ...) &VariableText<kDDX_##name>,
#include "Framework/UI/QXDialogDDXKinds.def"
};

bool IsKind(int32_t type)
{
    // Guards every table lookup by `type`; a type outside 0 to `kDDXKindCount` - 1 is skipped by
    // the callers.
    return type >= 0 && type < kDDXKindCount;
}
} // namespace

template <int32_t Kind, class... T>
SDDXData& QXDialog::Bind(int32_t id, const TXString& key, uint32_t flags, int32_t extra, T*... variables)
{
    // Bindings are exchanged in the order they were added, and several may share one control id;
    // `FirstKnownBinding` and `SetMultipleSelectionKey` take the first one.
    SDDXData& data = fDDX.emplace_back();
    data.type = Kind;
    data.controlID = id;
    // The variant's alternative number `Kind` holds the tuple of pointers, which is what
    // `std::get_if<Kind>` later finds.
    data.variables.template emplace<Kind>(variables...);
    data.key = key;
    data.flags = flags;
    data.extra = extra;
    // The reference is returned so that callers can set `secondKey` on the binding just made.
    return data;
}

template <int32_t Kind> bool QXDialog::ExchangeKind(const SDDXData& data, const SDDXExchange& exchange)
{
    using Row = DDXRow<Kind>;
    const auto* variables = std::get_if<Kind>(&data.variables);
    // Unbound variables and a missing control both answer true, so such a binding is passed over
    // quietly and never refused as a field without a number.
    if (variables == nullptr || !AllBound(*variables)) return true;
    // A control of another type also gives null here, which skips the binding in the same way.
    typename Row::Control* control = GetTypedControl<typename Row::Control>(data.controlID);
    if (control == nullptr) return true;
    // Each pointer is dereferenced, so the accesses work on the variables themselves.
    return std::apply([&](auto*... v) { return Exchange<Row>(*control, exchange, data.extra, *v...); },
                      *variables);
}

// clang-format off
void QXDialog::AddDDX_StaticText(int32_t id, TXString* t, const TXString& k) { Bind<kDDX_StaticText>(id, k, 0, 0, t); }
// The overloads without a flags argument bind flags 0, and those flags are later passed to every
// selection-support query for the key.
void QXDialog::AddDDX_CheckButton(int32_t id, bool* v, const TXString& k) { Bind<kDDX_CheckButtonBool>(id, k, 0, 0, v); }
void QXDialog::AddDDX_CheckButton(int32_t id, bool* v, uint32_t f, const TXString& k) { Bind<kDDX_CheckButtonBool>(id, k, f, 0, v); }
void QXDialog::AddDDX_CheckButton(int32_t id, unsigned char* v, const TXString& k) { Bind<kDDX_CheckButtonByte>(id, k, 0, 0, v); }
void QXDialog::AddDDX_CheckButton(int32_t id, unsigned char* v, uint32_t f, const TXString& k) { Bind<kDDX_CheckButtonByte>(id, k, f, 0, v); }
void QXDialog::AddDDX_CheckGroupBox(int32_t id, bool* v, const TXString& k) { Bind<kDDX_CheckGroupBox>(id, k, 0, 0, v); }
void QXDialog::AddDDX_CheckGroupBox(int32_t id, bool* v, uint32_t f, const TXString& k) { Bind<kDDX_CheckGroupBox>(id, k, f, 0, v); }
void QXDialog::AddDDX_ColorButton(int32_t id, RGBColor* c, const TXString& k) { Bind<kDDX_ColorButton>(id, k, 0, 0, c); }
void QXDialog::AddDDX_EditInteger(int32_t id, int32_t* v, const TXString& k) { Bind<kDDX_EditInteger>(id, k, 0, 0, v); }
void QXDialog::AddDDX_EditInteger(int32_t id, long* v, const TXString& k) { Bind<kDDX_EditIntegerLong>(id, k, 0, 0, v); }
// The edit type `t` travels in `extra` and is read back by `RealField::Type`.
void QXDialog::AddDDX_EditReal(int32_t id, double* v, short t, const TXString& k) { Bind<kDDX_EditReal>(id, k, 0, t, v); }
void QXDialog::AddDDX_EditText(int32_t id, TXString* t, bool m, const TXString& k) { Bind<kDDX_EditText>(id, k, 0, m, t); }
void QXDialog::AddDDX_Slider(int32_t id, int32_t* v, const TXString& k) { Bind<kDDX_Slider>(id, k, 0, 0, v); }
void QXDialog::AddDDX_Slider(int32_t id, long* v, const TXString& k) { Bind<kDDX_SliderLong>(id, k, 0, 0, v); }
void QXDialog::AddDDX_RadioButton(int32_t id, bool* v, const TXString& k) { Bind<kDDX_RadioButtonBool>(id, k, 0, 0, v); }
void QXDialog::AddDDX_RadioButton(int32_t id, unsigned char* v, const TXString& k) { Bind<kDDX_RadioButtonByte>(id, k, 0, 0, v); }
void QXDialog::AddDDX_RadioGroupBox(int32_t id, bool* v, const TXString& k) { Bind<kDDX_RadioGroupBox>(id, k, 0, 0, v); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, short* v, const TXString& k) { Bind<kDDX_PulldownIndex>(id, k, 0, 0, v); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, TXString* t, const TXString& k) { Bind<kDDX_PulldownText>(id, k, 0, 0, t); }
void QXDialog::AddDDX_PulldownMenu(int32_t id, int32_t* v, const TXString& k) { Bind<kDDX_PulldownMarker>(id, k, 0, 0, v); }
void QXDialog::AddDDX_ListBox(int32_t id, short* v, const TXString& k) { Bind<kDDX_ListBox>(id, k, 0, 0, v); }
void QXDialog::AddDDX_ColorPopup(int32_t id, RGBColor* c, bool s, const TXString& k) { Bind<kDDX_ColorPopup>(id, k, 0, s, c); }
void QXDialog::AddDDX_ColorPopupCustom(int32_t id, unsigned short* v, const TXString& k) { Bind<kDDX_ColorPopupCustom>(id, k, 0, 0, v); }
void QXDialog::AddDDX_PatternPopup(int32_t id, short* p, RGBColor* f, RGBColor* b, const TXString& k) { Bind<kDDX_PatternPopup>(id, k, 0, 0, p, f, b); }
void QXDialog::AddDDX_PatternPopup(int32_t id, short* p, RGBColor* f, const TXString& k) { Bind<kDDX_PatternPopupColor>(id, k, 0, 0, p, f); }
// This overload binds an empty key, so `ExchangeOne` asks the selection support nothing and the
// value is always shown and read.
void QXDialog::AddDDX_LineAttribsPopup(int32_t id, short* s, short* w) { Bind<kDDX_LineAttribsPopup>(id, TXString(), 0, 0, s, w); }
void QXDialog::AddDDX_LineStylePopup(int32_t id, short* v, const TXString& k) { Bind<kDDX_LineStylePopup>(id, k, 0, 0, v); }
void QXDialog::AddDDX_LineWeightPopup(int32_t id, short* v, const TXString& k) { Bind<kDDX_LineWeightPopup>(id, k, 0, 0, v); }
void QXDialog::AddDDX_MarkerPopup(int32_t id, SMarkerStyle* m, const TXString& k) { Bind<kDDX_MarkerPopup>(id, k, 0, 0, m); }
// Also keyless, so class popups bound this way are never mixed.
void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* n) { Bind<kDDX_ChooseClassName>(id, TXString(), 0, 0, n); }
void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* n, short* i) { Bind<kDDX_ChooseClassPopup>(id, TXString(), 0, 0, n, i); }
// clang-format on

void QXDialog::AddDDX_LineAttribsPopup(int32_t id, short* style, short* weight, const TXString& styleKey,
                                       const TXString& weightKey)
{
    // The weight key is queried alongside the style key only when the row's marking is `BothKeys`.
    Bind<kDDX_LineAttribsPopup>(id, styleKey, 0, 0, style, weight).secondKey = weightKey;
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXString& proposedClass)
{
    // Forwards with no extra classes, so only the proposed class is inserted.
    AddDDX_ChooseClassPopup(id, className, classIndex, proposedClass, TXStringArray());
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXString& proposedClass, const TXStringArray& classes)
{
    // This binds the popup and inserts `classes` first; `back()` is then the binding just added,
    // and the proposed class is inserted after the list.
    AddDDX_ChooseClassPopup(id, className, classIndex, classes);
    fDDX.back().secondKey = proposedClass;
    // When the id names no class popup, the binding keeps its `secondKey`, but nothing is
    // inserted.
    if (QXChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id))
        popup->InsertProposedClass(Tools::QXAutoClassing::GetUserClass(proposedClass));
}

void QXDialog::AddDDX_ChooseClassPopup(int32_t id, TXString* className, short* classIndex,
                                       const TXStringArray& classes)
{
    // Bound with an empty key, through the two-pointer overload.
    AddDDX_ChooseClassPopup(id, className, classIndex);
    QXChooseClassPopupCtrl* popup = GetChooseClassPopupCtrlByID(id);
    if (popup == nullptr) return; // the id names another kind of control
    // Classes are inserted in array order.
    for (uint32_t i = 0; i < classes.GetSize(); ++i)
        popup->InsertProposedClass(classes.GetAt(i));
}

void QXDialog::SetSelectionSupport(Tools::QXSelectionSupport* support)
{
    fSelection = support;
    // Radio groups belong to the selection support they were set under, so `SetRadioButtonGroup`
    // calls must come after this one.
    fRadioGroups.clear();
}

void QXDialog::SetRadioButtonGroup(const TXString& key, int group)
{
    // Keys with the same group number form one group for `UpdateSelectionInfo`.
    fRadioGroups.emplace(key, group);
}

const SDDXData* QXDialog::FirstKnownBinding(int32_t id) const
{
    // Without selection support no binding is known, so every query below answers its default.
    if (fSelection == nullptr) return nullptr;
    for (const SDDXData& data : fDDX)
        if (data.controlID == id && fSelection->KeyExists(data.key)) return &data;
    return nullptr;
}

bool QXDialog::SetMultipleSelectionKey(int32_t id, const TXString& key)
{
    // Empty keys and keys the selection support does not know are refused, and the old key stays.
    if (fSelection == nullptr || key.GetLength() == 0 || !fSelection->KeyExists(key)) return false;
    for (SDDXData& data : fDDX)
        if (data.controlID == id)
        {
            data.key = key;
            return true;
        }
    return false;
}

bool QXDialog::IsComponentIndeterminate(int32_t id) const
{
    const SDDXData* data = FirstKnownBinding(id);
    bool determinate = true;
    // True only when a known binding exists, `IsDeterminate` gives an answer, and that answer is
    // indeterminate.
    return data != nullptr && fSelection->IsDeterminate(data->key, determinate, data->flags) && !determinate;
}

bool QXDialog::IsComponentEdited(int32_t id) const
{
    const SDDXData* data = FirstKnownBinding(id);
    bool edited = true;
    // Starts at true, so a control without a known binding, or without selection support, counts
    // as edited.
    if (data != nullptr) fSelection->IsEdited(data->key, edited, data->flags);
    return edited;
}

bool QXDialog::GetDDXControlValue(int32_t id, TXString& out) const
{
    for (const SDDXData& data : fDDX)
        if (data.controlID == id && IsKind(data.type) && kVariableTexts[data.type](data, out)) return true;
    return false;
}

void QXDialog::UpdateSelectionInfo(int32_t id, QXDialogEventArgs& args)
{
    const SDDXData* data = FirstKnownBinding(id);
    // Only the control's first known binding is marked; other bindings of the same control keep
    // their state.
    if (data == nullptr || !IsKind(data->type)) return;
    switch (kMarkings[data->type])
    {
    case EditMarking::BothKeys:
        // Both keys are marked with flags 0, matching the flags `ExchangeOne` uses for the second
        // key.
        fSelection->SetEdited(data->key, true, 0);
        fSelection->SetEdited(data->secondKey, true, 0);
        break;
    case EditMarking::RadioGroup:
    {
        fSelection->SetEdited(data->key, true, 0);
        // For example, with keys A and B in group 1 and C in group 2, an event on A marks A and B
        // but not C.
        const auto group = fRadioGroups.find(data->key);
        if (group == fRadioGroups.end()) break;
        for (const auto& [key, number] : fRadioGroups)
            if (number == group->second && key.CompareNoCase(data->key) != 0 && fSelection->KeyExists(key))
                fSelection->SetEdited(key, true, 0);
        break;
    }
    case EditMarking::WhenTyped:
        // Other event data, such as a change made in code, leaves the key as it was.
        if (args.GetEventData() == 0) fSelection->SetEdited(data->key, true, 0);
        break;
    case EditMarking::WithFlags:
        fSelection->SetEdited(data->key, true, data->flags);
        break;
    }
}

void QXDialog::UpdateData(bool toControls)
{
    // The record is cleared only before a read, so after showing, `RefuseFieldWithoutNumber` still
    // sees the last read's result.
    if (!toControls) fFieldWithoutNumber.reset();
    for (const SDDXData& data : fDDX)
        if (!ExchangeOne(data, toControls) && !fFieldWithoutNumber) fFieldWithoutNumber = data.controlID;
}

bool QXDialog::ExchangeOne(const SDDXData& d, bool toControls)
{
    using Exchanger = bool (QXDialog::*)(const SDDXData&, const SDDXExchange&);
    // Member pointers built from the .def rows, in row order, so `d.type` picks the `ExchangeKind`
    // of its row.
    static constexpr Exchanger kExchangers[] = {
#define QX_DDX_KIND(name, ...) &QXDialog::ExchangeKind<kDDX_##name>,
#include "Framework/UI/QXDialogDDXKinds.def"
    };
    if (!IsKind(d.type)) return true;

    // Both start true, so a binding without selection support or without a key is always shown as
    // its value and always read back.
    bool determinate = true;
    bool edited = true;
    if (fSelection != nullptr && d.key.GetLength() > 0)
    {
        bool answer = true;
        // `IsDeterminate` and `IsEdited` tell whether they answered, and only an answer given
        // replaces the default.
        if (fSelection->IsDeterminate(d.key, answer, d.flags)) determinate = answer;
        if (fSelection->IsEdited(d.key, answer, d.flags)) edited = answer;
        // For example, a line style that is shared but a weight that differs makes the whole popup
        // indeterminate, and the popup counts as edited only when both keys are.
        if (kMarkings[d.type] == EditMarking::BothKeys)
        {
            if (fSelection->IsDeterminate(d.secondKey, answer, 0)) determinate = determinate && answer;
            if (fSelection->IsEdited(d.secondKey, answer, 0)) edited = edited && answer;
        }
    }
    // `mixed` is set only for an indeterminate value the user has not edited, which is the one
    // case where a mixed display replaces the value.
    const SDDXExchange exchange{toControls,     determinate, edited, !determinate && !edited,
                                GetControlID(), d.controlID};
    return (this->*kExchangers[d.type])(d, exchange);
}

bool QXDialog::RefuseFieldWithoutNumber()
{
    // With no field recorded by the last read there is nothing to refuse, and false is answered.
    if (!fFieldWithoutNumber) return false;
    AlertCritical(
        TXString("Please enter a number."),
        TXString("The field holds no number. Type one, or press Cancel to keep the values as they were."));
    // Only the integer and real field reads can fail, hence these two casts; a null control passes
    // through both casts as null and nothing is selected.
    QXControl* field = GetControl(*fFieldWithoutNumber);
    if (auto* integer = dynamic_cast<QXEditIntegerCtrl*>(field)) integer->SelectContent();
    if (auto* real = dynamic_cast<QXEditRealCtrl*>(field)) real->SelectContent();
    return true;
}
} // namespace QXFC::QXUI
