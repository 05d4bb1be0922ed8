#pragma once

#include "document/ui/CalculationDialog.h"
#include "edit/TraverseAdjustment.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CFolderCombo;
class CStringIdCombo;

// "Traverse Adjustment": a traverse string of the job, chosen by folder and string ID or picked in
// the plan, with its misclose (bearing, distance and accuracy) and its adjustment by the Transit
// or the Bowditch rule, which moves its points in the job. A closed traverse should end on its
// first vertex, an open one on the control point. The dialog stays open for any number of runs,
// draws nothing and closes with Cancel.
//
// The string once found, or picked, is kept for later runs until the folder or string text changes.
// A picked point goes into the control point while it has had the focus since the combos had it;
// a picked string is taken otherwise.
class CTraverseAdjustDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CTraverseAdjustDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    // Picks come to it whether or not it was activated last.
    bool TakesPicksWhenActive() const override { return false; }
    // Enter in a combo moves on as in every field (the combos would keep it).
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // The traverse of the string the dialog works on; none after its message was shown.
    std::optional<Traverse> ReadChosenTraverse();
    void OnMisclose();
    void OnTransit();
    void OnBowditch();
    void Adjust(const std::variant<TraverseAdjustment, std::string>& adjustment, const Traverse& traverse,
                const char* done);
    void FillStringIds();
    void ForgetString() { known_ = {}; }

    TraverseString known_;
    int controlPoint_ = 0;

    CFolderCombo* folder_ = nullptr;
    CStringIdCombo* string_ = nullptr;
    QLabel* bearing_ = nullptr;
    QLabel* distance_ = nullptr;
    QLabel* accuracy_ = nullptr;
    QRadioButton* closed_ = nullptr;
    QRadioButton* open_ = nullptr;
    QLineEdit* control_ = nullptr;
    QPushButton* misclose_ = nullptr;
    QPushButton* transit_ = nullptr;
    QPushButton* bowditch_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
