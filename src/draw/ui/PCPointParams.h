#pragma once

#include "document/ui/PlotSheetPage.h"
#include "plot/PlotSheetPages.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace qm {

// The plot sheet's page "Point Param": whether points are drawn, their symbol, pen, size and
// layer, "Use layer with point", and the ten point-text rows (show, colour and font, size,
// drawing-export height, offsets, angle, layer and, on seven rows, decimals).
class CPCPointParams final : public PlotSheetPage {
public:
    explicit CPCPointParams(PointParamValues& values, QWidget* parent = nullptr);

    void Exchange(DataExchange& dx) override;

private:
    struct TextRow {
        QCheckBox* on = nullptr;
        QLabel* swatch = nullptr;
        QLineEdit* font = nullptr;
        QLineEdit* height = nullptr;
        QLineEdit* dwgHeight = nullptr;
        QLineEdit* xOffset = nullptr;
        QLineEdit* yOffset = nullptr;
        QLineEdit* angle = nullptr;
        QLineEdit* layer = nullptr;
        QLineEdit* decimals = nullptr;  // rows with decimals only
    };

    void BuildControls();
    void OnPen();
    void OnChangeFont(std::size_t row);
    // While "Use layer with point" is on, the row layers and the swatches are disabled and the
    // swatches show no colour.
    void OnUsePointLayer();
    void ShowSwatches();

    PointParamValues& values_;
    QCheckBox* points_ = nullptr;
    QComboBox* symbol_ = nullptr;
    QLabel* penSwatch_ = nullptr;
    QLineEdit* size_ = nullptr;
    QLineEdit* layer_ = nullptr;
    QCheckBox* usePointLayer_ = nullptr;
    std::array<TextRow, kPointTextKindCount> rows_;
};

}  // namespace qm
