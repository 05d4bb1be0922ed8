#pragma once

#include "common/ui/GridCtrl.h"

#include <QString>

#include <initializer_list>
#include <set>
#include <string>
#include <vector>

namespace qm {

// A column of a calculation table: its heading and width.
struct TableColumn {
    const char* heading;
    int width;
};

// The 1000-row table of a calculation dialog, rows headed "1" up. Only the first columns shown are
// visible; moving into an empty cell of a copy-down column below the first row first copies the text
// of the cell above into it, so that a column repeats its last entry. A table that copies over
// entries copies the text above into a filled cell as well, so that each row starts as a copy of the
// row before.
class CCalculationTableGrid : public CGridCtrl {
    Q_OBJECT

public:
    static constexpr int kRows = 1000;

    CCalculationTableGrid(std::initializer_list<TableColumn> columns, std::set<int> copyDownColumns,
                          QWidget* parent = nullptr);

    // Copy-down columns take the text above over an entry already made (on) or only into an empty
    // cell (off, the default).
    void SetCopyOverEntries(bool on) { copyOverEntries_ = on; }
    // A table of fewer rows than kRows; called before the table is first shown.
    void SetRows(int rows) { rows_ = rows; }
    int Rows() const { return rows_; }
    // Shows the first count columns and hides the rest.
    void ShowColumns(int count);
    // Empties every cell of the column (of every column: -1).
    void ClearColumn(int column);
    // The text of a cell as the calculations read it.
    std::string Cell(int column, int row) const { return GetCellText(column, row).toStdString(); }
    void SetCell(int column, int row, const std::string& text)
    {
        SetCellText(column, row, QString::fromStdString(text));
    }

protected:
    void OnSetup() override;
    void OnCellChange(int column, int row) override;

private:
    std::vector<TableColumn> columns_;
    std::set<int> copyDownColumns_;
    int rows_ = kRows;
    bool copyOverEntries_ = false;
};

}  // namespace qm
