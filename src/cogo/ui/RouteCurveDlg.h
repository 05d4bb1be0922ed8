#pragma once

#include "cogo/RouteSetOut.h"
#include "document/ui/CalculationDialog.h"

#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace qm {

class CRouteCurveGrid;

// "Route Curve Entry": a road centre line typed as a table of point numbers (start point, IPs with
// their spiral lengths, radius and curve number, end point) with the start chainage, the set-out
// intervals, the road number and the first new point. Apply checks the whole table first and then
// stores the route's points, its curve files and, when asked, its centre line string, and closes.
// Picks in the plan change nothing in it.
class CRouteCurveDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CRouteCurveDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

    // Runs one pass of the set-out: check (nothing stored) or store; 0 on success, -1 when the pass
    // stopped with a message.
    int ComputeRoute(bool check);

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnStoreCentreLine();
    void OnApply();

    int storeString_ = 1;
    std::string folderName_;
    std::string stringId_;
    int road_ = 1;
    double startChainage_ = 0.0;
    std::string spiralType_ = "Malaysian JKR";
    double straightInterval_ = 100.0;
    double spiralInterval_ = 10.0;
    double curveInterval_ = 20.0;
    int newPoint_ = 1;

    QCheckBox* storeStringBox_ = nullptr;
    QLineEdit* folderField_ = nullptr;
    QLineEdit* stringIdField_ = nullptr;
    QLineEdit* roadField_ = nullptr;
    QLineEdit* startChainageField_ = nullptr;
    QComboBox* spiralTypeBox_ = nullptr;
    QLineEdit* straightIntervalField_ = nullptr;
    QLineEdit* spiralIntervalField_ = nullptr;
    QLineEdit* curveIntervalField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    CRouteCurveGrid* grid_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
