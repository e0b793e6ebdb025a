/*
 * Makes the C++ identifiers of one export unique. Build filters the dialog name and prefix and
 * reserves the class and enum names. For each control in the given order, it picks a base name and
 * claims that name's prefixed constant, its "On" handler and its "f" members together, adding _2,
 * _3 and so on when any of them is taken. Taken looks at the names claimed so far, C++ keywords
 * and a fixed list of names the generated code uses. CustomString claims later names in the same
 * set, so Build must come first, because it clears the set.
 */
#include "QXFCExporterOptions.h"

#include "DialogBuilder/Controls/DBControl.h"
#include "DialogBuilder/Controls/LeftControl.h"
#include "DialogBuilder/Library/KXExporter/ScriptText.h"
#include "DialogBuilder/Library/LayerTraverser.h"
#include "DialogBuilder/Controls/NameTools.h"
#include "Framework/Tools/LanguageKeywords.h"

#include <cctype>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace DialogBuilder::Library::QXFCExporter
{
using DialogBuilder::Controls::CControlData;
using DialogBuilder::Library::KXExporter::ScriptIdentifier;

namespace
{
// Names the generated files and the framework declare, which a constant (a
// #define) or a handler must not take.
bool IsGeneratedName(std::string_view name)
{
    static const std::unordered_set<std::string_view> kNames = {
        "kDialogID", "kOK", "kCancel", "QXDialog", "QXDialogEventArgs", "QXEditRealCtrl", "TXString",
        "SMarkerPopupValue", "Tools", "CRGBColor", "QXFC", "QXUI", "controlID", "eventArgs",
        "CreateDialogLayout", "CreateDialogLayoutFromRsrc", "OnInitializeContent", "OnDDXInitialize",
        "OnUpdateUI", "OnSetUpEvent", "OnSetDownEvent", "OnDefaultButtonEvent", "OnCancelButtonEvent",
        "OnControlEvent", "OnBeforeDispatchEvent", "DispatchEvent", "DEFINE_EVENT_DISPATCH_MAP",
        "DEFINE_EVENT_DISPATH_MAP", "EVENT_DISPATCH_MAP_BEGIN", "ADD_DISPATCH_EVENT",
        "EVENT_DISPATCH_MAP_END",
        // what the dispatch macros expand to after the #defines
        "int32_t", "qxDispatchControlID", "qxDispatchEventArgs", "QXDispatchDialog", "qxDispatchHandler",
        "maybe_unused", "handler", "dialogClass", "controlID",
        // the data exchange the source sets up
        "AddDDX_CheckButton", "AddDDX_CheckGroupBox", "AddDDX_ChooseClassPopup", "AddDDX_ColorPopup",
        "AddDDX_EditInteger", "AddDDX_EditReal", "AddDDX_EditText", "AddDDX_LineAttribsPopup",
        "AddDDX_LineStylePopup", "AddDDX_LineWeightPopup", "AddDDX_MarkerPopup", "AddDDX_PatternPopup",
        "AddDDX_PulldownMenu", "AddDDX_RadioButton", "AddDDX_RadioGroupBox", "AddDDX_Slider",
        "kEditControlAngle", "kEditControlCoordinateX", "kEditControlCoordinateY", "kEditControlDimension",
        "kEditControlReal", "EditControlReal", "StdAfx", "PluginResource", "begin", "end", "size_t",
        "uint32_t", "int64_t", "uint64_t", "std"};
    // Only these names are refused; any other framework identifier is not checked here.
    return kNames.count(name) != 0;
}

// The cast keeps isdigit defined for bytes above 0x7f.
bool StartsWithDigit(const std::string& text)
{
    return !text.empty() && std::isdigit(static_cast<unsigned char>(text[0]));
}

// Member variables beyond "f" + name that a kind's binding declares.
std::vector<std::string> MemberSuffixes(const TXString& type)
{
    // Ordinary kinds return one empty suffix, so they claim the member "f" + name; pattern and
    // line-attribute popups claim two suffixed members instead.
    if (type.CompareNoCase("kPatternPopup") == 0) return {"Index", "Color"};
    if (type.CompareNoCase("kLineAttrPopup") == 0) return {"LineStyle", "LineWeight"};
    return {""};
}

class CControlCollector final : public IElementsListener
{
public:
    void Element(CDBControl* control) override
    {
        // Controls without common data get no name in fByControl, so Control falls back to the
        // filtered constant name for them.
        if (control != nullptr && control->GetCommonData() != nullptr)
            fControls.push_back(control->GetCommonData());
    }
    std::vector<const CControlData*> fControls;
};
} // namespace

bool CCppNames::IsCppKeyword(const std::string& word)
{
    return QXFC::Tools::IsCppKeyword(word);
}

bool CCppNames::Taken(const std::string& name) const
{
    return fUsed.count(name) != 0 || IsCppKeyword(name) || IsGeneratedName(name);
}

void CCppNames::Build(const DialogBuilder::Controls::CLayoutData& layout,
                      const std::vector<const CControlData*>& controls)
{
    // Names from an earlier Build or CustomString are dropped, so every export starts with an
    // empty set.
    fByControl.clear();
    fUsed.clear();
    fLeftControl = Controls::ChooseLeftControl(controls);
    fPrefix = ScriptIdentifier(layout.fControlsPrefix);
    fDialog = ScriptIdentifier(layout.fDialogName);
    if (fDialog.IsEmpty()) fDialog = "dlg";
    // The class and enumeration names are reserved first, so no control constant can take them.
    fUsed.insert(std::string("C") + fDialog.GetCharPtr());
    fUsed.insert(std::string("E") + fDialog.GetCharPtr());
    const std::string prefix = fPrefix.GetCharPtr();
    // One list of forms, refilled for every candidate: a control costs the
    // names it defines, not a list of them.
    std::vector<std::string> forms;
    auto fill =
        [&forms](std::size_t at, std::string_view head, const std::string& name, std::string_view tail)
    {
        // Slots are reused in place and grow only when a kind needs more forms than any before it.
        if (forms.size() <= at) forms.resize(at + 1);
        std::string& form = forms[at];
        form.assign(head);
        form += name;
        form += tail;
    };
    fByControl.reserve(controls.size());
    fUsed.reserve(3 * controls.size() + 2);
    // Per base, the number below which every counted name has its constant or its
    // handler taken, whatever the kind: names are never given back, so a base many
    // controls share is not counted up from 2 for each of them.
    std::unordered_map<std::string, int> firstUntried;
    for (const CControlData* control : controls)
    {
        if (control == nullptr) continue;
        const int32_t id = control->fID;
        std::string base = ScriptIdentifier(control->fConstName).GetCharPtr();
        if (base.empty())
            base =
                "Control" + (id < 0 ? "_" + std::to_string(-static_cast<int64_t>(id)) : std::to_string(id));
        // The constant is prefix + base, so the check looks at the prefix when there is one.
        if (StartsWithDigit(prefix.empty() ? base : prefix)) base.insert(0, "_");
        const std::vector<std::string> suffixes = MemberSuffixes(control->fType);
        // For example, 3 names for a plain control and 4 for a pattern popup.
        const std::size_t count = 2 + suffixes.size();
        // Takes the name's constant, handler and members when all are free.
        const auto take = [&](const std::string& name)
        {
            fill(0, prefix, name, {});
            fill(1, "On", name, {});
            for (std::size_t i = 0; i < suffixes.size(); ++i)
                fill(2 + i, "f", name, suffixes[i]);
            // All forms are checked before any is inserted, so a partly free name claims nothing.
            for (std::size_t i = 0; i < count; ++i)
                if (Taken(forms[i])) return false;
            for (std::size_t i = 0; i < count; ++i)
                fUsed.insert(std::move(forms[i]));
            return true;
        };
        std::string name = base;
        if (!take(name))
        {
            // With three controls based on "Name", the first takes "Name" and the second takes
            // "Name_2", leaving untried at 3. The third therefore starts at "Name_3" without
            // retrying 2.
            int& untried = firstUntried.try_emplace(base, 2).first->second;
            // Whether every name counted so far had its constant or handler taken.
            bool allTaken = true;
            for (int n = untried;; ++n)
            {
                name = base + "_" + std::to_string(n);
                if (take(name))
                {
                    if (allTaken) untried = n + 1;
                    break;
                }
                // A try that failed only on a member name does not move the start, since a kind
                // with other members might still use it.
                allTaken = allTaken && (Taken(forms[0]) || Taken(forms[1]));
                if (allTaken) untried = n + 1;
            }
        }
        // A record listed twice keeps the name given last.
        fByControl.insert_or_assign(control, std::move(name));
    }
}

void CCppNames::Build(const DialogBuilder::Controls::CLayoutData& layout, CLayerTraverser& traverser)
{
    CControlCollector collector;
    traverser.RunElementsByArray(&collector);
    Build(layout, collector.fControls);
}

TXString CCppNames::Control(const CControlData& data) const
{
    const auto found = fByControl.find(&data);
    if (found != fByControl.end()) return TXString(found->second.c_str());
    return ScriptIdentifier(data.fConstName);
}

TXString CCppNames::CustomString(const TXString& prefixedText, uint32_t index)
{
    std::string base = Controls::CNameTools(prefixedText).GetVariableName().GetCharPtr();
    // An empty variable name becomes "String" plus the index, for example "String21".
    if (base.empty()) base = "String" + std::to_string(index);
    if (StartsWithDigit(base)) base.insert(0, "_");
    std::string name = base;
    // The count starts at 2 for every custom string, with no remembered start as in Build.
    for (int n = 2; Taken(name); ++n)
        name = base + "_" + std::to_string(n);
    fUsed.insert(name);
    return TXString(name.c_str());
}

bool IsValidDialogID(uint32_t stringsStartID)
{
    // The range 1 to 32767 is the positive range of a 16-bit signed short.
    return stringsStartID >= 1 && stringsStartID <= 32767;
}

TXString CommentText(const TXString& text)
{
    std::string out = text.GetCharPtr();
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = ' ';
    while (!out.empty() && (out.back() == '\\' || out.back() == ' '))
        out.pop_back();
    return TXString(out.c_str());
}
} // namespace DialogBuilder::Library::QXFCExporter
