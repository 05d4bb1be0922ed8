/*
 * Holds the piling table as text and hands its filled rows over as a list. Cells are cut to the
 * length limit as each edit ends, and FilledRows copies them out unparsed.
 */
#include "cogo/ui/PilingSnapGrid.h"

namespace qm {

namespace {

// These values index the column list given to the base constructor, so both must keep the same
// order.
enum Column { kStructure, kOffX, kOffY, kTableNumber, kLocations };

}  // namespace

CPilingSnapGrid::CPilingSnapGrid(QWidget* parent)
    : CCalculationTableGrid(
          {{"Pile Structure", 120}, {"Off X", 50}, {"Off Y", 50}, {"Table No", 60}, {"Points/Grid", 200}}, {},
          parent)
{
}

std::vector<PilingSnapRow> CPilingSnapGrid::FilledRows() const
{
    std::vector<PilingSnapRow> rows;
    for (int row = 0; row < Rows(); ++row) {
        PilingSnapRow filled{Cell(kStructure, row), Cell(kOffX, row), Cell(kOffY, row),
                             Cell(kTableNumber, row), Cell(kLocations, row)};
        // A half-filled row ends the list too: if row 2 lacks its locations, rows 0 and 1 come
        // back even when row 3 is complete.
        if (filled.structure.empty() || filled.locations.empty())
            break;
        rows.push_back(std::move(filled));
    }
    return rows;
}

void CPilingSnapGrid::OnEditFinish(int column, int row, int endKey)
{
    // Cut the text before the base class handles the end of the edit, so that it finds the
    // shortened cell.
    const QString text = GetCellText(column, row);
    if (text.size() > kLongestCell)
        SetCellText(column, row, text.left(kLongestCell));
    CCalculationTableGrid::OnEditFinish(column, row, endKey);
}

}  // namespace qm
