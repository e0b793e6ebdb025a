/*
 * Holds a dialog layout's settings (names, button texts and help, string-table ids, prefixes, code
 * text, resource tables and variables). It gives them defaults, repairs a few, compares them, and
 * stores them as auxiliary data on a layer through a data serializer. SaveData writes groups of
 * values whose slots are set by the order of CWriter calls, and ReadData reads the same slots back
 * by number, so the two must change together. On reading, a missing group leaves its fields as
 * they are; only the tables are always cleared first.
 */
#include "LayoutData.h"

#include "ControlTables.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/HostAccess/ModuleGlobals.h"
#include "Framework/Tools/QXDataSerializer.h"
#include "Framework/Tools/TXStringExt.h"

#include <algorithm>
#include <utility>

namespace DialogBuilder::Controls
{
using QXFC::Tools::QXDataSerializer;
using QXFC::Tools::QXDataSerializerGroup;
using QXFC::Tools::QXDataSerializerValue;

namespace
{
// Identifiers of the serializer groups; ReadData finds each group by them, so they must match what
// was written.
enum : unsigned short
{
    kLayoutGroup = 0x1100,
    kVisualGroup = 0x1101,
    kTablesGroup = 0x1102,
    kTableGroup = 0x1103,
    kStringGroup = 0x1104,
    kVariablesGroup = 0x1105,
    kVariableGroup = 0x1106,
    kCodeGroup = 0x1107,
};

// Slot of the insert-XML flag in the layout group: written only when it is off,
// so layouts that keep the default have the image older readers know.
constexpr uint32_t kInsertXMLDefSlot = 16;

// Index passed with kBuilderStrings to load the default title.
constexpr int16_t kDefaultTitleIndex = 38;

// Values in slot order.
class CWriter
{
public:
    // Writes values into one group; each Add takes the next slot, so slot numbers follow call
    // order from 0.
    explicit CWriter(QXDataSerializerGroup* group) : mGroup(group) {}
    CWriter& Text(const char* name, const TXString& value)
    {
        return Add(name, QXDataSerializerValue(Ctx(), value));
    }
    CWriter& Bool(const char* name, bool value)
    {
        // Flags are stored as 1 or 0, and the Bool reader takes any nonzero value as true.
        return Add(name, QXDataSerializerValue(Ctx(), static_cast<unsigned char>(value ? 1 : 0)));
    }
    CWriter& UInt(const char* name, uint32_t value)
    {
        // Widened to unsigned long to build the serializer value.
        return Add(name, QXDataSerializerValue(Ctx(), static_cast<unsigned long>(value)));
    }
    QXDataSerializerGroup* Group() const { return mGroup; }

private:
    QXFC::Tools::QXDataSerializerContext& Ctx() { return mGroup->GetContext(); }
    CWriter& Add(const char* name, const QXDataSerializerValue& value)
    {
        mGroup->AddValue(value, mSlot++, name);
        return *this;
    }
    QXDataSerializerGroup* mGroup;
    uint32_t mSlot = 0;
};

// Readers by slot number, mirroring the order in which CWriter filled the slots.
TXString Text(const QXDataSerializerGroup& group, uint32_t slot)
{
    return group.GetValue(slot).GetTXStringValue();
}
bool Bool(const QXDataSerializerGroup& group, uint32_t slot)
{
    return group.GetValue(slot).GetUIntValue() != 0;
}
uint32_t UInt(const QXDataSerializerGroup& group, uint32_t slot)
{
    return group.GetValue(slot).GetUIntValue();
}

// Collects the group's direct children with that identifier, in stored order; children with other
// identifiers are skipped.
std::vector<QXDataSerializerGroup*> Children(const QXDataSerializerGroup& group, unsigned short id)
{
    std::vector<QXDataSerializerGroup*> out;
    for (uint32_t i = 0; i < group.GetChildCount(); ++i)
        if (QXDataSerializerGroup* child = group.GetChildAt(i); child->IsGroupIdentifier(id))
            out.push_back(child);
    return out;
}
} // namespace

CLayoutData::CLayoutData()
{
    Init();
}

// Defaults for a new layout; the namespace and the code texts are not reset here.
void CLayoutData::Init()
{
    fDialogName.Clear();
    fTitle.Clear();
    fOKText = "OK";
    fOKHelp = "Accepts the dialog data.";
    fCancelText = "Cancel";
    fCancelHelp = "Cancels the dialog data.";
    fHasHelpBox = true;
    fResizableWidth = false;
    fResizableHeight = false;
    fStringsStartID = 11000;
    fHelpStringsInTable = false;
    fHelpStringsStartID = 11001;
    fAltStringSupport = false;
    fTablesAddToDlgRes = true;
    fControlsPrefix = "k";
    fResConstPrefix = "kStr_";
    fTables.clear();
    fShowControlIDs = true;
    fInsertXMLDefInKX = true;
    fInsertResIncludesInR = true;
    fVariables.clear();
}

void CLayoutData::Validate()
{
    // Whitespace in the dialog name becomes underscores, so "My Dialog" turns into "My_Dialog"; a
    // name still empty afterwards becomes "dlg".
    for (uint32_t i = 0; i < fDialogName.GetLength(); ++i)
        if (QXFC::Tools::TXStringExt::IsSpace(fDialogName[i])) fDialogName.SetAt(i, '_');
    if (fDialogName.IsEmpty()) fDialogName = "dlg";
    // An empty title is replaced by the default string loaded from kBuilderStrings.
    if (fTitle.IsEmpty()) fTitle.Load(kBuilderStrings, kDefaultTitleIndex, kEmptyNotAllowed);
}

bool CLayoutData::ReadData(TQObjectHandle layer)
{
    // The host program variables are set before ReadAuxData so that they are in force during the
    // read.
    SetReadVariables();
    return ReadAuxData(layer, kTag);
}

void CLayoutData::SetReadVariables()
{
    const int16_t variable170 = 7;
    const int32_t variable169 = 0;
    const Boolean variable163 = true;
    HX_SetProgramVariable(gCBP, 170, &variable170);
    HX_SetProgramVariable(gCBP, 169, &variable169);
    HX_SetProgramVariable(gCBP, 163, &variable163);
}

bool CLayoutData::SaveData(TQObjectHandle layer) const
{
    return SaveAuxData(layer, kTag);
}

bool CLayoutData::IsContainingLayoutData(TQObjectHandle layer)
{
    // Only checks whether aux data under kTag is present; nothing is read.
    return FindAuxData(layer, kTag) != nullptr;
}

void CLayoutData::SaveData(QXDataSerializer& serializer) const
{
    // Slots 0 to 15 are always written, with slot 13 always holding 0.
    CWriter layout(serializer.CreateChildDataGroup(kLayoutGroup, "CLayoutData"));
    layout.Text("kNameID", fDialogName)
        .Text("kTitleID", fTitle)
        .Text("kOKTextID", fOKText)
        .Text("kOKHelpID", fOKHelp)
        .Text("kCancelTextID", fCancelText)
        .Text("kCancelHelpID", fCancelHelp)
        .Bool("kHasHelpBoxID", fHasHelpBox)
        .UInt("kStrStartID", fStringsStartID)
        .Bool("kHelpStrInTableID", fHelpStringsInTable)
        .UInt("kHelpStrStartID", fHelpStringsStartID)
        .Bool("kResizableWidthID", fResizableWidth)
        .Bool("kResizableHeightID", fResizableHeight)
        .Text("kNamespaceID", fNamespace)
        .UInt("kLeftControlID", 0)
        .Bool("kInsertResIncludesInR", fInsertResIncludesInR)
        .Bool("kAltStringSupport", fAltStringSupport);
    // Slot 16 exists only when the flag is off, and ReadData takes a missing slot as on.
    if (!fInsertXMLDefInKX) layout.Bool("kInsertXMLDefInKX", false);

    // Each temporary writer starts again at slot 0, so the visual group holds slots 0 to 2 and the
    // code group slots 0 to 1.
    CWriter(serializer.CreateChildDataGroup(kVisualGroup, "VisualProprs"))
        .Bool("kShowControlIDs", fShowControlIDs)
        .Text("kControlsPrefix", fControlsPrefix)
        .Text("kResConstPrefix", fResConstPrefix);
    CWriter(serializer.CreateChildDataGroup(kCodeGroup, "CLayoutData1"))
        .Text("fPrecodeEdit", fPreCode)
        .Text("fFunctionsEdit", fFunctions);

    // Slot 0 of the tables group is the flag; each table becomes a child group with its id and
    // name in slots 0 and 1, plus one child per string.
    CWriter tables(serializer.CreateChildDataGroup(kTablesGroup, "Tables"));
    tables.Bool("AddToDlgRes", fTablesAddToDlgRes);
    for (const SResourceTable& table : fTables)
    {
        CWriter t(tables.Group()->CreateChildDataGroup(kTableGroup, "Table"));
        t.UInt("TableID", table.fTableID).Text("TableName", table.fTableName);
        for (const SResourceValue& value : table.fValues)
            CWriter(t.Group()->CreateChildDataGroup(kStringGroup, "String"))
                .Text("Name", value.fValue)
                .Text("Constant", value.fConstant);
    }

    // The variables group is written even when there are no variables.
    QXDataSerializerGroup* variables = serializer.CreateChildDataGroup(kVariablesGroup, "Variables");
    for (const SVariable& variable : fVariables)
        CWriter(variables->CreateChildDataGroup(kVariableGroup, "Variable"))
            .Text("Name", variable.fName)
            .Text("Type", variable.fType)
            .Text("WinValue", variable.fWinValue)
            .Text("MacValue", variable.fMacValue);
}

bool CLayoutData::SameSettings(const CLayoutData& o) const
{
    // Tables and variables compare element by element in order; std::equal given both ends also
    // requires equal lengths.
    const auto sameTable = [](const SResourceTable& a, const SResourceTable& b)
    {
        return a.fTableID == b.fTableID && a.fTableName == b.fTableName &&
               std::equal(a.fValues.begin(), a.fValues.end(), b.fValues.begin(), b.fValues.end(),
                          [](const SResourceValue& x, const SResourceValue& y)
                          { return x.fValue == y.fValue && x.fConstant == y.fConstant; });
    };
    const auto sameVariable = [](const SVariable& a, const SVariable& b)
    {
        return a.fName == b.fName && a.fType == b.fType && a.fWinValue == b.fWinValue &&
               a.fMacValue == b.fMacValue;
    };
    // Every field that SaveData writes is compared, the insert-XML flag included.
    return fDialogName == o.fDialogName && fTitle == o.fTitle && fOKText == o.fOKText &&
           fOKHelp == o.fOKHelp && fCancelText == o.fCancelText && fCancelHelp == o.fCancelHelp &&
           fHasHelpBox == o.fHasHelpBox && fStringsStartID == o.fStringsStartID &&
           fHelpStringsInTable == o.fHelpStringsInTable && fHelpStringsStartID == o.fHelpStringsStartID &&
           fResizableWidth == o.fResizableWidth && fResizableHeight == o.fResizableHeight &&
           fNamespace == o.fNamespace && fInsertResIncludesInR == o.fInsertResIncludesInR &&
           fAltStringSupport == o.fAltStringSupport && fInsertXMLDefInKX == o.fInsertXMLDefInKX &&
           fShowControlIDs == o.fShowControlIDs && fControlsPrefix == o.fControlsPrefix &&
           fResConstPrefix == o.fResConstPrefix && fPreCode == o.fPreCode && fFunctions == o.fFunctions &&
           fTablesAddToDlgRes == o.fTablesAddToDlgRes &&
           std::equal(fTables.begin(), fTables.end(), o.fTables.begin(), o.fTables.end(), sameTable) &&
           std::equal(fVariables.begin(), fVariables.end(), o.fVariables.begin(), o.fVariables.end(),
                      sameVariable);
}

bool CLayoutData::ReadData(QXDataSerializer& serializer)
{
    // Tables are cleared before reading, so a missing tables group leaves none.
    fTables.clear();
    const QXDataSerializerGroup* layout = serializer.FindChildDataGroup(kLayoutGroup);
    if (layout != nullptr)
    {
        fDialogName = Text(*layout, 0);
        fTitle = Text(*layout, 1);
        fOKText = Text(*layout, 2);
        fOKHelp = Text(*layout, 3);
        fCancelText = Text(*layout, 4);
        fCancelHelp = Text(*layout, 5);
        fHasHelpBox = Bool(*layout, 6);
        fStringsStartID = UInt(*layout, 7);
        fHelpStringsInTable = Bool(*layout, 8);
        fHelpStringsStartID = UInt(*layout, 9);
        fResizableWidth = Bool(*layout, 10);
        fResizableHeight = Bool(*layout, 11);
        fNamespace = Text(*layout, 12);
        // Slot 13 is skipped, since it is written as 0 and not read.
        fInsertResIncludesInR = Bool(*layout, 14);
        fAltStringSupport = Bool(*layout, 15);
        // A layout without slot 16 reads the flag as on, its default.
        fInsertXMLDefInKX = !layout->HasValue(kInsertXMLDefSlot) || Bool(*layout, kInsertXMLDefSlot);
    }
    if (const QXDataSerializerGroup* visual = serializer.FindChildDataGroup(kVisualGroup))
    {
        fShowControlIDs = Bool(*visual, 0);
        fControlsPrefix = Text(*visual, 1);
        fResConstPrefix = Text(*visual, 2);
        // The code group is looked for only when the visual group is present.
        if (const QXDataSerializerGroup* code = serializer.FindChildDataGroup(kCodeGroup))
        {
            fPreCode = Text(*code, 0);
            fFunctions = Text(*code, 1);
        }
    }
    if (const QXDataSerializerGroup* tables = serializer.FindChildDataGroup(kTablesGroup))
    {
        fTablesAddToDlgRes = Bool(*tables, 0);
        for (const QXDataSerializerGroup* t : Children(*tables, kTableGroup))
        {
            // The table id is in slot 0 and the name in slot 1; its values come from its String
            // children, in order.
            SResourceTable table{UInt(*t, 0), Text(*t, 1), {}};
            for (const QXDataSerializerGroup* s : Children(*t, kStringGroup))
                table.fValues.push_back({Text(*s, 0), Text(*s, 1)});
            fTables.push_back(std::move(table));
        }
    }
    if (const QXDataSerializerGroup* variables = serializer.FindChildDataGroup(kVariablesGroup))
        for (const QXDataSerializerGroup* v : Children(*variables, kVariableGroup))
            fVariables.push_back({Text(*v, 0), Text(*v, 1), Text(*v, 2), Text(*v, 3)});
    // Success means the layout group was found; the other groups are optional.
    return layout != nullptr;
}

void CLayoutData::SetTables(const std::vector<SResourceTable>& tables)
{
    fTables = tables;
    // Orders the copy by ascending table id, each pass leaving the smallest remaining id at
    // position i; tables with equal ids may change their relative order.
    for (std::size_t i = 0; i < fTables.size(); ++i)
        for (std::size_t j = i + 1; j < fTables.size(); ++j)
            if (fTables[j].fTableID < fTables[i].fTableID) std::swap(fTables[i], fTables[j]);
}
} // namespace DialogBuilder::Controls
