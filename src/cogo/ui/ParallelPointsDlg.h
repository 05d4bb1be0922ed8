#pragma once

#include "cogo/ParallelBoundary.h"
#include "cogo/ui/PointStepsDialog.h"

#include <optional>
#include <vector>

class QCheckBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CCalculationTableGrid;

// "Parallel Points": the boundary parallel to a chain of points typed down the table, each leg
// offset by the offset on its start point's row (positive to the right). OK (or Enter) stores the
// corners, and with the checks the first and last offset points, from the next point on, writes
// the run to the audit trail and closes.
class CParallelPointsDlg final : public CPointStepsDialog {
    Q_OBJECT

public:
    enum Column { kPointsColumn = 0, kOffsetColumn = 1 };

    explicit CParallelPointsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // The chain down the table to its first empty "Points" cell; none after the message when a
    // point is missing or an offset is not a length.
    std::optional<std::vector<BoundaryRow>> ReadRows();
    void OnOk() override;

    int nextPoint_ = 0;

    QLineEdit* nextPointField_ = nullptr;
    QCheckBox* firstOffset_ = nullptr;
    QCheckBox* lastOffset_ = nullptr;
    CCalculationTableGrid* table_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
