#pragma once

#include "cogo/EqualSegments.h"
#include "document/ui/CalculationDialog.h"

#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

// "Equal Segments": divides the line from the Start pt to the End pt, or the clockwise or
// anticlockwise arc about the Center pt, into # segments equal parts and stores the dividing points
// from the Next Point on; OK closes the dialog after a run that got past its checks. Picks fill the
// start, end and centre fields.
class CEqualSegmentsDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CEqualSegmentsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnKindChosen();
    // The line or arc of the fields' points; none after a missing point's message.
    std::optional<SegmentedFigure> Figure();
    // Shows the length of the line or arc, and gives it.
    std::optional<SegmentedFigure> OnShowDistance();
    void OnOK();

    int startPoint_ = 0;
    int endPoint_ = 0;
    int centrePoint_ = 0;
    int segments_ = 0;
    int nextPoint_ = 0;

    QRadioButton* line_ = nullptr;
    QRadioButton* clockwise_ = nullptr;
    QRadioButton* anticlockwise_ = nullptr;
    QLineEdit* startField_ = nullptr;
    QLineEdit* endField_ = nullptr;
    QLineEdit* centreField_ = nullptr;
    QLabel* lengthText_ = nullptr;
    QLineEdit* segmentsField_ = nullptr;
    QLineEdit* nextPointField_ = nullptr;
    QPushButton* showDistance_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
