/*
 * Maps class names between a standards worksheet and the user's own names, and uses that map to
 * class objects. The names of the setup record format, its fields and the worksheet come from
 * built-in lists read through GetLocStr. The setup's active-standard field picks a worksheet
 * column: column 1 holds the standard names and the active column holds the user names, so
 * StandardsSheet can look names up in either direction. Auto-classing acts only while the setup's
 * auto-classing field reads TRUE; it finds or creates the user class and assigns it. The list
 * helpers build a class popup and turn a choice back into a standard name.
 */
#include "Framework/AutoClassing/QXAutoClassing.h"

#include "Framework/HostAccess/HostCalls.h"
#include "Framework/Objects/FieldNameCache.h"
#include "Framework/Objects/HostObjectAccess.h"
#include "Framework/Objects/QXClass.h"
#include "Framework/Objects/QXObject.h"
#include "Framework/Objects/QXObjectAttr.h"
#include "Framework/Objects/QXRecordFormatObj.h"
#include "Framework/Objects/QXRecordObj.h"
#include "HostNodeTypes.h"
#include "ViewGeometry.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>
#include <limits>

namespace QXFC::Tools
{
using QXObjects::QXClass;
using QXObjects::QXObject;

namespace
{
// The built-in lists, by index from 0.
const std::vector<const char*> kNameLists[] = {
    // 12017: the standards' worksheets and the host's data files
    {"", "ClassNameStds", "LayerNameStds", "ViewNameStds", "Layer Map.txt", " Symbol",
     "Setup Data Imperial.txt", "Setup Data Metric.txt", "Sheet-Common", "Drawing Sizes.txt"},
    // 12018: the setup record format and its fields
    {"Setup Record_10",      "Version",
     "Active Class Std",     "Active Layer Std",
     "Active Sheet Std",     "Num Basements",
     "Num Floors",           "Use Zero",
     "Basement Prefix",      "Floor Plan Scale",
     "Site Plan Scale",      "Aux View Scale",
     "Note Sheet Scale",     "Units",
     "Border Type",          "Border Option",
     "First Time-Setup",     "First Time-Model",
     "First Time-Layers",    "First Time-Sheets",
     "Default Floor Height", "Default Slab Thk",
     "Default Bsmt Hgt",     "Default Fdn Thk",
     "Default Ceiling Hgt",  "Has Roof",
     "Has Foundation",       "Create Slab Layers",
     "Use Auto-classing",    "Title Block Type"},
    // 12019: the sheet record
    {"Sheet Record", "Sheet Name", "Sheet Type", "Instance", "Has Border", "Border Type", "Has Sheet Changed",
     "Has Border Changed", "New Border Type", "Sheet Scale", "List Number"},
    // 12020: the model layer record
    {"Model Layer Record", "Layer Type", "Instance", "HasLayerChanged", "Old Instance", "Elevation",
     "Ceiling Height", "Slab Thickness", "DefaultWallHgtI", "Fixed Wall Height", "Layer Scale"},
};
// List IDs start here, so GetLocStr maps IDs 12017 to 12020 onto kNameLists[0] to kNameLists[3].
constexpr short kFirstList = 12017;
constexpr short kNamesList = 12017;
constexpr short kSetupList = 12018;
// Indices within those lists: entry 1 of 12017 names the standards worksheet, and entries 0, 2 and
// 28 of 12018 name the setup format, its active-class field and its auto-classing field.
constexpr short kStandardsSheet = 1;
constexpr short kSetupFormat = 0;
constexpr short kActiveClassStd = 2;
constexpr short kUseAutoClassing = 28;

constexpr const char kHiddenPrefix[] = "ZRT#";
// Colours read from the worksheet must be palette indices from 0 to 255.
constexpr int32_t kPaletteSize = 256;
constexpr int32_t kAttributeColumns = 7; // pen colour .. use graphics, the last ones but one

TXString SetupName()
{
    return QXAutoClassing::GetLocStr(kSetupList, kSetupFormat);
}

TQObjectHandle Named(const TXString& name)
{
    return QXObject::GetNamedObject(name);
}

int32_t ActiveColumn(TQObjectHandle setup)
{
    // The active column number, parsed from the text of the setup's active-class field.
    return QXAutoClassing::GetRRield(setup, QXAutoClassing::GetLocStr(kSetupList, kActiveClassStd)).atoi();
}

// The standards worksheet as the host answers for it; cells outside its grid
// are empty, whatever the setup record names.
class StandardsSheet
{
public:
    explicit StandardsSheet(TQObjectHandle sheet) : mSheet(sheet)
    {
        short rows = 0, columns = 0;
        // Negative counts from the host are clamped to 0, which leaves every cell outside the
        // grid.
        HX_GetWorksheetRowColumnCount(gCBP, sheet, &rows, &columns);
        mRows = std::max<short>(rows, 0);
        mColumns = std::max<short>(columns, 0);
    }

