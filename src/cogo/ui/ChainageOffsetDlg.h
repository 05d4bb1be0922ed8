#pragma once

#include "cogo/ChainageOffset.h"
#include "document/ui/CalculationDialog.h"

#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CBearingEdit;
class CCalculationTableGrid;
class CFolderCombo;
class CStringIdCombo;

// "Chainage and Offset": new points set out from a table of chainages and offsets (and heights,
// with Enter Height ticked) along a string of the job (arcs followed), along the line from one
// point to another, or from a point at a bearing; the Start Chainage is the chainage of the line's
// first point. Each point keeps the table's chainage and offset. Picks fill the points, a picked
// string the folder and string names, which are looked up afresh at every Apply.
class CChainageOffsetDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    enum Mode { kStringMode = 0, kTwoPointsMode = 1, kPointBearingMode = 2 };
    enum Column { kChainColumn = 0, kOffsetColumn = 1, kHeightColumn = 2 };

    explicit CChainageOffsetDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;
    // The answer kept for the duplicate-number question is forgotten as the dialog closes.
    void OnCancel() override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    // Where the line runs from and its bearing (radians); none after the message.
    struct Line {
        WorldPoint origin;
        double bearing;
    };

    void BuildControls();
    bool ExchangeData(bool saving);
    Mode ChosenMode() const;
    void OnModeChosen();
    void OnEnterHeightClicked();
    std::vector<ChainageOffsetCells> TableCells() const;
    std::optional<Line> FindLine();
    void OnApply();

    int firstPoint_ = 0;
    int secondPoint_ = 0;
    double bearingDms_ = 0.0;
    double startChainage_ = 0.0;
    int newPoint_ = 0;
    // 0: the next pick fills the first point, 1: the second.
    int pickToggle_ = 0;

    QRadioButton* modes_[3] = {};
    QLabel* firstLabel_ = nullptr;
    QLabel* secondLabel_ = nullptr;
    CFolderCombo* folderCombo_ = nullptr;
    CStringIdCombo* stringCombo_ = nullptr;
    QLineEdit* firstField_ = nullptr;
    QLineEdit* secondField_ = nullptr;
    CBearingEdit* bearingField_ = nullptr;
    QLineEdit* startChainageField_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    QCheckBox* enterHeight_ = nullptr;
    CCalculationTableGrid* table_ = nullptr;
    QPushButton* cancel_ = nullptr;
    QPushButton* show_ = nullptr;
    QPushButton* apply_ = nullptr;
};

}  // namespace qm
