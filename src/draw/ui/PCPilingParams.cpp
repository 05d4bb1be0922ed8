/*
 * Edits a PilingValues object in place: the controls are built once, filled by Exchange in the
 * loading direction and read back by the same method in the saving direction. Several grids share
 * one set of axis edits, so shownGrid_ records which slot those edits belong to at the moment.
 * Focus entering the grid number edit stores the edits into that slot, and typing a valid number
 * then moves shownGrid_ and loads the new slot. This order matters: moving shownGrid_ before the
 * store would put one grid's edits into another grid's slot.
 */
#include "draw/ui/PCPilingParams.h"

#include "common/ui/DataExchange.h"
#include "document/ui/SheetButtons.h"
#include "draw/ui/PlotSheetControls.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

// Grid numbers count from 1 while the slots of values_.grids count from 0, so grid 9 lives in slot
// 8. Raising the upper limit needs a grids array at least that long.
constexpr int kFirstShownGrid = 1;
constexpr int kLastShownGrid = 9;
constexpr int kPilingDecimals = 3;

bool IsShownGridNumber(int number)
{
    return number >= kFirstShownGrid && number <= kLastShownGrid;
}

}  // namespace

// The controls must exist before the load, because Exchange works through the edit pointers. The
// values are held by reference and have to outlive the page.
CPCPilingParams::CPCPilingParams(PilingValues& values, int focus, QWidget* parent)
    : PlotSheetPage(parent), values_(values), focus_(focus)
{
    setObjectName(QStringLiteral("pilingPage"));
    BuildControls();
    DataExchange load(false);
    Exchange(load);
}

