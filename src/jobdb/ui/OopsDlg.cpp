/*
 * Shows the deleted points of a store in a list and restores those the user selects. The
 * constructor takes the lines from DeletedPointList once and ties each row to its point number;
 * UnDelete collects the numbers of the selected rows and gives them back to the same list. Callers
 * go through exec, which does not open an empty dialog.
 */
#include "jobdb/ui/OopsDlg.h"

#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kNothingToUnDelete[] = "There aren't any points to UnDelete";
// The list is wide enough for this many characters of its lines before it scrolls sideways.
constexpr int kShownCharacters = 96;
constexpr int kShownLines = 12;

}  // namespace

COopsDlg::COopsDlg(CPointStore& store, QWidget* parent) : QDialog(parent), deleted_(store)
{
    setWindowTitle(QStringLiteral("Oops"));

    list_ = new QListWidget(this);
    list_->setObjectName(QStringLiteral("deletedPoints"));
    // In this mode a plain click toggles one row and leaves the others alone, so several points
    // can be picked without modifier keys.
    list_->setSelectionMode(QAbstractItemView::MultiSelection);
    list_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    for (const DeletedPointList::Line& line : deleted_.Lines()) {
        auto* item = new QListWidgetItem(QString::fromStdString(Cp1252ToUtf8(line.text)), list_);
        // The number travels with the row, so UnDelete needs neither the row's position nor its
        // text to find the point.
        item->setData(Qt::UserRole, line.number);
    }
    const QFontMetrics metrics(list_->font());
    // With a fixed-width font the width of one digit stands for that of the other characters.
    list_->setMinimumSize(metrics.horizontalAdvance(QLatin1Char('0')) * kShownCharacters,
                          metrics.height() * kShownLines);

    auto* buttons = new QDialogButtonBox(this);
    // The accept role makes a click raise the box's accepted signal, which is connected to
    // UnDelete below.
    QPushButton* unDelete = buttons->addButton(QStringLiteral("UnDelete"), QDialogButtonBox::AcceptRole);
    unDelete->setObjectName(QStringLiteral("unDelete"));
    unDelete->setDefault(true);
    QPushButton* cancel = buttons->addButton(QDialogButtonBox::Cancel);
    cancel->setText(QStringLiteral("Cancel"));
    cancel->setObjectName(QStringLiteral("cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &COopsDlg::UnDelete);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_);
    layout->addWidget(buttons);
}

int COopsDlg::exec()
{
    if (deleted_.Empty()) {
        UiServices::Current().Message(kNothingToUnDelete);
        // QDialog::exec is skipped on this path, so the result is set by hand to make result()
        // agree with the return value.
        setResult(QDialog::Rejected);
        return QDialog::Rejected;
    }
    return QDialog::exec();
}

void COopsDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* shown = screen()) {
        // The frame includes the title bar and borders, and move places the frame's corner, so the
        // whole window is centred within the area that panels leave free.
        QRect frame = frameGeometry();
        frame.moveCenter(shown->availableGeometry().center());
        move(frame.topLeft());
    }
}

void COopsDlg::UnDelete()
{
    std::vector<int> numbers;
    for (int row = 0; row < list_->count(); ++row) {
        const QListWidgetItem* item = list_->item(row);
        if (item->isSelected())
            numbers.push_back(item->data(Qt::UserRole).toInt());
    }
    // Undelete returns the numbers it could not restore. The user is warned of them, and the
    // dialog then closes as accepted even if some or all failed.
    const std::vector<int> notRestored = deleted_.Undelete(numbers);
    if (!notRestored.empty())
        UiServices::Current().Message(NotRestoredMessage(notRestored), MessageIcon::Warning);
    accept();
}

}  // namespace qm
