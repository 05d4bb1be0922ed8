/*
 * Shows string folders as a tree with three-state check images and, in mode 0, writes the checks
 * back as visible flags. Fill makes the folder items only; a folder's strings are added by
 * ExpandFolder when it is first opened, clicked or covered by Check All or Uncheck All. The check
 * state lives in the items until StoreChecks copies it to the stores, which happens on loss of
 * focus. Folders are matched to items by name and strings by position, so label texts and child
 * order must stay as they were built.
 */
#include "edit/ui/StringTreeCtrl.h"

#include "edit/StringTreeText.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QStyledItemDelegate>

#include <array>

namespace qm {

namespace {

// The check state is kept under this role as a number, since it can't be read back from the icon.
// An item without it reads as 0, kUnchecked.
constexpr int kImageRole = Qt::UserRole;
constexpr int kImageSize = 16;

// The three check images: an empty box, a box with a square (partly checked), a box with a tick.
QIcon CheckImage(int image)
{
    QPixmap pixmap(kImageSize, kImageSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawRect(2, 2, 11, 11);
    if (image == CStringTreeCtrl::kPartlyChecked)
        painter.fillRect(5, 5, 6, 6, Qt::gray);
    if (image == CStringTreeCtrl::kChecked) {
        painter.setPen(QPen(Qt::black, 2));
        painter.drawLine(4, 8, 7, 11);
        painter.drawLine(7, 11, 12, 4);
    }
    return QIcon(pixmap);
}

// The icons are drawn once, on first use, which must come after the application object exists
// because they need pixmaps. The image must be 0, 1 or 2: it is used as an index with no range
// check.
const QIcon& ImageIcon(int image)
{
    static const std::array<QIcon, 3> icons = {CheckImage(0), CheckImage(1), CheckImage(2)};
    return icons[static_cast<std::size_t>(image)];
}

// Opens a label's editor on its text and never writes the edited text back.
class LabelKeepingDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}
};

QTreeWidgetItem* NewItem(const std::string& text)
{
    auto* item = new QTreeWidgetItem({QString::fromStdString(Cp1252ToUtf8(text))});
    item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

}  // namespace

CStringTreeCtrl::CStringTreeCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setHeaderHidden(true);
    setColumnCount(1);
    setIconSize(QSize(kImageSize, kImageSize));
    setRootIsDecorated(true);
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setItemDelegate(new LabelKeepingDelegate(this));
    // Covers expansion by keyboard or by code. After a mouse press that already added the strings,
    // the second call finds children and returns.
    connect(this, &QTreeWidget::itemExpanded, this, &CStringTreeCtrl::ExpandFolder);
}

int CStringTreeCtrl::Image(const QTreeWidgetItem& item)
{
    return item.data(0, kImageRole).toInt();
}

void CStringTreeCtrl::SetImage(QTreeWidgetItem& item, int image)
{
    item.setData(0, kImageRole, image);
    item.setIcon(0, ImageIcon(image));
}

// Keeps a pointer to the folder list, not a copy, so the list must outlive the tree's use of it.
// In mode 0 a folder with 5 strings of which 2 are visible shows partly checked; with 5 visible,
// checked; with none, unchecked. A folder without strings shows checked in either mode.
void CStringTreeCtrl::Fill(const StringFolderItems& folders, int mode)
{
    WaitCursorScope wait;
    folders_ = &folders;
    mode_ = mode;
    for (const auto& entry : folders) {
        const CStringFolder* folder = entry->GetFolder();
        QTreeWidgetItem* item = NewItem(entry->GetName());
        addTopLevelItem(item);
        // The strings are not there yet, so without this the folder would have no expand button to
        // open it with.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        const CStringStore* strings = folder != nullptr ? &folder->GetStore() : nullptr;
        const int count = strings != nullptr ? strings->GetStringCount() : 0;
        int image = count == 0 ? kChecked : kUnchecked;
        if (mode == 0 && count > 0) {
            int visible = 0;
            for (int s = 0; s < count; ++s)
                visible += strings->IsStringVisible(s) ? 1 : 0;
            image = visible == count ? kChecked : (visible > 0 ? kPartlyChecked : kUnchecked);
        }
        SetImage(*item, image);
    }
    filled_ = true;
}

CStringFolder* CStringTreeCtrl::FolderOf(const QTreeWidgetItem& folderItem) const
{
    if (folders_ == nullptr)
        return nullptr;
    const std::string name = Utf8ToCp1252(folderItem.text(0).toStdString());
    for (const auto& entry : *folders_)
        if (entry->GetName() == name)
            return entry->GetFolder();
    return nullptr;
}