void CPCPilingParams::BuildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    gridNumber_ = MakeNumberEdit("gridNumber", this);
    // The filter lets eventFilter store the shown grid before a new number is typed. The
    // textEdited signal comes from the user's editing and not from setText, so filling this edit
    // by code does not switch grids.
    gridNumber_->installEventFilter(this);
    connect(gridNumber_, &QLineEdit::textEdited, this, &CPCPilingParams::OnGridNumberEdited);
    snapPointsFrom_ = MakeNumberEdit("snapPointsFrom", this);
    top->addWidget(new QLabel(QStringLiteral("Grid Number"), this));
    top->addWidget(gridNumber_);
    top->addWidget(new QLabel(QStringLiteral("Snap points from"), this));
    top->addWidget(snapPointsFrom_);
    top->addStretch(1);

    auto* grid = new QGridLayout;
    layout->addLayout(grid);
    const char* headings[] = {"", "Origin East", "Origin North", "Bearing", "Spacing", "Label", "No"};
    for (int column = 0; column < 7; ++column)
        grid->addWidget(new QLabel(QLatin1String(headings[column]), this), 0, column);
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        AxisEdits& axis = axes_[a];
        const int line = static_cast<int>(a) + 1;
        auto edit = [&](const char* field) {
            return MakeEdit(
                QStringLiteral("axis%1%2").arg(a + 1).arg(QLatin1String(field)).toLatin1().constData(), this);
        };
        axis.originEast = edit("OriginEast");
        axis.originNorth = edit("OriginNorth");
        axis.bearing = edit("Bearing");
        axis.spacing = edit("Spacing");
        axis.label = edit("Label");
        axis.count = edit("Count");
        grid->addWidget(new QLabel(QStringLiteral("axis%1").arg(a + 1), this), line, 0);
        // The order here has to match the headings, since cell c is placed under heading c + 1.
        QLineEdit* cells[] = {axis.originEast, axis.originNorth, axis.bearing,
                              axis.spacing,    axis.label,       axis.count};
        for (int column = 0; column < 6; ++column)
            grid->addWidget(cells[column], line, column + 1);
    }

    auto* symbols = new QGroupBox(this);
    auto* symbolLayout = new QGridLayout(symbols);
    pileSymbols_ = new QCheckBox(QStringLiteral("Piling Symbols"), symbols);
    pileSymbols_->setObjectName(QStringLiteral("pileSymbols"));
    symbolLayout->addWidget(pileSymbols_, 0, 0, 1, 2);
    // The button ids start at 0 while the captions start at 1: choosing "3" saves 2 as pileStyle.
    pileStyle_ = new QButtonGroup(this);
    auto* radios = new QHBoxLayout;
    AddRadio(*pileStyle_, *radios, "1", QStringLiteral("pileStyle0"), 0);
    AddRadio(*pileStyle_, *radios, "2", QStringLiteral("pileStyle1"), 1);
    AddRadio(*pileStyle_, *radios, "3", QStringLiteral("pileStyle2"), 2);
    AddRadio(*pileStyle_, *radios, "4", QStringLiteral("pileStyle3"), 3);
    symbolLayout->addLayout(radios, 1, 0, 1, 4);
    distX_ = MakeNumberEdit("pileDistX", symbols);
    distY_ = MakeNumberEdit("pileDistY", symbols);
    scale_ = MakeNumberEdit("pileScale", symbols);
    offset_ = MakeNumberEdit("pileOffset", symbols);
    symbolLayout->addWidget(new QLabel(QStringLiteral("dist X"), symbols), 2, 0);
    symbolLayout->addWidget(distX_, 2, 1);
    symbolLayout->addWidget(new QLabel(QStringLiteral("dist Y"), symbols), 2, 2);
    symbolLayout->addWidget(distY_, 2, 3);
    symbolLayout->addWidget(new QLabel(QStringLiteral("Scale"), symbols), 3, 0);
    symbolLayout->addWidget(scale_, 3, 1);
    symbolLayout->addWidget(new QLabel(QStringLiteral("Offset"), symbols), 3, 2);
    symbolLayout->addWidget(offset_, 3, 3);
    symbolLayout->setColumnStretch(4, 1);
    layout->addWidget(symbols);

    auto* files = new QGridLayout;
    layout->addLayout(files);
    files->addWidget(new QLabel(QStringLiteral("Pile Points From"), this), 0, 2);
    files->addWidget(new QLabel(QStringLiteral("To"), this), 0, 3);
    // Design locations are not read here: the button and its file stay disabled.
    QPushButton* design = MakeButton("Design Location", QStringLiteral("designLocation"), this);
    design->setEnabled(false);
    designFile_ = MakeEdit("designFile", this);
    designFile_->setEnabled(false);
    designFrom_ = MakeNumberEdit("designFrom", this);
    designTo_ = MakeNumberEdit("designTo", this);
    QPushButton* surveyed = MakeButton("Surveyed Location", QStringLiteral("surveyedLocation"), this);
    surveyedFile_ = MakeEdit("surveyedFile", this);
    surveyedFrom_ = MakeNumberEdit("surveyedFrom", this);
    surveyedTo_ = MakeNumberEdit("surveyedTo", this);
    QWidget* rows[2][4] = {{design, designFile_, designFrom_, designTo_},
                           {surveyed, surveyedFile_, surveyedFrom_, surveyedTo_}};
    for (int line = 0; line < 2; ++line)
        for (int column = 0; column < 4; ++column)
            files->addWidget(rows[line][column], line + 1, column);
    layout->addStretch(1);
}

// Picks the slot behind the axis edits: grid 4 yields grids[3], and 0 yields the page's own
// spareSlot_, so a number outside 1 to 9 is not used as an index.
PilingGridTable& CPCPilingParams::ShownSlot()
{
    return IsShownGridNumber(shownGrid_) ? values_.grids[static_cast<std::size_t>(shownGrid_ - 1)]
                                         : spareSlot_;
}

// Moves both axes between the edits and the current slot, in the direction of dx. A caller that
// changes grids must set shownGrid_ first, since the slot is picked once at the start.
void CPCPilingParams::ExchangeShownGrid(DataExchange& dx)
{
    PilingGridTable& slot = ShownSlot();
    for (std::size_t a = 0; a < axes_.size(); ++a) {
        AxisEdits& edits = axes_[a];
        PilingAxis& axis = slot.axes[a];
        // The origins may be null: a grid whose first origin is null is not drawn.
        DDX_NullableDouble(dx, edits.originEast, axis.originEast, kPilingDecimals);
        DDX_NullableDouble(dx, edits.originNorth, axis.originNorth, kPilingDecimals);
        DDX_Decimal(dx, edits.bearing, axis.bearing, kPilingDecimals);
        DDX_Text(dx, edits.spacing, axis.spacing);
        DDX_Text(dx, edits.label, axis.startLabel);
        DDX_Int(dx, edits.count, axis.count);
    }
}

