#pragma once

#include "document/ui/PlotSheetPage.h"
#include "plot/PlotSheetPages.h"

#include <array>

class QButtonGroup;
class QCheckBox;
class QLineEdit;

namespace qm {

// Where the Piling page puts the focus when it is shown: the commands that open the sheet there
// choose it.
enum PilingFocus : int {
    kPilingFocusGridNumber = 0,
    kPilingFocusPileSymbols = 1,
    kPilingFocusOffset = 2,
};

// The plot sheet's page "Piling ": the piling grids, one shown at a time by its number (1 to 9),
// each with the origin, bearing, spacing, first label and count of its two axes; the pile symbols,
// their kind, distances, scale and offset; the pile location files and point ranges.
class CPCPilingParams final : public PlotSheetPage {
public:
    CPCPilingParams(PilingValues& values, int focus, QWidget* parent = nullptr);

    void Exchange(DataExchange& dx) override;
    // The grid whose values the controls show: 1 to 9, or 0 for the page's spare slot, which is
    // shown while the grid number is none of those and is not kept.
    int ShownGrid() const { return shownGrid_; }

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct AxisEdits {
        QLineEdit* originEast = nullptr;
        QLineEdit* originNorth = nullptr;
        QLineEdit* bearing = nullptr;
        QLineEdit* spacing = nullptr;
        QLineEdit* label = nullptr;
        QLineEdit* count = nullptr;
    };

    void BuildControls();
    PilingGridTable& ShownSlot();
    void ExchangeShownGrid(DataExchange& dx);
    // The grid number edit gains the focus: the shown grid's values go into its slot.
    void StoreShownGrid();
    // The grid number's text changed: a number from 1 to 9 shows that grid, anything else is ignored.
    void OnGridNumberEdited(const QString& text);
    void FocusByMode();

    PilingValues& values_;
    int focus_;
    int shownGrid_ = 0;
    PilingGridTable spareSlot_;
    QLineEdit* gridNumber_ = nullptr;
    QLineEdit* snapPointsFrom_ = nullptr;
    std::array<AxisEdits, 2> axes_;
    QCheckBox* pileSymbols_ = nullptr;
    QButtonGroup* pileStyle_ = nullptr;
    QLineEdit* distX_ = nullptr;
    QLineEdit* distY_ = nullptr;
    QLineEdit* scale_ = nullptr;
    QLineEdit* offset_ = nullptr;
    QLineEdit* designFile_ = nullptr;
    QLineEdit* designFrom_ = nullptr;
    QLineEdit* designTo_ = nullptr;
    QLineEdit* surveyedFile_ = nullptr;
    QLineEdit* surveyedFrom_ = nullptr;
    QLineEdit* surveyedTo_ = nullptr;
};

}  // namespace qm
