#pragma once

#include "cogo/ui/StringChoice.h"
#include "document/ui/CalculationDialog.h"

#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class LineStyleServices;
class StringColourButton;
class StringLineButton;

// "Autoline": the job's points of a road whose offsets lie within a range, joined in chainage order
// into one new string of the named folder (merged into the job's folder of that name, or added). A
// string picked in the plan gives its folder and ID. A successful OK closes the dialog; with fewer
// than two points in the range it says so and stays open.
class CAutolineDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    CAutolineDlg(const CalculationSetting& setting, LineStyleServices& lineStyles, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls(LineStyleServices& lineStyles);
    bool ExchangeData(bool saving);
    void OnOK();

    int roadNumber_ = 0;
    double minOffset_ = 0.0;
    double maxOffset_ = 0.0;

    QLineEdit* roadField_ = nullptr;
    QRadioButton* offset_ = nullptr;
    QRadioButton* offsetRange_ = nullptr;
    QRadioButton* code_ = nullptr;
    QLineEdit* codeField_ = nullptr;
    QLineEdit* minOffsetField_ = nullptr;
    QLineEdit* maxOffsetField_ = nullptr;
    std::unique_ptr<StringChoice> string_;
    StringColourButton* pen_ = nullptr;
    StringLineButton* lineType_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
