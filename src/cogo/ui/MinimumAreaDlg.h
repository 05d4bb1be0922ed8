#pragma once

#include "cogo/MinimumArea.h"
#include "cogo/ui/PointStepsDialog.h"

class QButtonGroup;
class QLineEdit;
class QPushButton;

namespace qm {

class CFolderCombo;
class CStringIdCombo;

// "Minimum String Area": brings a closed lot string, chosen by folder and string (or picked in the
// plan), to the required area by moving one of its lines parallel to itself or swinging it about
// one end; the points move in place in the job. OK (or Enter) runs and the dialog stays open;
// Show Area shows the string's present area.
class CMinimumAreaDlg final : public CPointStepsDialog {
    Q_OBJECT

public:
    explicit CMinimumAreaDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    void OnMethodClicked();
    // The chosen folder and string; none after the message when either is not in the job.
    std::optional<std::pair<CStringFolder*, int>> ResolveString();
    void OnShowArea();
    void OnOk() override;

    int centre_ = 0;
    int rotated_ = 0;
    int first_ = 0;
    int second_ = 0;
    double area_ = 0.0;

    QButtonGroup* sources_ = nullptr;
    CFolderCombo* folderCombo_ = nullptr;
    CStringIdCombo* stringCombo_ = nullptr;
    QLineEdit* pointList_ = nullptr;
    QButtonGroup* methods_ = nullptr;
    QLineEdit* centreField_ = nullptr;
    QLineEdit* rotatedField_ = nullptr;
    QLineEdit* firstField_ = nullptr;
    QLineEdit* secondField_ = nullptr;
    QLineEdit* areaField_ = nullptr;
    QPushButton* showArea_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* ok_ = nullptr;
};

}  // namespace qm
