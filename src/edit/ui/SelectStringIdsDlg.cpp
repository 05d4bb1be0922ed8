/*
 * Lets the user mark strings in a tree and makes the marked ones the string selection of the job.
 * Until OK the choice lives only in the check images of the tree, which All, None and the
 * Selection entry change. SelectCheckedStrings alone carries it into the document, so Cancel
 * leaves the selection as it was.
 */
#include "edit/ui/SelectStringIdsDlg.h"

#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "edit/StringTreeText.h"
#include "edit/ui/PointDialogFields.h"
#include "edit/ui/StringTreeCtrl.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/Cp1252.h"

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

using point_fields::Button;

CSelectStringIdsDlg::CSelectStringIdsDlg(CQm1Doc& document, QWidget* parent)
    : QDialog(parent), document_(document), tree_(new CStringTreeCtrl(this)), folder_(new QComboBox(this)),
      selection_(new QLineEdit(this))
{
    setWindowTitle(QStringLiteral("Select String ID's"));
    tree_->setObjectName(QStringLiteral("tree"));
    tree_->setMinimumSize(360, 260);
    folder_->setObjectName(QStringLiteral("folder"));
    selection_->setObjectName(QStringLiteral("selection"));
    // Folder names are kept in code page 1252 and converted to UTF-8 for Qt; CheckSelectionRanges
    // converts the chosen one back before it searches the tree.
    for (const auto& entry : document.GetStringFolders())
        folder_->addItem(QString::fromStdString(Cp1252ToUtf8(entry->GetName())));
    // Only the list of names is sorted. The folder is later found by name, so its position in the
    // list does not matter.
    folder_->model()->sort(0);
    tree_->Fill(document.GetStringFolders(), 1);

    auto* fields = new QFormLayout;
    fields->addRow(QStringLiteral("Folder"), folder_);
    fields->addRow(QStringLiteral("Selection"), selection_);
    auto* none = Button("None", "none", this);
    auto* all = Button("All", "all", this);
    ok_ = Button("OK", "ok", this);
    auto* cancel = Button("Cancel", "cancel", this);
    connect(none, &QPushButton::clicked, tree_, &CStringTreeCtrl::UncheckAll);
    connect(all, &QPushButton::clicked, tree_, &CStringTreeCtrl::CheckAll);
    connect(ok_, &QPushButton::clicked, this, &CSelectStringIdsDlg::SelectCheckedStrings);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {none, all})
        buttons->addWidget(button);
    buttons->addStretch();
    for (QPushButton* button : {ok_, cancel})
        buttons->addWidget(button);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tree_);
    layout->addLayout(fields);
    layout->addLayout(buttons);
}

// What Enter does depends on the focus: in Selection it marks strings and stays open, on a button
// other than OK it clicks that button, and anywhere else it acts as OK.
void CSelectStringIdsDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (focusWidget() == selection_)
            CheckSelectionRanges();
        else if (auto* button = qobject_cast<QPushButton*>(focusWidget()); button != nullptr && button != ok_)
            button->click();
        else
            SelectCheckedStrings();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Only adds marks: strings outside the ranges keep their state, so several entries made one after
// another add up. An unknown folder, or an item without a folder behind it, leaves the tree as it
// is.
void CSelectStringIdsDlg::CheckSelectionRanges()
{
    const std::string folderName = Utf8ToCp1252(folder_->currentText().toStdString());
    QTreeWidgetItem* folderItem = tree_->FolderItem(folderName);
    if (folderItem == nullptr)
        return;
    const CStringFolder* folder = tree_->FolderOf(*folderItem);
    if (folder == nullptr)
        return;
    tree_->ExpandFolder(folderItem);
    const std::vector<StringIdRange> ranges =
        ParseStringIdRanges(Utf8ToCp1252(selection_->text().toStdString()));
    const CStringStore& strings = folder->GetStore();
    // Child s of the folder item stands for string s of the store, so one index serves both; the
    // double limit stops at the shorter of the two.
    for (int s = 0; s < strings.GetStringCount() && s < folderItem->childCount(); ++s)
        if (StringIdInRanges(strings.GetStringId(s), ranges))
            CStringTreeCtrl::SetImage(*folderItem->child(s), CStringTreeCtrl::kChecked);
}

void CSelectStringIdsDlg::SelectCheckedStrings()
{
    // The old selection has to go first, because the strings are toggled below: one that was still
    // selected would be switched off.
    document_.ClearStringSelection();
    for (const auto& entry : document_.GetStringFolders()) {
        QTreeWidgetItem* folderItem = tree_->FolderItem(entry->GetName());
        CStringFolder* folder = entry->GetFolder();
        if (folderItem == nullptr || folder == nullptr)
            continue;
        // Each image other than kUnchecked counts as marked. The child's position is passed on as
        // the string's index, so the tree must keep the order of the store.
        for (int c = 0; c < folderItem->childCount(); ++c)
            if (CStringTreeCtrl::Image(*folderItem->child(c)) != CStringTreeCtrl::kUnchecked)
                document_.ToggleStringSelection(folder, c);
    }
    accept();
}

// The result of exec is not needed, since on OK the dialog has already changed the document by the
// time it closes.
void SelectStringIds(CQm1Doc& document)
{
    CSelectStringIdsDlg dialog(document, QApplication::activeWindow());
    dialog.exec();
    document.UpdateAllViews(kHintStringSelection);
}

}  // namespace qm
