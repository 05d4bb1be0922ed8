#pragma once

#include "document/StringClassDef.h"
#include "document/ui/PlotSheetPage.h"
#include "plot/PlotSheetPages.h"

#include <array>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;

namespace qm {

class CPlotSheetClassGrid;

// The plot sheet's page "String Param": the strings switch, the six kinds of string label (switch,
// colour, font, style, size, drawing-export height, layer and accuracy), "By Folder", the positions
// of the short-line and short-arc tables, and the grid of the string class definitions. The label
// settings shown are the record's until a class row is chosen, then that class's: leaving a row
// stores them into its class, entering one loads its own.
class CPCStringParams final : public PlotSheetPage {
public:
    CPCStringParams(StringParamValues& values, std::vector<CStringClassDef>& classes,
                    QWidget* parent = nullptr);

    // Saving refuses a size, height, accuracy or position that is no number ("NULL" included) and
    // stores the settings into the current class, if a row has been chosen.
    void Exchange(DataExchange& dx) override;

    // The label settings and "By Folder" of class row into the page, and back.
    void LoadClassToPage(int row);
    void StoreClassFromPage(int row);

    CPlotSheetClassGrid& ClassGrid() { return *grid_; }

private:
    struct LabelRow {
        QCheckBox* on = nullptr;
        QLabel* swatch = nullptr;
        QLineEdit* font = nullptr;
        QLineEdit* style = nullptr;
        QLineEdit* size = nullptr;
        QLineEdit* dwgHeight = nullptr;
        QLineEdit* layer = nullptr;
        QLineEdit* accuracy = nullptr;  // none for string IDs
    };

    void BuildControls();
    void OnLabelFont(std::size_t kind);
    // "By Folder" on disables the six layer edits.
    void OnByFolder();
    void CopyPageToClass(CStringClassDef& def) const;
    void ShowSwatches();

    StringParamValues& values_;
    std::vector<CStringClassDef>& classes_;
    int byFolder_ = 0;
    QCheckBox* strings_ = nullptr;
    std::array<LabelRow, kStringLabelKindCount> rows_;
    QCheckBox* byFolderBox_ = nullptr;
    QLineEdit* shortLineX_ = nullptr;
    QLineEdit* shortLineY_ = nullptr;
    QLineEdit* shortArcX_ = nullptr;
    QLineEdit* shortArcY_ = nullptr;
    CPlotSheetClassGrid* grid_ = nullptr;
};

}  // namespace qm
