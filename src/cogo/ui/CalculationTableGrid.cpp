/*
 * Gives the calculation dialogs a table of text cells with optional columns and copy-down entry.
 * OnSetup builds the grid from the column list and row count kept in the members, so the row count
 * has to be set before that. ShowColumns and ClearColumn call SetUp themselves and can be used
 * before the table is first shown.
 */
#include "cogo/ui/CalculationTableGrid.h"

#include <QHeaderView>

#include <algorithm>

namespace qm {

namespace {

constexpr int kHeadingMargin = 12;

}  // namespace

CCalculationTableGrid::CCalculationTableGrid(std::initializer_list<TableColumn> columns,
                                             std::set<int> copyDownColumns, QWidget* parent)
    : CGridCtrl(parent), columns_(columns), copyDownColumns_(std::move(copyDownColumns))
{
}

void CCalculationTableGrid::OnSetup()
{
    setColumnCount(static_cast<int>(columns_.size()));
    setRowCount(rows_);
    for (int column = 0; column < columnCount(); ++column) {
        const TableColumn& layout = columns_[static_cast<std::size_t>(column)];
        const QString heading = QString::fromLatin1(layout.heading);
        setHorizontalHeaderItem(column, new QTableWidgetItem(heading));
        // Never narrower than its heading, so every heading reads whole.
        setColumnWidth(column,
                       std::max(layout.width, horizontalHeader()->fontMetrics().horizontalAdvance(heading) +
                                                  kHeadingMargin));
    }
    NumberRowHeadings();
}

void CCalculationTableGrid::ShowColumns(int count)
{
    SetUp();
    // Hiding does not empty a column: after ShowColumns(2) the cells of column 2 keep their text
    // and can still be read.
    for (int column = 0; column < columnCount(); ++column)
        setColumnHidden(column, column >= count);
}

void CCalculationTableGrid::ClearColumn(int column)
{
    SetUp();
    // A negative column matches every column, hidden ones included.
    for (int c = 0; c < columnCount(); ++c) {
        if (column >= 0 && c != column)
            continue;
        for (int row = 0; row < rowCount(); ++row)
            SetCellText(c, row, {});
    }
}

// The copy is made before the base class handles the move. With 25.0 in row 4 and row 5 empty,
// entering row 5 of a copy-down column puts 25.0 there. When entries are copied over, an empty
// cell above also empties the cell entered.
void CCalculationTableGrid::OnCellChange(int column, int row)
{
    // Unless the table copies over entries, only an empty cell takes the text above.
    if (row > 0 && copyDownColumns_.contains(column) &&
        (copyOverEntries_ || GetCellText(column, row).isEmpty()))
        SetCellText(column, row, GetCellText(column, row - 1));
    CGridCtrl::OnCellChange(column, row);
}

}  // namespace qm
