#pragma once

#include "cogo/LotArray.h"
#include "cogo/ui/CalculationTableGrid.h"

namespace qm {

// The table of the lot arrays: a row a set of arrays ("Pt" a start point or "L", the front and side
// bearings, the lots along the front, the front and depth of a lot, lots deep, the road crossed and
// the number of arrays). Below the first row, each cell of the columns after "Pt" takes the text
// above it when entered, over what it held, so that a row starts as a copy of the row before; the
// first row starts one lot deep, with no road and one array.
class CLotArrayGrid final : public CCalculationTableGrid {
    Q_OBJECT

public:
    explicit CLotArrayGrid(QWidget* parent = nullptr);

    // The row's texts as typed.
    LotArrayCells Row(int row) const;

protected:
    void OnSetup() override;
};

}  // namespace qm
