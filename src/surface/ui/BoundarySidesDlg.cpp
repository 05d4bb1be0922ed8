/*
 * Lets the user settle a side for each boundary string and writes the answers straight into the
 * caller's flags. Row, ID and flag of a string share one index, so the list must stay in folder
 * order. SetFolder comes first, then SetSides, and both rebuild the rows; Decide afterwards
 * changes only the rows it affects.
 */
#include "surface/ui/BoundarySidesDlg.h"

#include "jobdb/StringFolder.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr int kUndecided = 0;
constexpr int kInside = 1;
constexpr int kOutside = 2;

const char* SideText(int side)
{
    return side == kInside ? "inside" : side == kOutside ? "outside" : "???";
}

}  // namespace

CBoundarySidesDlg::CBoundarySidesDlg(QWidget* parent)
    : CBoundaryListDialog(
          {"Need to know whether to remove triangles/contours", "inside or outside EACH boundary."}, parent)
{
    auto* buttons = new QDialogButtonBox(this);
    // The action role keeps the dialog open: these buttons emit neither accepted nor rejected, so
    // several groups of strings can be decided in turn.
    QPushButton* inside = buttons->addButton(QStringLiteral("INSIDE"), QDialogButtonBox::ActionRole);
    inside->setObjectName(QStringLiteral("236"));
    QPushButton* outside = buttons->addButton(QStringLiteral("OUTSIDE"), QDialogButtonBox::ActionRole);
    outside->setObjectName(QStringLiteral("237"));
    QPushButton* ok = buttons->addButton(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(inside, &QPushButton::clicked, this, [this] { Decide(kInside); });
    connect(outside, &QPushButton::clicked, this, [this] { Decide(kOutside); });
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Layout()->addWidget(buttons);
}

void CBoundarySidesDlg::SetFolder(const CStringFolder& folder)
{
    // The IDs are copied, so the rows can be rebuilt later without the folder.
    ids_.clear();
    for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
        ids_.push_back(folder.GetStore().GetStringId(s));
    ShowRows();
}

void CBoundarySidesDlg::SetSides(std::vector<int>* sides)
{
    sides_ = sides;
    // Existing flags are kept and absent ones start undecided: {1} with three strings becomes {1,
    // 0, 0}. Surplus flags are cut off, so calling this before SetFolder, with no IDs yet, would
    // empty the vector.
    if (sides_ != nullptr)
        sides_->resize(ids_.size(), kUndecided);
    ShowRows();
}

void CBoundarySidesDlg::ShowRows()
{
    List()->clear();
    bool selectedOne = false;
    for (std::size_t s = 0; s < ids_.size(); ++s) {
        // Without flags, or with fewer flags than strings, a row counts as undecided.
        const int side = sides_ != nullptr && s < sides_->size() ? (*sides_)[s] : kUndecided;
        auto* row = new QListWidgetItem(RowText(ids_[s], SideText(side)), List());
        if (side == kUndecided && !selectedOne) {
            row->setSelected(true);
            selectedOne = true;
        }
    }
}

void CBoundarySidesDlg::Decide(int side)
{
    if (sides_ == nullptr)
        return;
    for (int r = 0; r < List()->count() && static_cast<std::size_t>(r) < sides_->size(); ++r) {
        QListWidgetItem* row = List()->item(r);
        int& flag = (*sides_)[static_cast<std::size_t>(r)];
        // Decided rows stay selected, so they must be skipped here. After INSIDE on row 0,
        // selecting row 1 and pressing OUTSIDE changes row 1 alone.
        if (!row->isSelected() || flag != kUndecided)
            continue;
        flag = side;
        row->setText(RowText(ids_[static_cast<std::size_t>(r)], SideText(side)));
    }
}

}  // namespace qm
