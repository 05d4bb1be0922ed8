#pragma once

#include "cogo/StakeOutReport.h"
#include "document/ui/CalculationDialog.h"

class QButtonGroup;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CCalculationTableGrid;

// "Stake Out": the report "lotlist.rtf" in the job folder of the bearing and distance from set-up
// points to the points to set out, chosen within a radial distance, from the point selection, or by
// ranges of numbers or chainages per set-up in the table; each point with its coordinates or its
// chainage and offset. OK (while it has the focus) writes and opens the report; the dialog stays
// open. A picked point becomes the set-up point.
class CStakeOutDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    static constexpr int kTableRows = 200;
    enum Column { kSetupColumn = 0, kRangeColumn = 1 };

    explicit CStakeOutDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    std::string ReportPath() const;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    StakeOutKind Kind() const;
    // Enables the controls the selection kind uses.
    void OnKindClicked();
    void OnOk();

    std::string setupPoints_;
    double radialDistance_ = 0.0;

    QLineEdit* setupField_ = nullptr;
    QLineEdit* radialField_ = nullptr;
    QButtonGroup* kinds_ = nullptr;
    QButtonGroup* formats_ = nullptr;
    QButtonGroup* orders_ = nullptr;
    QLabel* selectedText_ = nullptr;
    QLineEdit* roadField_ = nullptr;
    CCalculationTableGrid* table_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
