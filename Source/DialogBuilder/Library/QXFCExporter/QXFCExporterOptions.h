// What every writer of one C++ dialog-class export reads: the layout data and
// the C++ names of the dialog and its controls. Names come from the user's
// layout, so each is filtered into an identifier and made unique once per
// export, before the writers run.
#pragma once

#include "DialogBuilder/Controls/ControlData.h"
#include "DialogBuilder/Controls/LayoutData.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace DialogBuilder::Library
{
class CLayerTraverser;
}

namespace DialogBuilder::Library::QXFCExporter
{
// The C++ names of one export, by control: each control is known by its
// record, which its control object holds for the whole export, so two
// controls never share a name, whatever their IDs.
class CCppNames
{
public:
    // `controls`: the records of the export's controls, named in this order (in
    // ascending ID, the lower ID keeps the plain name).
    void Build(const DialogBuilder::Controls::CLayoutData& layout,
               const std::vector<const DialogBuilder::Controls::CControlData*>& controls);
    void Build(const DialogBuilder::Controls::CLayoutData& layout, CLayerTraverser& traverser);

    // The filtered dialog name ("dlg" when nothing is left of it).
    const TXString& DialogName() const { return fDialog; }
    // The filtered control prefix (may be empty).
    const TXString& Prefix() const { return fPrefix; }
    // The control's name in members ("f" + name), handlers ("On" + name) and,
    // after the prefix, constants; a control outside the export gets its
    // filtered constant name.
    TXString Control(const DialogBuilder::Controls::CControlData& data) const;
    // The name of a custom string's constant; unique among all names of the export.
    TXString CustomString(const TXString& prefixedText, uint32_t index);

    static bool IsCppKeyword(const std::string& word);
    // Item ID 12605 is the dialog's one left control, decided as the script
    // exports decide (Controls::ChooseLeftControl).
    bool IsLeftControl(const DialogBuilder::Controls::CControlData& data) const
    {
        return data.fIsLeftCtrl && (fLeftControl == nullptr || fLeftControl == &data);
    }

private:
    bool Taken(const std::string& name) const;

    TXString fDialog = "dlg";
    TXString fPrefix;
    std::unordered_map<const DialogBuilder::Controls::CControlData*, std::string> fByControl;
    std::unordered_set<std::string> fUsed; // every identifier the export defines
    const DialogBuilder::Controls::CControlData* fLeftControl = nullptr;
};

struct SQXFCExporterOptions
{
    // Off leaves out the data-exchange members and bindings.
    bool fDDX = true;
    DialogBuilder::Controls::CLayoutData fLayoutData;
    CCppNames fNames;
};

// The dialog's strings start ID names its layout resource: it must fit a
// resource number.
bool IsValidDialogID(uint32_t stringsStartID);

// A text as the content of a // comment: control characters become blanks, and
// no backslash or blank is left at the end, where it would join the next line.
TXString CommentText(const TXString& text);
} // namespace DialogBuilder::Library::QXFCExporter
