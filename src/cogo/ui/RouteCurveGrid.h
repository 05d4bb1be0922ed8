#pragma once

#include "cogo/RouteSetOut.h"
#include "cogo/ui/CalculationTableGrid.h"

namespace qm {

class CQm1Doc;

// The IP table of Route Curve Entry: 1000 rows of "I.P.", "IP Dist", "Trans In", "Radius",
// "Trans Out" and "Crv#". Entering "IP Dist" on the first row jumps to the second row's "I.P.";
// on a later row it shows the distance from the row above's point and jumps on to "Trans In".
// Entering "Trans Out" of a row whose radius reads as zero fills both spiral lengths with "0.000"
// and jumps on to "Crv#".
class CRouteCurveGrid final : public CCalculationTableGrid {
    Q_OBJECT

public:
    explicit CRouteCurveGrid(CQm1Doc& document, QWidget* parent = nullptr);

    // The cells of the filled rows, for the set-out.
    RouteCells FilledCells() const;

protected:
    void OnCellChange(int column, int row) override;

private:
    // The distance between the points of this row and the row above into "IP Dist"; false when
    // either is not in the job.
    bool ShowIpDistance(int row);

    CQm1Doc& document_;
};

}  // namespace qm
