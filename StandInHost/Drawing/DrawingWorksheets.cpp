// Worksheets of the drawing and the host routines that read their cells.
#include "Core/CurrentSession.h"
#include "Core/PascalText.h"
#include "Core/RoutineArgs.h"
#include "Core/RoutineTable.h"
#include "Drawing/Drawing.h"
#include "Drawing/DrawingInstall.h"
#include "ViewGeometry.h"

#include <cstdio>
#include <cstdlib>

namespace StandIn
{
namespace
{
// CreateWorksheet stores the Worksheet under this property name and WorksheetOf reads it back by
// the same name, so the two must agree.
constexpr const char* kWorksheetKey = "worksheet";

// The cell a routine names through a ViewPt (v the row, h the column).
const WorksheetCell* CellOf(TQObjectHandle sheet, const ViewPt* cell)
{
    // Gives null for a handle that is no worksheet, for a null cell, and, through At, for a cell
    // that has never been written.
    const Worksheet* worksheet = CurrentDrawing().WorksheetOf(sheet);
    if (worksheet == nullptr || cell == nullptr) return nullptr;
    return worksheet->At(cell->v, cell->h);
}
} // namespace

const WorksheetCell* Worksheet::At(int16_t row, int16_t column) const
{
    // Only written cells have entries, so a position inside the sheet that was never set still
    // gives null.
    auto found = mCells.find({row, column});
    return found != mCells.end() ? &found->second : nullptr;
}

bool Worksheet::SetText(int16_t row, int16_t column, const std::string& text)
{
    // A position that Inside rejects stores nothing and reports false.
    if (!Inside(row, column)) return false;
    // The map's operator[] makes the cell on its first write.
    WorksheetCell& cell = mCells[{row, column}];
    cell.text = text;
    char* end = nullptr;
    // The value is the parsed number only when strtod used up the whole text: "12.5" gives 12.5,
    // but "12.5 kg" stops at the space and gives 0. Empty text skips strtod, so end stays null and
    // the value is 0.
    const double value = text.empty() ? 0 : std::strtod(text.c_str(), &end);
    cell.value = end != nullptr && *end == '\0' ? value : 0;
    return true;
}

bool Worksheet::SetValue(int16_t row, int16_t column, double value)
{
    if (!Inside(row, column)) return false;
    char text[64];
    // %g keeps six significant digits, so 1234567.0 is shown as "1.23457e+06" while the value
    // stays exact.
    std::snprintf(text, sizeof text, "%g", value);
    WorksheetCell& cell = mCells[{row, column}];
    cell.text = text;
    cell.value = value;
    return true;
}

Handle Drawing::CreateWorksheet(std::string_view name, int16_t rows, int16_t columns)
{
    // Negative sizes are refused; zero rows or columns are accepted.
    if (rows < 0 || columns < 0) return nullptr;
    // A non-empty name already held by an object or class refuses the sheet; unnamed sheets skip
    // the check, so there may be many.
    if (!name.empty() && NamedObjectOrClass(name) != nullptr) return nullptr;
    Handle sheet = CreateObject(kWorksheetNode, nullptr);
    if (sheet == nullptr) return nullptr;
    SetName(sheet, name);
    Find(sheet)->SetProperty(kWorksheetKey) = Worksheet(rows, columns);
    return sheet;
}

Worksheet* Drawing::WorksheetOf(Handle h)
{
    // The node type is checked first, so a handle of any other kind gives null instead of a
    // property lookup.
    return TypeOf(h) == kWorksheetNode ? Data<Worksheet>(h, kWorksheetKey) : nullptr;
}

void InstallWorksheetRoutines(RoutineTable& routines)
{
    routines.Install<HXRow_CreateWorksheet>(
        [](intptr_t name, int32_t rows, int32_t columns) -> intptr_t
        {
            // The 32-bit counts are cast to int16_t before CreateWorksheet checks them for
            // negatives.
            return AsWord(CurrentDrawing().CreateWorksheet(FromPascal(name), static_cast<int16_t>(rows),
                                                           static_cast<int16_t>(columns)));
        });
    routines.Install<HXRow_GetWorksheetRowColumnCount>(
        [](TQObjectHandle sheet, int16_t* rows, int16_t* columns)
        {
            const Worksheet* worksheet = CurrentDrawing().WorksheetOf(sheet);
            // An unknown sheet leaves both outputs as the caller had them.
            if (worksheet == nullptr) return;
            WriteOut<int16_t>(rows, worksheet->Rows());
            WriteOut<int16_t>(columns, worksheet->Columns());
        });
    routines.Install<HXRow_GetWorksheetCellString>(
        [](TQObjectHandle sheet, const ViewPt* cell, unsigned char* out)
        {
            const WorksheetCell* found = CellOf(sheet, cell);
            // An unknown sheet or unwritten cell yields an empty string.
            ToPascal(out, found != nullptr ? found->text : std::string());
        });
    routines.Install<HXRow_GetWorksheetCellValue>(
        [](TQObjectHandle sheet, const ViewPt* cell, double* out)
        {
            const WorksheetCell* found = CellOf(sheet, cell);
            // An unknown sheet or unwritten cell yields 0.0.
            WriteOut<double>(out, found != nullptr ? found->value : 0.0);
        });
}
} // namespace StandIn
