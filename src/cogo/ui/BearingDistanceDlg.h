#pragma once

#include "cogo/BearingDistance.h"
#include "document/ui/CalculationDialog.h"

class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;
class CDistanceEdit;
class CGradeEdit;
class DataExchange;

// "Bear & Dist": new points from a known point by a bearing (plus an added angle, "Az.") and a
// horizontal distance, the heights carried by a grade when the job's Grade switches say so. Each
// Apply stores Multiple points, each from the one before; in radiate mode ("Radiate") every point is
// radiated from the same From Point and Multiple is off. A point picked in the plan always goes
// into From Point.
class CBearingDistanceDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    CBearingDistanceDlg(const CalculationSetting& setting, bool radiate, QWidget* parent = nullptr);

    // A picked point (code 0) becomes the From Point and the bearing is next; other picks are
    // ignored. Always 1.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // Cancel also forgets the Apply Remaining answer, so a later calculation asks again.
    void OnCancel() override;

private:
    void BuildControls();
    // Moves the members into the controls (saving false) or the controls into the members; false
    // when a field was refused (its message shown and the focus in it).
    bool ExchangeData(bool saving);
    void ExchangeAddedAngle(DataExchange& dx);
    void OnApply();
    // Leaving Multiple at 1, or radiating, ends a run of points: the Apply Remaining answer goes.
    void OnMultipleLeft();
    bool eventFilter(QObject* watched, QEvent* event) override;

    BearingDistanceRun run_;
    BearingDistanceValues values_;

    QLineEdit* fromPoint_ = nullptr;
    CBearingEdit* bearing_ = nullptr;
    CDistanceEdit* distance_ = nullptr;
    CGradeEdit* grade_ = nullptr;
    QLineEdit* newPoint_ = nullptr;
    QPushButton* apply_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QLineEdit* multiple_ = nullptr;
    CBearingEdit* addedAngle_ = nullptr;
};

}  // namespace qm
