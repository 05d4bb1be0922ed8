/*
 * Lets the user edit a private copy of the point listing settings, one grid row for each item.
 * Exchange carries the values both ways between the copy and the boxes, called with false on
 * construction and with true on OK. In between, ticking a box or typing a width writes straight
 * into the copy, because the total width is worked out from it; columns and accuracies are read
 * only on OK. The caller's own settings stay as they were, whatever the outcome.
 */
#include "edit/ui/PointListingDlg.h"

#include "common/ui/DataExchange.h"
#include "common/ui/DialogButtons.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

using Item = PointListItem;

constexpr char kTitle[] = "Points Listing";
constexpr char kColumnClash[] =
    "Warning:\nYou have two or more items (turned ON)\nallocated to the same column.\nPlease rectify.";
// In pixels, for the edits of the rows and the total alike.
constexpr int kEditWidth = 48;

// The rows from the top, the coordinates as the order gives them, with their box captions.
struct RowCaption {
    Item item;
    const char* caption;
};

// Any order but 0 puts the northing first: with 1, row 2 is Northing and row 3 Easting; with 0
// they change places. Each item must appear once, since a row finds its settings by its item.
std::array<RowCaption, kPointListItemCount> RowCaptions(int coordinateOrder)
{
    const bool northFirst = coordinateOrder != 0;
    const RowCaption first =
        northFirst ? RowCaption{Item::Northing, "Northing"} : RowCaption{Item::Easting, "Easting"};
    const RowCaption second =
        northFirst ? RowCaption{Item::Easting, "Easting"} : RowCaption{Item::Northing, "Northing"};
    return {{{Item::Point, "Points"},
             {Item::Layer, "Layer"},
             first,
             second,
             {Item::Height, "Height"},
             {Item::Road, "Road Number"},
             {Item::Chainage, "Chainage"},
             {Item::Offset, "Offset"},
             {Item::DesignHeight, "Design Height"},
             {Item::Code, "Code"},
             {Item::Description, "Description"},
             {Item::Attribute, "Attributes"},
             {Item::HeightDifference, "delta ht:nat-des"}}};
}

QLineEdit* SmallEdit(const QString& name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(name);
    edit->setFixedWidth(kEditWidth);
    return edit;
}

}  // namespace

