/*
 * Shows the piling table with its two buttons and passes the filled rows to SnapPilings together
 * with the grids and first number given at construction. The dialog keeps its own list of grids
 * but only a reference to the document, which must therefore outlive it.
 */
#include "cogo/ui/PilingSnapTableDlg.h"

#include "cogo/PilingSnapRows.h"
#include "cogo/ui/PilingSnapGrid.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CPilingSnapTableDlg::CPilingSnapTableDlg(CQm1Doc& document, std::vector<PilingGridNodes> grids,
                                         int firstNumber, QWidget* parent)
    : QDialog(parent), document_(document), grids_(std::move(grids)), firstNumber_(firstNumber),
      grid_(new CPilingSnapGrid(this))
{
    setWindowTitle(QStringLiteral("Piling Snap Grid"));
    grid_->setObjectName(QStringLiteral("pilingSnapGrid"));
    grid_->setMinimumSize(560, 320);
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* snap = buttons->addButton(QStringLiteral("Snap Pilings"), QDialogButtonBox::AcceptRole);
    snap->setObjectName(QStringLiteral("snapPilings"));
    snap->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    // The button's own click is connected, not the box's accepted signal, so OnSnapPilings must
    // call accept itself to close the dialog.
    connect(snap, &QPushButton::clicked, this, &CPilingSnapTableDlg::OnSnapPilings);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_);
    layout->addWidget(buttons);
}

void CPilingSnapTableDlg::OnSnapPilings()
{
    // Has to precede FilledRows, or text still in an open cell editor could be left out.
    grid_->EndEditing();
    SnapPilings(document_, grids_, grid_->FilledRows(), firstNumber_);
    accept();
}

}  // namespace qm