    int32_t Rows() const { return mRows; }
    int32_t Columns() const { return mColumns; }

    TXString Text(int32_t row, int32_t column) const
    {
        // Outside the grid, the text is empty without asking the host.
        if (!Inside(row, column)) return TXString();
        const ViewPt cell = At(row, column);
        // The buffer is zeroed, so a cell the host does not write reads as empty.
        unsigned char text[256] = {};
        HX_GetWorksheetCellString(gCBP, mSheet, &cell, text);
        return TXString(text);
    }

    // The cell's number truncated to an integer, when it is one within [low, high].
    bool Integer(int32_t row, int32_t column, int32_t low, int32_t high, int32_t& out) const
    {
        if (!Inside(row, column)) return false;
        const ViewPt cell = At(row, column);
        double value = 0;
        HX_GetWorksheetCellValue(gCBP, mSheet, &cell, &value);
        // NaN and infinities are rejected before the cast.
        if (!std::isfinite(value)) return false;
        // Truncates toward zero: 3.9 gives 3 and -2.7 gives -2, and the result is then
        // range-checked.
        value = std::trunc(value);
        if (value < low || value > high) return false;
        out = static_cast<int32_t>(value);
        return true;
    }

    // The first row from `firstRow` whose cell in `column` equals `name` ignoring case; 0 for none.
    int32_t FindRow(const TXString& name, int32_t column, int32_t firstRow) const
    {
        // Example: FindRow(name, 1, 2) compares column 1 from row 2 downward and returns the first
        // matching row.
        if (column < 1 || column > mColumns) return 0;
        for (int32_t row = std::max(firstRow, 1); row <= mRows; ++row)
            if (Text(row, column).CompareNoCase(name) == 0) return row;
        return 0;
    }

private:
    bool Inside(int32_t row, int32_t column) const
    {
        return row >= 1 && row <= mRows && column >= 1 && column <= mColumns;
    }
    static ViewPt At(int32_t row, int32_t column)
    {
        // Rows and columns are 1-based, as Inside checks, and are passed to the host unchanged.
        return ViewPt{static_cast<int16_t>(row), static_cast<int16_t>(column)};
    }

