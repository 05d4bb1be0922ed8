/*
 * Turns the typed route table into rows of text for the set-out and saves the user some typing as
 * cells are entered. OnCellChange steers the current cell: it handles the distance column and the
 * zero-radius case itself and leaves the remaining entries to the base grid. Point positions and
 * the distance unit are read from the document at each use, so a later change there is picked up.
 */
#include "cogo/ui/RouteCurveGrid.h"

#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"

namespace qm {

// Columns of equal width, the last one narrower by one, wide enough for "%8.3f" distances.
CRouteCurveGrid::CRouteCurveGrid(CQm1Doc& document, QWidget* parent)
    : CCalculationTableGrid(
          {{"I.P.", 72}, {"IP Dist", 72}, {"Trans In", 72}, {"Radius", 72}, {"Trans Out", 72}, {"Crv#", 71}},
          {}, parent),
      document_(document)
{
}

RouteCells CRouteCurveGrid::FilledCells() const
{
    RouteCells cells;
    // The first row with a blank point number ends the table: with rows 0 to 4 filled, row 5 blank
    // and row 6 filled, five rows are returned.
    for (int row = 0; row < rowCount() && !GetCellText(kRouteColumnPoint, row).isEmpty(); ++row) {
        auto& texts = cells.emplace_back();
        for (int column = 0; column < kRouteColumns; ++column)
            texts[static_cast<std::size_t>(column)] = Cell(column, row);
    }
    return cells;
}

// Needs row 1 or later, since it reads the row above; OnCellChange keeps row 0 away. On false the
// cell stays as it was.
bool CRouteCurveGrid::ShowIpDistance(int row)
{
    CPointStore& store = document_.m_pointStore;
    const auto number = [this](int r) {
        return static_cast<int>(ReadLeadingLong(Cell(kRouteColumnPoint, r)));
    };
    const std::optional<WorldPoint> previous = FindPointPosition(store, number(row - 1));
    const std::optional<WorldPoint> point = FindPointPosition(store, number(row));
    if (!previous || !point)
        return false;
    const int unit = document_.m_modes.distanceInputUnit;
    SetCell(kRouteColumnIpDistance, row,
            FormatDistanceString(unit, MetresToDisplayValue(unit, DistanceBetween(*previous, *point)), 8, 3));
    return true;
}

void CRouteCurveGrid::OnCellChange(int column, int row)
{
    if (column == kRouteColumnIpDistance) {
        if (row == 0)
            GotoCell(kRouteColumnPoint, 1);
        else if (ShowIpDistance(row))
            GotoCell(kRouteColumnSpiralIn, row);
        return;
    }
    if (column == kRouteColumnSpiralOut && row > 0 &&
        ParseDistance(document_.m_modes.distanceInputUnit, Cell(kRouteColumnRadius, row)) < kZeroRadius) {
        SetCell(kRouteColumnSpiralIn, row, "0.000");
        SetCell(kRouteColumnSpiralOut, row, "0.000");
        GotoCell(kRouteColumnCurveNumber, row);
        return;
    }
    CCalculationTableGrid::OnCellChange(column, row);
}

}  // namespace qm
