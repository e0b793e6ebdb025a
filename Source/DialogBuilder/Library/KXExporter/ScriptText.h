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
#include <utility>
#include <vector>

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

// The control identifiers (prefix and filtered constant name) of one export, by
// control ID. Names compare ignoring case, as Kestrin does.
class CIdentifierMap
{
public:
    // `controls`: ID and constant name of each control, in ascending ID order;
    // `taken`: further names the file declares (the layout's variables).
    void Build(const TXString& prefix, const std::vector<std::pair<int32_t, TXString>>& controls,
               const std::vector<TXString>& taken = {});
    // Empty when the ID was not in the export.
    TXString Get(int32_t id) const;
    bool IsEmpty() const { return fByID.empty(); }
    // `name` filtered into an identifier that is neither reserved nor a
    // control's: the dialog's procedure is named so.
    TXString FreeIdentifier(const TXString& name) const;

    // Item ID 12605 is the dialog's one left control: with several marked, the
    // export keeps the one with the highest ID (0: none known).
    void SetLeftControl(int32_t id) { fLeftControl = id; }
    int32_t GetLeftControl() const { return fLeftControl; }

    // Names the generated scripts define themselves (kOK, kRight, dialog...),
    // Kestrin's keywords and Python's, in any spelling.
    static bool IsReserved(const std::string& identifier);

private:
    std::map<int32_t, std::string> fByID;
    std::set<std::string> fUsed; // lower-case
    int32_t fLeftControl = 0;
};

} // namespace DialogBuilder::Library::KXExporter
