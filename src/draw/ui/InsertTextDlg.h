#pragma once

#include "document/ui/CalculationDialog.h"
#include "draw/InsertTextDlgValues.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qm {

class CBearingEdit;

// "Insert Text": a free text for the job, typed with its position (typed, or the position of a click
// in the plan), bearing, layer (one of the layers the job's points are on, or typed) and font. OK
// acts only while the OK button has the focus (Enter in a field moves on), appends the text to the
// job's texts, redraws the job's views and closes the dialog as Cancel does.
class CInsertTextDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CInsertTextDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // A position (code 8) fills Position East and North; the other fields keep what is typed.
    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

    void OnFont();
    void OnOK();

private:
    void BuildControls();
    // Moves the values into the fields (saving false) or back; false when a field was refused.
    bool ExchangeData(bool saving);
    void ShowFont();

    InsertTextDlgValues values_;

    QLineEdit* text_ = nullptr;
    QLineEdit* east_ = nullptr;
    QLineEdit* north_ = nullptr;
    CBearingEdit* bearing_ = nullptr;
    QComboBox* layer_ = nullptr;
    QPushButton* font_ = nullptr;
    QFrame* swatch_ = nullptr;
    QLabel* fontFace_ = nullptr;
    QLabel* style_ = nullptr;
    QLabel* size_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
