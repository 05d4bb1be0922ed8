#pragma once

#include "cogo/CurveElements.h"
#include "document/ui/CalculationDialog.h"

#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class DataExchange;

// "Curve Calculator": a simple circular curve at an IP of the job between the incoming and the
// outgoing straight. Leaving a field works out the others at once: the bearings give the angle
// and the angle the bearing out; the radius, or any one of arc, chord, tangent and mid-ordinate,
// gives the rest and the sector and segment areas. Show draws the two straights back and on from
// the IP and the arc; Apply shows them too and stores tangent point 1, the centre and tangent
// point 2 from Next Point on, and with Add to Strings puts the arc in place of the IP in the job's
// strings.
class CCurveCalculatorDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CCurveCalculatorDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // Cancel also forgets the Apply Remaining answer, so a later calculation asks again.
    void OnCancel() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // The angle as a plain number with 4 decimals; empty or NULL is refused.
    void ExchangeAngle(DataExchange& dx);
    // A length the dialog works out: the field's text is read only when the user changed it, so
    // that the worked-out value keeps its full precision rather than its 3 decimals shown.
    void ExchangeWorkedOut(DataExchange& dx, QLineEdit* field, double& metres);
    // What leaving the field works out; the bearing edits have finished their own checks by then.
    void Recompute(QObject* field);
    void ComputeElements();
    // Draws the straights and the arc; none after a message.
    std::optional<CurveAtIp> Show();
    void OnApply();

    int ipPoint_ = 0;
    double bearingIn_ = 0.0;
    double bearingOut_ = 0.0;
    double angle_ = 0.0;
    double radius_ = 0.0;
    CurveElements elements_;
    int nextPoint_ = 0;

    QLineEdit* ipField_ = nullptr;
    CBearingEdit* bearingInField_ = nullptr;
    CBearingEdit* bearingOutField_ = nullptr;
    QLineEdit* angleField_ = nullptr;
    QLineEdit* radiusField_ = nullptr;
    QLineEdit* arcField_ = nullptr;
    QLineEdit* chordField_ = nullptr;
    QLineEdit* tangentField_ = nullptr;
    QLineEdit* midOrdinateField_ = nullptr;
    QLineEdit* nextPointField_ = nullptr;
    QCheckBox* addToStrings_ = nullptr;
    QLabel* sectorText_ = nullptr;
    QLabel* segmentText_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
