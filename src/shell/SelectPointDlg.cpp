/*
 * Lets the user choose one of several candidate points and hands the choice back through the order
 * of the caller's vector. The constructor fills the list in candidate order, so a row number is
 * also an index into candidates_. OK and a double click both end in TakeSelected, while Cancel
 * goes straight to reject.
 */
#include "shell/SelectPointDlg.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace qm {

namespace {

constexpr char kTitle[] = "Select the appropriate point";
constexpr char kPointLineFormat[] = "Pt %3d";

}  // namespace

// Keeps a reference to candidates, which must outlive the dialog; the store is used only in here.
CSelectPointDlg::CSelectPointDlg(CPointStore& store, std::vector<int>& candidates, QWidget* parent)
    : QDialog(parent), candidates_(candidates)
{
    setWindowTitle(QString::fromUtf8(kTitle));

    points_ = new QListWidget(this);
    points_->setObjectName(QStringLiteral("points"));
    points_->setSelectionMode(QAbstractItemView::SingleSelection);
    // The numbers are padded to line up, which needs a font of fixed width.
    points_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const int record : candidates_)
        points_->addItem(QString::fromStdString(FormatC(kPointLineFormat, store.GetNumber(record))));
    if (points_->count() > 0)
        points_->setCurrentRow(0);
    connect(points_, &QListWidget::itemDoubleClicked, this, &CSelectPointDlg::TakeSelected);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("ok"));
    buttons->button(QDialogButtonBox::Ok)->setDefault(true);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectPointDlg::TakeSelected);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(points_);
    layout->addWidget(buttons);
}

void CSelectPointDlg::TakeSelected()
{
    const QList<QListWidgetItem*> selected = points_->selectedItems();
    const int row = selected.isEmpty() ? -1 : points_->row(selected.front());
    // Row 0 is already in front and -1 means nothing is selected, so both leave the order alone.
    // With {7, 4, 9, 2} and row 2, the rotation gives {9, 7, 4, 2}.
    if (row > 0 && row < static_cast<int>(candidates_.size()))
        std::rotate(candidates_.begin(), candidates_.begin() + row, candidates_.begin() + row + 1);
    accept();
}

}  // namespace qm
