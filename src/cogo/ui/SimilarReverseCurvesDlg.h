#pragma once

#include "cogo/CircleTangents.h"
#include "document/ui/CalculationDialog.h"

#include <optional>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CDistanceEdit;

// "Similar / Reverse Curves": the common tangent of two circles, each given by a centre point and
// a radius; an outer tangent for two curves turning the same way (Similar), an inner one crossing
// between them for a reverse curve. Show draws both circles and the first tangent, Other the
// second instead; OK stores the two touching points of the tangent shown as new points.
class CSimilarReverseCurvesDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    CSimilarReverseCurvesDlg(const CalculationSetting& setting, bool similar, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    // Enter in any field stores at once, as OK does.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnShow();
    void OnOther();
    void OnOk();
    // Draws the circles and the tangent of the current solution.
    void ShowSolution();

    int firstCentre_ = 0;
    double firstRadius_ = 0.0;
    int secondCentre_ = 0;
    double secondRadius_ = 0.0;
    int newPoint_ = 0;
    // The tangents computed by Show, and which of them is shown (0 or 1); none when nothing is.
    std::optional<CommonTangents> tangents_;
    std::size_t solution_ = 0;

    QLineEdit* firstCentreField_ = nullptr;
    CDistanceEdit* firstRadiusField_ = nullptr;
    QLineEdit* secondCentreField_ = nullptr;
    CDistanceEdit* secondRadiusField_ = nullptr;
    QRadioButton* similar_ = nullptr;
    QRadioButton* reverse_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* other_ = nullptr;
};

}  // namespace qm
