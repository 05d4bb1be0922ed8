#pragma once

#include "common/ui/GridCtrl.h"
#include "document/StringClassDef.h"

#include <functional>
#include <vector>

namespace qm {

// The String Param page's grid of the string class definitions: row r is class r, the row after
// the last class adds one. Columns: the name, Fill (toggled by a click or the space bar), the fill
// colour ("press" opens the colour dialog), Hatch (toggled), the hatch name and the hatch size.
// Names, hatch names and sizes are typed in the cell (at most 50 characters); moving on with Tab
// or Return goes one column right, from the hatch size to the name of the next row. It edits the
// list it is given in place and tells the page when the current row leaves a class and enters one.
class CPlotSheetClassGrid final : public CGridCtrl {
    Q_OBJECT

public:
    static constexpr int kRows = 100;
    static constexpr int kNameColumn = 0;
    static constexpr int kFillColumn = 1;
    static constexpr int kFillColourColumn = 2;
    static constexpr int kHatchColumn = 3;
    static constexpr int kHatchNameColumn = 4;
    static constexpr int kHatchSizeColumn = 5;

    // rowLeft(r): the current row leaves class r; rowEntered(r): class r becomes the current row.
    CPlotSheetClassGrid(std::vector<CStringClassDef>& classes, std::function<void(int)> rowLeft,
                        std::function<void(int)> rowEntered, QWidget* parent = nullptr);

    // The class of the current row; -1 until a row with a class has been chosen.
    int CurrentClassRow() const { return currentRow_; }
    // Shows every row again from the list.
    void ShowClasses();

    // A class added in the grid: no name, not filled or hatched, shown, olive Arial text of 12
    // points and height 3.5 on the folder's layer.
    static CStringClassDef NewGridClass();

protected:
    void OnSetup() override;
    void OnCellChange(int column, int row) override;
    void OnEditFinish(int column, int row, int endKey) override;
    void OnCellChar(int column, int row, QChar character) override;
    void OnEditOn(int column, int row) override;
    void OnCellEnter(int column, int row) override;
    // Rows are the class list's: Delete and Insert change nothing.
    void OnRowKey(int key) override;

private:
    int ClassCount() const { return static_cast<int>(classes_.size()); }
    void ShowRow(int row);
    // A row is about to be edited: nothing beyond the first empty row, nor in the first empty row
    // but in its name; the first empty row's name adds a class first. The text columns then open
    // their editor with text.
    void StartClassCellEdit(int row, int column, const QString& text);
    // A click or the space bar on a Fill, Fill Color or Hatch cell of a class.
    void OnCellAction(int column, int row);
    void EnterRow(int row);

    std::vector<CStringClassDef>& classes_;
    std::function<void(int)> rowLeft_;
    std::function<void(int)> rowEntered_;
    int currentRow_ = -1;
};

}  // namespace qm
