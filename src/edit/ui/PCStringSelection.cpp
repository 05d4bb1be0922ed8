/*
 * Shows the job's strings as a checkable tree on a page of the plot sheet and stores the checks
 * when the sheet saves. The tree is filled once, in the constructor; the two buttons only change
 * its checks.
 */
#include "edit/ui/PCStringSelection.h"

#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/SheetButtons.h"
#include "edit/ui/StringTreeCtrl.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

CPCStringSelection::CPCStringSelection(CQm1Doc& document, QWidget* parent)
    : PlotSheetPage(parent), tree_(new CStringTreeCtrl(this))
{
    setObjectName(QStringLiteral("stringSelectionPage"));
    tree_->setObjectName(QStringLiteral("stringTree"));
    tree_->Fill(document.GetStringFolders(), 0);
    QPushButton* reset = MakeButton("Reset", QStringLiteral("resetStrings"), this);
    QPushButton* selectAll = MakeButton("Select All", QStringLiteral("selectAllStrings"), this);
    connect(reset, &QPushButton::clicked, tree_, &CStringTreeCtrl::UncheckAll);
    connect(selectAll, &QPushButton::clicked, tree_, &CStringTreeCtrl::CheckAll);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addWidget(selectAll);
    buttons->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(buttons);
}

void CPCStringSelection::Exchange(DataExchange& dx)
{
    // An inactive exchange stores nothing, even when it is a saving one.
    if (dx.IsSaving() && dx.Active())
        tree_->StoreChecks();
}

void CPCStringSelection::Cancel()
{
    // Only the constructor fills the tree, so the page has nothing to show after this.
    tree_->clear();
}

}  // namespace qm