QTreeWidgetItem* CStringTreeCtrl::FolderItem(const std::string& name) const
{
    const QString shown = QString::fromStdString(Cp1252ToUtf8(name));
    for (int k = 0; k < topLevelItemCount(); ++k)
        if (topLevelItem(k)->text(0) == shown)
            return topLevelItem(k);
    return nullptr;
}

// String items, folders already opened and unknown folders are left alone, so repeated calls add
// no duplicates. Strings are added in store order: child c stands for string c, which StoreChecks
// relies on.
void CStringTreeCtrl::ExpandFolder(QTreeWidgetItem* item)
{
    if (item == nullptr || item->parent() != nullptr || item->childCount() > 0)
        return;
    const CStringFolder* folder = FolderOf(*item);
    if (folder == nullptr)
        return;
    WaitCursorScope wait;
    const CStringStore& strings = folder->GetStore();
    QList<QTreeWidgetItem*> children;
    for (int s = 0; s < strings.GetStringCount(); ++s) {
        QTreeWidgetItem* child = NewItem(StringTreeText(*folder, s));
        SetImage(*child, mode_ == 0 && strings.IsStringVisible(s) ? kChecked : kUnchecked);
        children.push_back(child);
    }
    item->addChildren(children);
}

void CStringTreeCtrl::SetAll(int image)
{
    // A folder never opened would show checked and yet give no string: open every one first.
    for (int k = 0; k < topLevelItemCount(); ++k) {
        QTreeWidgetItem* folderItem = topLevelItem(k);
        ExpandFolder(folderItem);
        SetImage(*folderItem, image);
        for (int c = 0; c < folderItem->childCount(); ++c)
            SetImage(*folderItem->child(c), image);
    }
}

void CStringTreeCtrl::CheckAll()
{
    SetAll(kChecked);
}

void CStringTreeCtrl::UncheckAll()
{
    SetAll(kUnchecked);
}

// A folder never opened has no children, so its flags stay untouched. The second loop limit keeps
// the index valid if the store now holds fewer strings than when the folder was opened.
void CStringTreeCtrl::StoreChecks()
{
    if (mode_ != 0 || !filled_ || folders_ == nullptr)
        return;
    for (const auto& entry : *folders_) {
        CStringFolder* folder = entry->GetFolder();
        QTreeWidgetItem* folderItem = FolderItem(entry->GetName());
        if (folder == nullptr || folderItem == nullptr)
            continue;
        CStringStore& strings = folder->GetStore();
        for (int c = 0; c < folderItem->childCount() && c < strings.GetStringCount(); ++c)
            strings.SetStringVisible(c, Image(*folderItem->child(c)) != kUnchecked ? 1 : 0);
    }
}

// Sorts a press by its distance from the row's left edge. With the edge at 40 and 16-pixel icons,
// x = 39 is the button, 40 to 59 the icon and 60 onwards the text. The result is recorded before
// the base class sees the press, so that edit() can rely on it.
void CStringTreeCtrl::mousePressEvent(QMouseEvent* event)
{
    QTreeWidgetItem* item = itemAt(event->position().toPoint());
    pressedOnIconOrButton_ = false;
    if (item != nullptr && event->button() == Qt::LeftButton) {
        const QRect row = visualItemRect(item);
        const int x = event->position().toPoint().x();
        const bool onButton = x < row.left();
        const bool onIcon = x >= row.left() && x < row.left() + iconSize().width() + 4;
        pressedOnIconOrButton_ = onButton || onIcon;
        // Comes before the toggle, so that a folder's strings exist and receive the new image too.
        if (onButton || onIcon)
            ExpandFolder(item);
        if (onIcon) {
            // A partly checked folder becomes checked; only a fully checked one is cleared.
            const int image = Image(*item) == kChecked ? kUnchecked : kChecked;
            SetImage(*item, image);
            for (int c = 0; c < item->childCount(); ++c)
                SetImage(*item->child(c), image);
        }
    }
    QTreeWidget::mousePressEvent(event);
}

// Only the click trigger is held back, so F2 still opens the label after a press on the icon.
bool CStringTreeCtrl::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    if (trigger == SelectedClicked && pressedOnIconOrButton_)
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

void CStringTreeCtrl::focusOutEvent(QFocusEvent* event)
{
    StoreChecks();
    QTreeWidget::focusOutEvent(event);
}

}  // namespace qm