CPointListingDlg::CPointListingDlg(const PointListSettings& settings, int coordinateOrder, QWidget* parent)
    : QDialog(parent), settings_(settings)
{
    setWindowTitle(QLatin1String(kTitle));
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(tr("Item"), this), 0, 0);
    grid->addWidget(new QLabel(tr("Column"), this), 0, 1);
    grid->addWidget(new QLabel(tr("Width"), this), 0, 2);
    grid->addWidget(new QLabel(tr("Accuracy"), this), 0, 3);
    const auto captions = RowCaptions(coordinateOrder);
    for (int r = 0; r < kPointListItemCount; ++r) {
        Row& row = rows_[static_cast<std::size_t>(r)];
        row.item = captions[static_cast<std::size_t>(r)].item;
        // The object names carry the row's position, not its item: column2 belongs to the northing
        // in one coordinate order and to the easting in the other.
        const QString suffix = QString::number(r);
        row.on = new QCheckBox(QLatin1String(captions[static_cast<std::size_t>(r)].caption), this);
        row.on->setObjectName(QStringLiteral("on") + suffix);
        row.column = SmallEdit(QStringLiteral("column") + suffix, this);
        row.width = SmallEdit(QStringLiteral("width") + suffix, this);
        grid->addWidget(row.on, r + 1, 0);
        grid->addWidget(row.column, r + 1, 1);
        grid->addWidget(row.width, r + 1, 2);
        // For the other items accuracy stays null, so code that goes through a row's edits has to
        // test it.
        if (HasPointListAccuracy(row.item)) {
            row.accuracy = SmallEdit(QStringLiteral("accuracy") + suffix, this);
            grid->addWidget(row.accuracy, r + 1, 3);
        }
        // setChecked does not send clicked, so loading the boxes does not run this. The row index
        // is captured by value because r is gone by the time of the click.
        connect(row.on, &QCheckBox::clicked, this, [this, r] {
            const Row& clicked = rows_[static_cast<std::size_t>(r)];
            settings_[clicked.item].on = clicked.on->isChecked();
            EnableRow(clicked);
            UpdateTotalWidth();
        });
        // textEdited is likewise not sent by setText. toInt gives 0 for an empty or unreadable
        // text, so the total can follow while the user is still typing.
        connect(row.width, &QLineEdit::textEdited, this, [this, r] {
            const Row& edited = rows_[static_cast<std::size_t>(r)];
            settings_[edited.item].width = edited.width->text().toInt();
            UpdateTotalWidth();
        });
    }

    auto* sortBox = new QGroupBox(tr("Sort By"), this);
    // The two buttons share a parent, so Qt lets only one be checked and accept needs to test only
    // the chainage button.
    byNumber_ = new QRadioButton(tr("Point No"), sortBox);
    byNumber_->setObjectName(QStringLiteral("byNumber"));
    byChainage_ = new QRadioButton(tr("Chainage"), sortBox);
    byChainage_->setObjectName(QStringLiteral("byChainage"));
    auto* sortLayout = new QHBoxLayout(sortBox);
    sortLayout->addWidget(byNumber_);
    sortLayout->addWidget(byChainage_);

    totalWidth_ = new QLineEdit(this);
    totalWidth_->setObjectName(QStringLiteral("totalWidth"));
    totalWidth_->setReadOnly(true);
    totalWidth_->setFixedWidth(kEditWidth);
    auto* totalLayout = new QHBoxLayout;
    totalLayout->addWidget(new QLabel(tr("Total Width"), this));
    totalLayout->addWidget(totalWidth_);
    totalLayout->addStretch();

    QDialogButtonBox* buttons = OkCancelButtons(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sortBox);
    layout->addLayout(totalLayout);
    layout->addWidget(buttons);
    // Ties the dialog to its size hint, so the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Loading comes first: EnableRow reads the tick boxes, and the total needs its own call
    // because the click handlers have not run.
    Exchange(false);
    (settings_.order == PointListOrder::ByChainage ? byChainage_ : byNumber_)->setChecked(true);
    for (const Row& row : rows_)
        EnableRow(row);
    UpdateTotalWidth();
}

// Rows go from the top and the first failure ends the pass, so on a false return while saving the
// rows above it are already stored in settings_. A row that is off is exchanged and checked like
// the others.
bool CPointListingDlg::Exchange(bool saving)
{
    DataExchange dx(saving);
    for (const Row& row : rows_) {
        PointListItemSetting& setting = settings_[row.item];
        if (saving)
            setting.on = row.on->isChecked();
        else
            row.on->setChecked(setting.on);
        DDX_Int(dx, row.column, setting.column);
        DDV_MinMaxInt(dx, row.column, setting.column, 0, kPointListLastColumn);
        DDX_Int(dx, row.width, setting.width);
        if (row.accuracy)
            DDX_Int(dx, row.accuracy, setting.accuracy);
        if (dx.Failed())
            return false;
    }
    return true;
}

void CPointListingDlg::UpdateTotalWidth()
{
    totalWidth_->setText(QString::number(settings_.TotalWidth()));
}

// A disabled edit keeps its text, so ticking the item again brings its values back.
void CPointListingDlg::EnableRow(const Row& row)
{
    const bool on = row.on->isChecked();
    for (QLineEdit* edit : {row.column, row.width, row.accuracy}) {
        if (edit)
            edit->setEnabled(on);
    }
}

void CPointListingDlg::accept()
{
    if (!Exchange(true))
        return;
    // Stored before the column check: after a clash settings_ already holds the refused values,
    // and the next OK reads the boxes again.
    settings_.order = byChainage_->isChecked() ? PointListOrder::ByChainage : PointListOrder::ByNumber;
    if (!settings_.CheckColumns()) {
        UiServices::Current().Message(kColumnClash, MessageIcon::Warning);
        return;
    }
    QDialog::accept();
}

// A line edit passes Enter on to the dialog, where QDialog would press the default button. Here
// Enter presses a push button only if it has the focus; from other controls it moves on, passing
// over disabled edits. Other keys, such as Escape, keep QDialog's handling.
void CPointListingDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    QWidget* focused = focusWidget();
    if (auto* button = qobject_cast<QPushButton*>(focused))
        button->click();
    else
        focusNextChild();
}

}  // namespace qm
