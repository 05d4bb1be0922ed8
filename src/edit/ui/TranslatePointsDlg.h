#pragma once

#include "edit/ui/MoveSelectionDlg.h"

class QPushButton;

namespace qm {

class CBearingEdit;
class CDistanceEdit;

// "Translate points": shifts the selected points by a bearing and a distance, typed in the job's
// input units or taken with the entry edits' own pick modes. Enter in either field runs OK; an
// empty or NULL bearing or distance is refused and nothing moves.
class CTranslatePointsDlg final : public CMoveSelectionDlg {
    Q_OBJECT

public:
    explicit CTranslatePointsDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // Picks reach the dialog only through the entry edits; the dialog takes none itself.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    bool ExchangeData(bool saving);
    void OnOK() override;

    double bearingDms_ = 0.0;
    double distance_ = 0.0;

    CBearingEdit* bearing_ = nullptr;
    CDistanceEdit* distanceEdit_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
