#pragma once

#include "cogo/Calculated.h"
#include "document/ui/CalculationDialog.h"

#include <optional>

class QLineEdit;
class QPushButton;

namespace qm {

class CDistanceEdit;

// "Tangent To Circle": the two tangents from the Point on Tangent Line to the circle about the
// Center Point. OK draws both and waits; the next click in the plan stores the touching point
// nearer to it as the New Point and closes the dialog. Picks fill the point and then the centre.
class CTangentToCircleDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CTangentToCircleDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // Point picks while no tangents wait for the choice; a click in the plan while they do.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnOk();

    int tangentPoint_ = 0;
    int centrePoint_ = 0;
    double radius_ = 0.0;
    int newPoint_ = 0;
    // The touching points drawn, waiting for the click that chooses one.
    std::optional<SolutionPair> offered_;

    QLineEdit* tangentPointField_ = nullptr;
    QLineEdit* centreField_ = nullptr;
    CDistanceEdit* radiusField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
