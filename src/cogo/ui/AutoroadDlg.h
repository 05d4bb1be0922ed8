#pragma once

#include "cogo/ui/StringChoice.h"
#include "common/ui/GridCtrl.h"
#include "document/ui/CalculationDialog.h"

#include <memory>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qm {

class CCalculationTableGrid;

// The offsets of Autoroad: row "Off" the offsets from the centreline, row "Ht Adj" the height added
// at each, in ten columns; the first offset starts as "0".
class CAutoroadOffsetGrid final : public CGridCtrl {
    Q_OBJECT

public:
    static constexpr int kColumns = 10;
    explicit CAutoroadOffsetGrid(QWidget* parent = nullptr);

protected:
    void OnSetup() override;
};

// "Autoroad Calculation": points set out along a centreline string at the chainages of its vertices,
// of the range table, or both, and at each offset of the offset table; optionally tagged with the
// road number, chainage and offset, given the centreline's heights plus each offset's adjustment,
// and joined offset by offset into the strings of folder lotrd0 or lotrd1. OK closes the dialog
// once the centreline was found. Centreline Heights is the same dialog with the heights copied.
class CAutoroadDlg final : public CCalculationDialog {
    Q_OBJECT

public:
    explicit CAutoroadDlg(const CalculationSetting& setting, QWidget* parent = nullptr);

    // Copies the centreline's heights (on) or not, under the title of Centreline Heights.
    void SetCentrelineHeightsMode(int on);

    int OnCoordMsg(int code, const CoordMsgPayload& payload) override;

protected:
    bool TakesPicksWhenActive() const override { return false; }

private:
    void BuildControls();
    bool ExchangeData(bool saving);
    // The grids and "as Design Heights" follow the radios and ticks.
    void UpdateDependentControls();
    void OnOK();

    int roadNumber_ = 0;
    int newPoint_ = 0;

    std::unique_ptr<StringChoice> string_;
    QRadioButton* alignment_ = nullptr;
    QRadioButton* chainage_ = nullptr;
    QRadioButton* both_ = nullptr;
    QCheckBox* tagRoad_ = nullptr;
    QLineEdit* roadNumberField_ = nullptr;
    QCheckBox* storeStrings_ = nullptr;
    QCheckBox* copyHeights_ = nullptr;
    QCheckBox* asDesignHeights_ = nullptr;
    QLineEdit* newPointField_ = nullptr;
    CCalculationTableGrid* ranges_ = nullptr;
    CAutoroadOffsetGrid* offsets_ = nullptr;
    QPushButton* ok_ = nullptr;
    QPushButton* cancel_ = nullptr;
};

}  // namespace qm
