#pragma once

#include "cogo/PilingSnapRows.h"
#include "cogo/ui/CalculationTableGrid.h"

#include <vector>

namespace qm {

// The table of "Piling Snap Grid": 1000 rows of the pile structure, the offsets, the grid's number
// and the location list, each cell free text of at most 50 characters.
class CPilingSnapGrid final : public CCalculationTableGrid {
    Q_OBJECT

public:
    static constexpr int kLongestCell = 50;

    explicit CPilingSnapGrid(QWidget* parent = nullptr);

    // The rows up to the first whose structure or location list is empty.
    std::vector<PilingSnapRow> FilledRows() const;

protected:
    void OnEditFinish(int column, int row, int endKey) override;
};

}  // namespace qm
