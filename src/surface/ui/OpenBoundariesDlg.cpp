/*
 * Lists a folder's strings with their open or closed state and lets the user go on or stop, the
 * answer being the dialog's accepted or rejected result.
 */
#include "surface/ui/OpenBoundariesDlg.h"

#include "jobdb/StringFolder.h"

#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

COpenBoundariesDlg::COpenBoundariesDlg(QWidget* parent)
    : CBoundaryListDialog({"At least one of the boundaries is open ie. not closed",
                           "Boundaries must be closed for them to make sense",
                           "Continue, ignoring the open boundaries"},
                          parent)
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ignore = buttons->addButton(QStringLiteral("IGNORE THEM"), QDialogButtonBox::AcceptRole);
    ignore->setObjectName(QStringLiteral("ok"));
    ignore->setDefault(true);
    buttons->addButton(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Layout()->addWidget(buttons);
}

void COpenBoundariesDlg::SetFolder(const CStringFolder& folder)
{
    // Clearing first lets the dialog be given another folder without keeping the rows of the last
    // one.
    List()->clear();
    const CStringStore& strings = folder.GetStore();
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        const bool closed = strings.IsClosed(s);
        // Constructing the item with the list as its parent also appends it. It must be in the
        // list before setSelected, which has no effect on an item without a view.
        auto* row = new QListWidgetItem(RowText(strings.GetStringId(s), closed ? "closed" : "open"), List());
        row->setSelected(!closed);
    }
}

}  // namespace qm
