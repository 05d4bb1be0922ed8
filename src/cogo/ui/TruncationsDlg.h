#pragma once

#include "cogo/Truncation.h"
#include "cogo/ui/PointStepsDialog.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CBearingEdit;
class CDistanceEdit;

// "Truncations": cuts off the corner at the intersection point of an incoming and an outgoing
// boundary line with equal splays, from a splay length or a setback. OK (or Enter) stores the two
// tangent points and the points between them on the circle tangent to both lines, writes the run
// to the audit trail and closes. A picked point goes into "Intersection Point".
class CTruncationsDlg final : public CPointStepsDialog {
    Q_OBJECT

public:
    explicit CTruncationsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    SplayMethod Method() const;
    void OnMethodClicked();
    void OnOk() override;

    int intersection_ = 0;
    TruncationInput input_;
    int newPoint_ = 0;

    QLineEdit* intersectionField_ = nullptr;
    CBearingEdit* incomingField_ = nullptr;
    CBearingEdit* outgoingField_ = nullptr;
    QLineEdit* splaysField_ = nullptr;
    QRadioButton* bySplayLength_ = nullptr;
    QRadioButton* bySetback_ = nullptr;
    CDistanceEdit* splayLengthField_ = nullptr;
    CDistanceEdit* setbackField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
