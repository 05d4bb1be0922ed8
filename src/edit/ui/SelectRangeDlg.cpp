/*
 * Collects a tick and a range text for each of the point fields and gives them out as filter
 * criteria. The rows are the shared state: AddRow fills them, All and Reset All write the full
 * ranges of the store into their texts, and Criteria reads them back. The dialog only gathers the
 * entries; the caller runs it and then asks for Criteria.
 */
#include "edit/ui/SelectRangeDlg.h"

#include "edit/PointEditing.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Select a range of points";
constexpr int kRangeEditWidth = 260;

// With auto-default off, a focused button does not take Enter itself but lets it pass up to the
// dialog, where OnEnter decides.
QPushButton* Button(const char* text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

}  // namespace

CSelectRangeDlg::CSelectRangeDlg(CPointStore& store, int distanceUnit, int coordinateOrder, QWidget* parent)
    : QDialog(parent), store_(store), distanceUnit_(distanceUnit)
{
    setWindowTitle(QLatin1String(kTitle));
    // The coordinate order swaps the fields of rows 2 and 3. Their object names go by position, so
    // "firstCoordinate" may be either the easting or the northing; row.field tells which.
    const bool eastingFirst = EastingFirst(coordinateOrder);
    auto* grid = new QGridLayout;
    AddRow(*grid, 0, RangeField::Layer, "Layer", "layer");
    AddRow(*grid, 1, RangeField::PointNumber, "Point Number", "number");
    AddRow(*grid, 2, eastingFirst ? RangeField::Easting : RangeField::Northing,
           FirstCoordinateLabel(coordinateOrder), "firstCoordinate");
    AddRow(*grid, 3, eastingFirst ? RangeField::Northing : RangeField::Easting,
           SecondCoordinateLabel(coordinateOrder), "secondCoordinate");
    AddRow(*grid, 4, RangeField::Height, "Height", "height");
    AddRow(*grid, 5, RangeField::RoadNumber, "Road Number", "road");
    AddRow(*grid, 6, RangeField::Chainage, "Chainage", "chainage");
    AddRow(*grid, 7, RangeField::Offset, "Offset", "offset");
    AddRow(*grid, 8, RangeField::DesignHeight, "Design Height", "designHeight");
    AddRow(*grid, 9, RangeField::Code, "Code", "code");
    AddRow(*grid, 10, RangeField::Description, "Description", "description");

    auto* reset = Button("Reset All", "resetAll", this);
    auto* cancel = Button("Cancel", "cancel", this);
    ok_ = Button("OK", "ok", this);
    connect(reset, &QPushButton::clicked, this, &CSelectRangeDlg::ResetAll);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(reset);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Row 1 is Point Number. The tick must come before the focus: it enables the text through the
    // toggled signal, and a disabled field cannot take the focus.
    Row& number = rows_[1];
    number.tick->setChecked(true);
    number.text->setFocus(Qt::OtherFocusReason);
}

void CSelectRangeDlg::AddRow(QGridLayout& grid, int index, RangeField field, const char* label,
                             const char* name)
{
    Row& row = rows_[static_cast<std::size_t>(index)];
    row.field = field;
    row.tick = new QCheckBox(QLatin1String(label), this);
    row.tick->setObjectName(QStringLiteral("tick_") + QLatin1String(name));
    row.all = Button("All", QStringLiteral("all_") + QLatin1String(name), this);
    row.text = new QLineEdit(this);
    row.text->setObjectName(QStringLiteral("range_") + QLatin1String(name));
    row.text->setMinimumWidth(kRangeEditWidth);
    // Matches the box, which starts unticked; toggled is sent only on a change, so it would not
    // disable the text at the start.
    row.text->setEnabled(false);
    QLineEdit* text = row.text;
    connect(row.tick, &QCheckBox::toggled, text, &QLineEdit::setEnabled);
    // The lambda holds a reference to the row, which stays valid because rows_ is a fixed array
    // inside the dialog.
    connect(row.all, &QPushButton::clicked, this, [this, &row] { ShowFullRange(row); });
    grid.addWidget(row.tick, index, 0);
    grid.addWidget(row.all, index, 1);
    grid.addWidget(row.text, index, 2);
}

// The ranges of the whole set of fields are worked out on each click and one is taken. The tick is
// left alone, so the text of an unticked row is filled but stays disabled.
void CSelectRangeDlg::ShowFullRange(const Row& row)
{
    WaitCursorScope wait;
    row.text->setText(QString::fromStdString(FullRangeTexts(store_, distanceUnit_)[RangeIndex(row.field)]));
}

// Works the ranges out once for the rows together, where ShowFullRange would do so for each. Ticks
// keep their state; only the texts are reset.
void CSelectRangeDlg::ResetAll()
{
    WaitCursorScope wait;
    const RangeTexts texts = FullRangeTexts(store_, distanceUnit_);
    for (const Row& row : rows_)
        row.text->setText(QString::fromStdString(texts[RangeIndex(row.field)]));
}

// Unticked rows are passed on too, with their text; the flag beside it tells whether the row is
// ticked.
PointRangeCriteria CSelectRangeDlg::Criteria() const
{
    PointRangeCriteria criteria;
    for (const Row& row : rows_)
        criteria[row.field] = {row.tick->isChecked(), row.text->text().toStdString()};
    return criteria;
}

void CSelectRangeDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnEnter();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Enter accepts on OK, clicks another focused push button, and otherwise moves on. From the Point
// Number text it goes to the tick of the next row; a tick box is no QPushButton, so Enter passes
// it without changing it.
void CSelectRangeDlg::OnEnter()
{
    QWidget* focused = focusWidget();
    if (focused == ok_) {
        accept();
        return;
    }
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    focusNextChild();
}

}  // namespace qm
