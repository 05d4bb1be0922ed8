#pragma once

#include "document/ui/PlotSheetPage.h"
#include "plot/PlotSheetPages.h"

#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qm {

class LineTypeSample;

// The plot sheet's page "Contours": whether contours, triangles and the two kinds of contour label
// are drawn, smoothing and its factor, the label sizes and decimals, the seven pens, the line types
// of the four contour kinds and the seven drawing-export layers.
class CPCContoursPge final : public PlotSheetPage {
public:
    explicit CPCContoursPge(ContourValues& values, QWidget* parent = nullptr);

    // Saving refuses a smoothing factor outside 0 to 1 and a label size outside 0 to 10000.
    void Exchange(DataExchange& dx) override;

private:
    void BuildControls();
    // A Pen button: the colour dialog starts at the pen; Cancel keeps it.
    void OnPen(std::size_t pen);
    // A Linetype button: the line-type dialog starts at the pair; only OK takes its values.
    void OnLineType(std::size_t style);
    void ShowSwatches();

    ContourValues& values_;
    QCheckBox* contours_ = nullptr;
    QCheckBox* triangles_ = nullptr;
    QCheckBox* majorLabels_ = nullptr;
    QCheckBox* minorLabels_ = nullptr;
    QCheckBox* smoothing_ = nullptr;
    QLineEdit* smoothingFactor_ = nullptr;
    QLineEdit* majorLabelSize_ = nullptr;
    QLineEdit* minorLabelSize_ = nullptr;
    QLineEdit* labelDecimals_ = nullptr;
    std::array<QLabel*, kContourPenCount> swatches_{};
    std::array<LineTypeSample*, kContourLineStyleCount> samples_{};
    std::array<QLineEdit*, kContourPenCount> layers_{};
};

}  // namespace qm
