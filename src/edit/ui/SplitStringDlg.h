#pragma once

#include "document/ui/CalculationDialog.h"
#include "edit/StringSplitting.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qm {

// "Split String": the selected string cut at a point, by dropping the part between two of its
// points, or wherever a straight is longer than a distance. Picked points go to the split point, or
// in turn to the line's start and end; entering an empty line end proposes the point after the
// start. OK with a split made closes the dialog.
class CSplitStringDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CSplitStringDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    SplitMode Mode() const;
    void OnModeChange();
    void ProposeLineEnd();
    void OnOK();
    // The string the dialog splits: the first selected one; none when the selection is empty.
    bool SelectedString(CStringFolder*& folder, int& s) const;

    SplitRequest request_;
    // The next picked point goes to the line start.
    bool pickToLineStart_ = true;

    QLabel* folder_ = nullptr;
    QLabel* id_ = nullptr;
    QPlainTextEdit* definition_ = nullptr;
    QRadioButton* modes_[3] = {nullptr, nullptr, nullptr};
    QLineEdit* splitPoint_ = nullptr;
    QLineEdit* lineStart_ = nullptr;
    QLineEdit* lineEnd_ = nullptr;
    QLineEdit* distance_ = nullptr;
    QLineEdit* newId1_ = nullptr;
    QLineEdit* newId2_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
