#pragma once

#include "cogo/ui/StringChoice.h"
#include "document/ui/CalculationDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CDistanceEdit;

// "CUL-DE-SAC Design": the key points of a turning circle at the End Point of a road centreline
// string (chosen in the lists or picked in the plan): the bulb centre and points, and on each side
// the fillet centre with its tangent points, stored from the Next Point on. OK closes the dialog
// once the string and its end were found.
class CCulDeSacDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CCulDeSacDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnOK();

    int endPoint_ = 0;
    double roadWidth_ = 0.0;
    double leftRadius_ = 0.0;
    double rightRadius_ = 0.0;
    double bulbRadius_ = 0.0;
    int nextPoint_ = 0;

    std::unique_ptr<StringChoice> string_;
    QLineEdit* endField_ = nullptr;
    QRadioButton* tangentPoint_ = nullptr;
    QRadioButton* centrePoint_ = nullptr;
    CDistanceEdit* widthField_ = nullptr;
    CDistanceEdit* leftField_ = nullptr;
    CDistanceEdit* rightField_ = nullptr;
    CDistanceEdit* radiusField_ = nullptr;
    QLineEdit* nextPointField_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
