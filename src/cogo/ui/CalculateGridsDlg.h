#pragma once

#include "cogo/GridNodes.h"
#include "document/ui/CalculationDialog.h"

class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class CDistanceEdit;

// "Calculate Grids": a grid of new points from the Start Pt along two axes, each with its bearing,
// interval, number of intervals and tag; every node's code is its axis 1 tag followed by its axis 2
// tag (B3, C12). A pick puts its number into Start Pt. The dialog stays open after Apply, with the
// last point stored as the next Start Pt.
class CCalculateGridsDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CCalculateGridsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    struct AxisFields {
        CBearingEdit* bearing = nullptr;
        CDistanceEdit* interval = nullptr;
        QLineEdit* number = nullptr;
        QLineEdit* tag = nullptr;
    };

    void BuildControls();
    AxisFields MakeAxisFields(const char* prefix);
    bool ExchangeData(bool saving);
    void ExchangeAxis(DataExchange& dx, const AxisFields& fields, GridAxis& axis);
    void CleanTag(QLineEdit* tag);
    void OnApply();

    int startPoint_ = 0;
    int nextPoint_ = 0;
    GridAxis axis1_;
    GridAxis axis2_;

    QLineEdit* startField_ = nullptr;
    AxisFields axis1Fields_;
    AxisFields axis2Fields_;
    QLineEdit* nextPointField_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
