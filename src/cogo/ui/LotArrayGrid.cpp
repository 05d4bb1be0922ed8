/*
 * Sets up the nine-column table of lot arrays and hands each row back as nine texts, which are not
 * turned into numbers here.
 */
#include "cogo/ui/LotArrayGrid.h"

namespace qm {

namespace {

// These are column positions counted from 0, so their order has to match the headings in the
// constructor.
enum Column { kPt, kFrontBearing, kSideBearing, kFronts, kFront, kDepth, kDeep, kRoad, kArrays };

}  // namespace

CLotArrayGrid::CLotArrayGrid(QWidget* parent)
    : CCalculationTableGrid({{"Pt", 30},
                             {"Front Brg", 55},
                             {"Side Brg", 55},
                             {"# Front's", 40},
                             {"Front", 40},
                             {"Depth", 30},
                             {"1/2", 25},
                             {"Road", 30},
                             {"# Arrays", 30}},
                            {kFrontBearing, kSideBearing, kFronts, kFront, kDepth, kDeep, kRoad, kArrays},
                            parent)
{
    SetCopyOverEntries(true);
}

void CLotArrayGrid::OnSetup()
{
    // The base set-up runs first, so that the first row's starting texts are written after it.
    CCalculationTableGrid::OnSetup();
    SetCell(kDeep, 0, "1");
    SetCell(kRoad, 0, "0.0");
    SetCell(kArrays, 0, "1");
}

LotArrayCells CLotArrayGrid::Row(int row) const
{
    // Filled by position: the order here must follow the members of LotArrayCells.
    return {Cell(kPt, row),     Cell(kFrontBearing, row), Cell(kSideBearing, row),
            Cell(kFronts, row), Cell(kFront, row),        Cell(kDepth, row),
            Cell(kDeep, row),   Cell(kRoad, row),         Cell(kArrays, row)};
}

}  // namespace qm