    TQObjectHandle mSheet;
    short mRows = 0;
    short mColumns = 0;
};

// The class's attributes from the last columns of its row. Each number is taken
// only when it fits what it sets; a grid too narrow to hold them sets nothing.
void SetClassAttributes(QXClass userClass, const StandardsSheet& sheet, int32_t row)
{
    // Reads from the right. With 10 columns: pen colour is in column 3, line weight in 4, pen
    // pattern in 5, fill pattern in 6, fill colours in 7 and 8, and use-graphics in 9; column 10
    // is not read.
    const int32_t n = sheet.Columns();
    // With 7 or fewer columns, the first attribute column would be 0 or less.
    if (n <= kAttributeColumns) return;
    QXObjects::QXClassAttr attributes = userClass.GetClassAttribs();
    constexpr int32_t kShortMin = std::numeric_limits<short>::min();
    constexpr int32_t kShortMax = std::numeric_limits<short>::max();
    int32_t number = 0;
    if (sheet.Integer(row, n - 7, 0, kPaletteSize - 1, number))
        attributes.SetPenForeColor(CRGBColor(static_cast<unsigned short>(number)));
    // Line weight must be a non-negative short.
    if (sheet.Integer(row, n - 6, 0, kShortMax, number))
        attributes.SetLineWeightInMils(static_cast<short>(number));
    if (sheet.Integer(row, n - 5, kShortMin, kShortMax, number))
        attributes.SetPenPattern(QXObjects::QXPattern(static_cast<short>(number)));
    if (sheet.Integer(row, n - 4, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(),
                      number))
        attributes.SetFillPattern(QXObjects::QXPattern(number));
    if (sheet.Integer(row, n - 3, 0, kPaletteSize - 1, number))
        attributes.SetFillForeColor(CRGBColor(static_cast<unsigned short>(number)));
    if (sheet.Integer(row, n - 2, 0, kPaletteSize - 1, number))
        attributes.SetFillBackColor(CRGBColor(static_cast<unsigned short>(number)));
    // Any text other than TRUE, ignoring case, turns use-graphics off; that includes an empty
    // cell.
    userClass.SetUseGraphics(sheet.Text(row, n - 1).CompareNoCase("TRUE") == 0);
}

// Steps shared by AutoClass and AutoClassByObject once auto-classing is on; true
// when the standards gave a user class.
bool ClassByStandards(TQObjectHandle h, const TXString& standardName)
{
    TXString userName;
    // Fails only when the setup record or the worksheet is missing.
    if (!QXAutoClassing::GetUserClassName(standardName, userName)) return false;
    // Creates the class only when no object of that name exists yet.
    if (Named(userName) == nullptr) QXAutoClassing::CreateUserClass(userName);
    QXClass userClass(userName);
    const TQObjectHandle node = Named(userName);
    // The object is classed only when the name belongs to a class definition; otherwise the result
    // is still true.
    if (h != nullptr && node != nullptr && QXObject(node).GetType() == kClassDefNode)
    {
        QXObject(h).SetObjectClass(userClass);
        // Class attributes are applied to the object only when the class uses graphics.
        if (userClass.GetUseGraphics()) QXAutoClassing::SetAttrsByClass(h);
    }
    return true;
}

bool AutoClassingField(TQObjectHandle setup)
{
    // Reads the field from a record or a record format; a missing field gives empty text, which is
    // not TRUE.
    return QXAutoClassing::GetRRield(setup, QXAutoClassing::GetLocStr(kSetupList, kUseAutoClassing))
               .CompareNoCase("TRUE") == 0;
}

TXString NoneClassName()
{
    return QXClass(QXClass::GetNoneClassIndex()).GetClassName();
}
} // namespace

TXString QXAutoClassing::GetLocStr(short listID, short index)
{
    // Example: listID 12019 gives list 2; IDs below 12017 or above 12020 give empty text.
    const int list = listID - kFirstList;
    if (list < 0 || list >= static_cast<int>(std::size(kNameLists))) return TXString();
    const std::vector<const char*>& names = kNameLists[list];
    if (index < 0 || static_cast<size_t>(index) >= names.size()) return TXString();
    return TXString(names[static_cast<size_t>(index)]);
}

bool QXAutoClassing::IsAutoClassingTurnedOn()
{
    const TQObjectHandle setup = Named(SetupName());
    // Unlike AutoClassingField, this reads the field as a boolean of the format.
    if (!QXObjects::QXRecordFormatObj::IsRecordFormatObject(setup)) return false;
    const QXObjects::QXRecordFormatObj format(setup);
    const uint32_t field = format.GetParamIndexByUnivName(GetLocStr(kSetupList, kUseAutoClassing));
    return field != QXObjects::kNoParam && format.GetParamBool(field);
}

TXString QXAutoClassing::GetRRield(TQObjectHandle h, const TXString& fieldName)
{
    // Records are tried before record formats; any other handle gives empty text.
    if (QXObjects::QXRecordObj::IsRecordObject(h))
    {
        const QXObjects::QXRecordObj record(h);
        const uint32_t field = record.GetParamIndexByUnivName(fieldName);
        return field != QXObjects::kNoParam ? record.GetParamValue(field) : TXString();
    }
    if (QXObjects::QXRecordFormatObj::IsRecordFormatObject(h))
    {
        const QXObjects::QXRecordFormatObj format(h);
        const uint32_t field = format.GetParamIndexByUnivName(fieldName);
        return field != QXObjects::kNoParam ? format.GetParamValue(field) : TXString();
    }
    return TXString();
}

bool QXAutoClassing::GetUserClassName(const TXString& standardName, TXString& userName)
{
    // userName starts as the standard name, so every failure or unmatched lookup leaves the
    // standard name in place.
    userName = standardName;
    const TQObjectHandle setup = Named(SetupName());
    const TQObjectHandle sheet = Named(GetLocStr(kNamesList, kStandardsSheet));
    if (setup == nullptr || sheet == nullptr) return false;
    const int32_t active = ActiveColumn(setup);
    // Column 1 holds the standard names themselves, so user names come only from columns 2 and up.
    if (active >= 2)
    {
        const StandardsSheet standards(sheet);
        if (const int32_t row = standards.FindRow(standardName, 1, 1); row != 0)
        {
            // A standard without a user name in the active column keeps its own name.
            const TXString found = standards.Text(row, active);
            if (!found.IsEmpty()) userName = found;
        }
    }
    return true;
}

bool QXAutoClassing::GetRefClassName(const TXString& userName, TXString& standardName)
{
    standardName = userName;
    const TQObjectHandle setup = Named(SetupName());
    const TQObjectHandle sheet = Named(GetLocStr(kNamesList, kStandardsSheet));
    // Unlike GetUserClassName, this requires the setup to be a record format.
    if (sheet == nullptr || !QXObjects::QXRecordFormatObj::IsRecordFormatObject(setup)) return false;
    const int32_t active = ActiveColumn(setup);
    // An active column of zero or less names no worksheet column.
    if (active <= 0) return false;
    const StandardsSheet standards(sheet);
    // The search in the active column starts at row 2, so row 1 is skipped.
    const int32_t row = standards.FindRow(userName, active, 2);
    if (row == 0) return false;
    // Column 1 of the matching row gives the standard name.
    standardName = standards.Text(row, 1);
    return true;
}

TXString QXAutoClassing::GetUserClass(const TXString& standardName)
{
    TXString userName;
    // If the lookup fails, the standard name is returned unchanged.
    return GetUserClassName(standardName, userName) ? userName : standardName;
}

TXString QXAutoClassing::GetRefClass(const TXString& userName)
{
    TXString standardName;
    return GetRefClassName(userName, standardName) ? standardName : userName;
}

void QXAutoClassing::CreateUserClass(const TXString& userClassName)
{
    const TQObjectHandle setup = Named(SetupName());
    const TQObjectHandle sheet = Named(GetLocStr(kNamesList, kStandardsSheet));
    if (setup == nullptr || sheet == nullptr) return;
    // A name the host cannot take would give the active class, whose attributes must stay.
    if (userClassName.IsEmpty() || !QXObjects::IsHostName(userClassName)) return;
    const StandardsSheet standards(sheet);
    // The row is looked up before the existence check; an active column outside the grid finds no
    // row.
    const int32_t row = standards.FindRow(userClassName, ActiveColumn(setup), 1);
    // An object that already has this name keeps its attributes unchanged.
    if (Named(userClassName) != nullptr) return;
    const QXClass userClass(userClassName);
    // Attributes are set only when the active column lists the name.
    if (row != 0) SetClassAttributes(userClass, standards, row);
}

void QXAutoClassing::SetAttrsByClass(TQObjectHandle h)
{
    if (h == nullptr) return;
    // Each of these attributes is switched to follow the object's class.
    QXObjects::QXObjectAttr attributes(h);
    attributes.SetFillColorByClass();
    attributes.SetFillPatternByClass();
    attributes.SetPenPatternByClass();
    attributes.SetPenColorByClass();
    attributes.SetLineWeightByClass();
    attributes.SetArrowByClass();
}

void QXAutoClassing::AutoClass(TQObjectHandle h, const TXString& standardName)
{
    const TQObjectHandle setup = Named(SetupName());
    // Accepts any setup object whose field reads TRUE; the classing result is not returned.
    if (setup == nullptr || !AutoClassingField(setup)) return;
    ClassByStandards(h, standardName);
}

bool QXAutoClassing::AutoClassByObject(TQObjectHandle h, const TXString& standardName)
{
    const TQObjectHandle setup = Named(SetupName());
    // Unlike AutoClass, this requires the setup to be a record format and the standard name to be
    // non-empty.
    if (!QXObjects::QXRecordFormatObj::IsRecordFormatObject(setup) || standardName.IsEmpty()) return false;
    if (!AutoClassingField(setup)) return false;
    return ClassByStandards(h, standardName);
}

void QXAutoClassing::GetAutoClassList(const TXString& defaultStandardName,
                                      const TXString& currentStandardName, std::vector<TXString>& list,
                                      short& selection)
{
    // Rows 0, 1 and 2 hold the none class, the default's user class and a separator; the sorted
    // class names follow from row 3.
    const TXString defaultUser = GetUserClass(defaultStandardName);
    const TXString currentUser = GetUserClass(currentStandardName);
    selection = -1;
    list.clear();
    const TXString noneName = NoneClassName();
    list.push_back(noneName);
    list.push_back(defaultUser);
    list.emplace_back("-");

    std::vector<TXString> names;
    const int32_t maxIndex = QXClass::GetMaxClassIndex();
    // Every index from the none class up is read, so the none class's own name can also appear
    // among the sorted names.
    for (int32_t index = QXClass::GetNoneClassIndex(); index <= maxIndex; ++index)
    {
        TXString name = QXClass(index).GetClassName();
        // Empty names, and names beginning with kHiddenPrefix ignoring case, are left out.
        if (name.IsEmpty() || name.Mid(0, 4).CompareNoCase(kHiddenPrefix) == 0) continue;
        names.push_back(std::move(name));
    }
    std::sort(names.begin(), names.end());
    // Example: a currentUser equal to the third sorted name gives selection 5; a later
    // case-insensitive match replaces an earlier one.
    for (TXString& name : names)
    {
        // A position past what the popup's index holds cannot be selected.
        if (name.CompareNoCase(currentUser) == 0 &&
            list.size() <= static_cast<size_t>(std::numeric_limits<short>::max()))
            selection = static_cast<short>(list.size());
        list.push_back(std::move(name));
    }
    // The fixed rows win: a current class equal to the none or default class selects row 0 or 1,
    // even if it also appears further down.
    if (currentUser.CompareNoCase(noneName) == 0)
        selection = 0;
    else if (currentUser.CompareNoCase(defaultUser) == 0)
        selection = 1;
}

TXString QXAutoClassing::GetAutoClassListSelection(short& selection, TXString& chosenName,
                                                   short separatorIndex)
{
    // No selection, or the separator row, gives the none class; any other choice keeps the
    // chosenName the caller passed in.
    if (selection == -1 || selection == separatorIndex)
    {
        chosenName = NoneClassName();
        // Only a separator at row 2, where GetAutoClassList puts it, is moved to row 0.
        if (selection == 2) selection = 0;
    }
    // The chosen user name is turned back into its standard name, or returned as it is when no
    // standard is found.
    return GetRefClass(chosenName);
}
} // namespace QXFC::Tools
