// Identifiers and literals of generated scripts. Names come from the user's
// layout, so each is filtered into a valid identifier, kept off the names the
// generated code defines itself and made unique once per export; texts become
// literals of each target language that no line break can end early.
#pragma once

#include "Framework/Base/TXString.h"
#include "Framework/Tools/ScriptLiterals.h"

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace DialogBuilder::Controls
{
class CControlData;
}

namespace DialogBuilder::Library::KXExporter
{
using QXFC::Tools::CLiteral;
using QXFC::Tools::CutIntoLines;
using QXFC::Tools::KestrinLiteral;
using QXFC::Tools::PythonLiteral;

// Blanks become "_"; then the letters, digits and underscores before the first "(".
TXString ScriptIdentifier(const TXString& name);

// "_grpWidth_" and the filtered group name of a width text "#group" (two
// characters at least); empty for any other width.
TXString WidthGroupVariable(const TXString& width);

// The control identifiers (prefix and filtered constant name) of one export,
// by control: each control is known by its record, which its control object
// holds for the whole export, so two controls never share a name, whatever
// their IDs. Names compare ignoring case, as Kestrin does.
class CIdentifierMap
{
public:
    // `controls`: the records of the export's controls, named in this order (in
    // ascending ID, the lower ID keeps the plain name); `taken`: further names
    // the file declares (the layout's variables).
    void Build(const TXString& prefix,
               const std::vector<const DialogBuilder::Controls::CControlData*>& controls,
               const std::vector<TXString>& taken = {});
    // Empty for a control outside the export.
    TXString Get(const DialogBuilder::Controls::CControlData& control) const;
    bool IsEmpty() const { return fByControl.empty(); }
    // `name` filtered into an identifier that is neither reserved nor a
    // control's: the dialog's procedure is named so.
    TXString FreeIdentifier(const TXString& name) const;

    // The dialog's one left control (see Controls::ChooseLeftControl).
    const DialogBuilder::Controls::CControlData* GetLeftControl() const { return fLeftControl; }

    // Names the generated scripts define themselves (kOK, kRight, dialog...),
    // Kestrin's keywords and Python's, in any spelling.
    static bool IsReserved(const std::string& identifier);

private:
    std::unordered_map<const DialogBuilder::Controls::CControlData*, std::string> fByControl;
    std::unordered_set<std::string> fUsed; // lower-case
    const DialogBuilder::Controls::CControlData* fLeftControl = nullptr;
};

} // namespace DialogBuilder::Library::KXExporter
