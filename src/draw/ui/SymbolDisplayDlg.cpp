/*
 * Shows the placed symbols as rows of text cells and rebuilds the list from those cells on OK.
 * OnInitDialog, run by the constructor, converts each symbol to cells, and accept converts every
 * row back. The caller's list is held by reference and must outlive the dialog; it is not changed
 * before accept.
 */
#include "draw/ui/SymbolDisplayDlg.h"

#include "common/ui/GridCtrl.h"
#include "draw/SymbolDisplayRows.h"
#include "draw/ui/SymbolTableDlgLayout.h"

#include <QDialogButtonBox>
#include <QPushButton>

#include <array>

namespace qm {

namespace {

constexpr const char* kTitle = "Symbol Display Table";
constexpr const char* kApplyCodeButton = "Apply Code";
constexpr int kRowStep = 100;
constexpr int kDialogHeight = 420;
// Headings and widths are indexed by the same column number as the cells of SymbolDisplayCells, so
// all three must keep one order.
constexpr std::array<const char*, kSymbolDisplayColumns> kHeadings = {"Name",  "East",  "North",
                                                                      "Point", "Scale", "Rotation"};
constexpr std::array<int, kSymbolDisplayColumns> kColumnWidths = {90, 90, 90, 50, 70, 70};

}  // namespace

CSymbolDisplayDlg::CSymbolDisplayDlg(std::vector<SymbolUse>& symbols, QWidget* parent)
    : QDialog(parent), symbols_(symbols)
{
    OnInitDialog();
}

void CSymbolDisplayDlg::OnInitDialog()
{
    setWindowTitle(QString::fromUtf8(kTitle));
    grid_ = new CGridCtrl(this);
    grid_->setObjectName(QStringLiteral("symbolGrid"));
    grid_->setColumnCount(kSymbolDisplayColumns);
    grid_->setRowCount(kRowStep);
    QStringList headings;
    for (const char* heading : kHeadings)
        headings << QString::fromUtf8(heading);
    grid_->setHorizontalHeaderLabels(headings);
    for (int column = 0; column < kSymbolDisplayColumns; ++column)
        grid_->setColumnWidth(column, kColumnWidths[static_cast<std::size_t>(column)]);
    for (std::size_t i = 0; i < symbols_.size(); ++i) {
        const int row = static_cast<int>(i);
        // One step is enough because row rises by one at a time: with 250 symbols the table grows
        // to 200 rows at row 100 and to 300 at row 200.
        if (row >= grid_->rowCount())
            grid_->setRowCount(grid_->rowCount() + kRowStep);
        const SymbolDisplayCells cells = SymbolDisplayCellsOf(symbols_[i]);
        for (int column = 0; column < kSymbolDisplayColumns; ++column)
            grid_->SetCellText(column, row, QString::fromStdString(cells[static_cast<std::size_t>(column)]));
    }
    // Numbering comes after the growth so that added rows get their headings too.
    grid_->NumberRowHeadings();

    // The button of the dialog's layout that does nothing.
    auto* applyCode = new QPushButton(QString::fromUtf8(kApplyCodeButton), this);
    applyCode->setObjectName(QStringLiteral("applyCode"));
    // Buttons in a dialog are auto-default in Qt, which would let Return press this one.
    applyCode->setAutoDefault(false);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSymbolDisplayDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CSymbolDisplayDlg::reject);
    LayOutSymbolTableDlg(*this, *grid_, {applyCode}, *buttons, kDialogHeight);
}

void CSymbolDisplayDlg::accept()
{
    // Text still in an open cell editor has to reach its cell before the cells are read.
    grid_->EndEditing();
    std::vector<SymbolUse> rows;
    // Rows beyond the original list are read too, so symbols typed there are added. Rows that give
    // no symbol are dropped and the rest close up: with rows 0 and 2 valid, the new list has two
    // entries.
    for (int row = 0; row < grid_->rowCount(); ++row) {
        SymbolDisplayCells cells;
        for (int column = 0; column < kSymbolDisplayColumns; ++column)
            cells[static_cast<std::size_t>(column)] = grid_->GetCellText(column, row).toStdString();
        if (std::optional<SymbolUse> symbol = SymbolFromDisplayCells(cells))
            rows.push_back(std::move(*symbol));
    }
    symbols_ = std::move(rows);
    QDialog::accept();
}

}  // namespace qm