void CPCPilingParams::Exchange(DataExchange& dx)
{
    DDX_Int(dx, gridNumber_, values_.gridNumber);
    // A load chooses the slot from the number just read, before ExchangeShownGrid needs it: 12
    // gives 0 and so the spare slot. A save leaves shownGrid_ alone, so the edits return to the
    // slot they were loaded from even if the number edit now holds 12.
    if (!dx.IsSaving())
        shownGrid_ = IsShownGridNumber(values_.gridNumber) ? values_.gridNumber : 0;
    DDX_Int(dx, snapPointsFrom_, values_.snapPointsFrom);
    ExchangeShownGrid(dx);
    DDX_Check(dx, pileSymbols_, values_.pileSymbols);
    // The radio group is exchanged by hand, so it has to test dx.Active() itself.
    if (dx.Active()) {
        if (dx.IsSaving())
            values_.pileStyle = pileStyle_->checkedId();
        else
            CheckButton(*pileStyle_, values_.pileStyle);
    }
    DDX_Decimal(dx, distX_, values_.distX, kPilingDecimals);
    DDX_Decimal(dx, distY_, values_.distY, kPilingDecimals);
    DDX_Decimal(dx, scale_, values_.scale, kPilingDecimals);
    DDX_Decimal(dx, offset_, values_.offset, kPilingDecimals);
    // The design file edit is disabled but still exchanged, so its stored name is shown and
    // written back with the rest.
    DDX_Text(dx, designFile_, values_.designLocationFile);
    DDX_Int(dx, designFrom_, values_.designPilesFrom);
    DDX_Int(dx, designTo_, values_.designPilesTo);
    DDX_Text(dx, surveyedFile_, values_.surveyedLocationFile);
    DDX_Int(dx, surveyedFrom_, values_.surveyedPilesFrom);
    DDX_Int(dx, surveyedTo_, values_.surveyedPilesTo);
}

void CPCPilingParams::StoreShownGrid()
{
    DataExchange save(true);
    ExchangeShownGrid(save);
}

void CPCPilingParams::OnGridNumberEdited(const QString& text)
{
    // Empty or non-numeric text clears isNumber. Typing 12 over an empty edit first shows grid 1
    // and then, as 12 is out of range, leaves grid 1 on display.
    bool isNumber = false;
    const int number = text.trimmed().toInt(&isNumber);
    if (!isNumber || !IsShownGridNumber(number))
        return;
    // The slot must change before the load. Nothing is saved here, because the previous grid was
    // stored when the number edit gained the focus.
    shownGrid_ = number;
    DataExchange load(false);
    ExchangeShownGrid(load);
}

bool CPCPilingParams::eventFilter(QObject* watched, QEvent* event)
{
    // FocusIn also arrives when the window is activated again with this edit focused; the store
    // then goes to the same slot. The event is passed on to the base class, so the edit still
    // handles its focus normally.
    if (watched == gridNumber_ && event->type() == QEvent::FocusIn)
        StoreShownGrid();
    return PlotSheetPage::eventFilter(watched, event);
}

void CPCPilingParams::showEvent(QShowEvent* event)
{
    PlotSheetPage::showEvent(event);
    FocusByMode();
}

void CPCPilingParams::FocusByMode()
{
    // A focus value without a case of its own falls back to the grid number edit, whose FocusIn
    // then runs StoreShownGrid on the values already loaded.
    switch (focus_) {
    case kPilingFocusPileSymbols: pileSymbols_->setFocus(Qt::OtherFocusReason); break;
    case kPilingFocusOffset: offset_->setFocus(Qt::OtherFocusReason); break;
    default: gridNumber_->setFocus(Qt::OtherFocusReason); break;
    }
}

}  // namespace qm
