// A worksheet of the stand-in drawing: a grid of cells addressed from row 1
// and column 1, each with the text it shows and its value (0 unless the text
// is a number).
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

namespace StandIn
{
struct WorksheetCell
{
    std::string text;
    double value = 0;
};

class Worksheet
{
public:
    Worksheet(int16_t rows, int16_t columns) : mRows(rows), mColumns(columns) {}

    int16_t Rows() const { return mRows; }
    int16_t Columns() const { return mColumns; }
    // Null for an empty cell or one outside the grid.
    const WorksheetCell* At(int16_t row, int16_t column) const;
    // A text that reads wholly as a number gives the cell that value too. False
    // outside the grid.
    bool SetText(int16_t row, int16_t column, const std::string& text);
    // Shown as "%g".
    bool SetValue(int16_t row, int16_t column, double value);

private:
    bool Inside(int16_t row, int16_t column) const
    {
        return row >= 1 && row <= mRows && column >= 1 && column <= mColumns;
    }

    int16_t mRows;
    int16_t mColumns;
    std::map<std::pair<int16_t, int16_t>, WorksheetCell> mCells;
};
} // namespace StandIn
