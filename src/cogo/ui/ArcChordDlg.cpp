/*
 * Sets out points around a circle at an arc or chord length and stores them in the job. OnApply
 * checks the input, gathers it into a CircleSpacing and has all positions calculated before it
 * stores the first. ExchangeData carries only the length and the numbers; the choices made with
 * buttons are read straight from the widgets on Apply. OnSpacingChosen enables the fields for
 * several points, and the range check in ExchangeData depends on that state.
 */
#include "cogo/ui/ArcChordDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kCentreField = 1;
constexpr int kStartField = 2;
constexpr char kCentreMissing[] = "Centre point used was not found in the database";
constexpr char kStartMissing[] = "Start point used was not found in the database";
constexpr int kMostPoints = 65534;

// Two radio buttons side by side, the first chosen, exclusive of each other only.
QWidget* RadioPair(QWidget* parent, QRadioButton* first, QRadioButton* second)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    // Adding the buttons to the row makes box their parent, and the group belongs to box as well,
    // so all of them are deleted together with it.
    row->addWidget(first);
    row->addWidget(second);
    auto* group = new QButtonGroup(box);
    group->addButton(first);
    group->addButton(second);
    first->setChecked(true);
    return box;
}

}  // namespace

CArcChordDlg::CArcChordDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Arc / Chord Distance calculations"));
    BuildControls();
    lengthField_->Attach(EditHost());
    SetActiveField(kCentreField);
    newPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    // RadioPair leaves Absolute Distances chosen, so this call starts the dialog with Multiple and
    // its number disabled.
    OnSpacingChosen();
    SelectField(centreField_);
}

void CArcChordDlg::BuildControls()
{
    lengthField_ = Named<CDistanceEdit>(this, "length");
    arcs_ = Captioned<QRadioButton>(this, "Arc Distances", "arcs");
    chords_ = Captioned<QRadioButton>(this, "Chord Distances", "chords");
    centreField_ = Named<QLineEdit>(this, "centre");
    startField_ = Named<QLineEdit>(this, "start");
    absolute_ = Captioned<QRadioButton>(this, "Absolute Distances", "absolute");
    chained_ = Captioned<QRadioButton>(this, "Chained Distances", "chained");
    clockwise_ = Captioned<QRadioButton>(this, "Clockwise Arc", "clockwise");
    anticlockwise_ = Captioned<QRadioButton>(this, "Anti Clockwise", "anticlockwise");
    multiple_ = Named<QCheckBox>(this, "multiple");
    multiple_->setText(QStringLiteral("Multiple"));
    numberField_ = Named<QLineEdit>(this, "number");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(apply_, &QPushButton::clicked, this, &CArcChordDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CArcChordDlg::OnCancel);
    // The clicked signal is not sent for setChecked, so the first choice made in RadioPair does
    // not reach the slot. Multiple is connected by toggled, which also follows a change made in
    // code.
    connect(absolute_, &QRadioButton::clicked, this, &CArcChordDlg::OnSpacingChosen);
    connect(chained_, &QRadioButton::clicked, this, &CArcChordDlg::OnSpacingChosen);
    connect(multiple_, &QCheckBox::toggled, this, &CArcChordDlg::OnSpacingChosen);
    WatchPointField(centreField_, kCentreField, startField_, kPointPrompt);
    WatchPointField(startField_, kStartField, lengthField_, kPointPrompt);
    WatchField(newPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    fields->addWidget(RadioPair(this, arcs_, chords_), 0, 0, 1, 2);
    AddField(*fields, "Arc / Chord Length", lengthField_);
    AddField(*fields, "Center Point", centreField_);
    AddField(*fields, "Start point on radius", startField_);
    auto* spacing = new QGroupBox(this);
    auto* spacingRows = new QVBoxLayout(spacing);
    spacingRows->addWidget(RadioPair(spacing, absolute_, chained_));
    auto* count = new QHBoxLayout;
    count->addWidget(multiple_);
    count->addWidget(numberField_);
    spacingRows->addLayout(count);
    fields->addWidget(spacing, fields->rowCount(), 0, 1, 2);
    fields->addWidget(RadioPair(this, clockwise_, anticlockwise_), fields->rowCount(), 0, 1, 2);
    AddField(*fields, "New Point", newPointField_);
    LayOut(*this, fields, {apply_, cancel_});
    SetWalkOrder({arcs_, chords_, lengthField_, centreField_, startField_, absolute_, chained_, multiple_,
                  numberField_, clockwise_, anticlockwise_, newPointField_, apply_, cancel_});
}

bool CArcChordDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    ExchangeLength(dx, lengthField_, length_);
    DDX_PointNumber(dx, centreField_, centrePoint_);
    DDX_PointNumber(dx, startField_, startPoint_);
    DDX_Int(dx, numberField_, number_);
    // The count is used for chained multiple points, so its range is checked only while the field
    // is enabled; an unused 0 would otherwise stop Apply.
    if (numberField_->isEnabled())
        DDV_MinMaxInt(dx, numberField_, number_, 1, kMostPoints);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    return !dx.Failed();
}

void CArcChordDlg::OnSpacingChosen()
{
    const bool chained = chained_->isChecked();
    multiple_->setEnabled(chained);
    // Multiple keeps its tick while disabled, so both conditions are needed: going back to
    // Absolute Distances disables the number even with the box still ticked.
    numberField_->setEnabled(chained && multiple_->isChecked());
}

void CArcChordDlg::OnApply()
{
    if (!ApplyButtonHasFocus(apply_) || !ExchangeData(true))
        return;
    // Written as "not at least" so that a NaN is refused together with zero, negative and tiny
    // lengths; 0.0001 itself passes.
    if (!(length_ >= 0.0001)) {
        UiServices::Current().Message(kNoArcChordLength, MessageIcon::Warning);
        SelectField(lengthField_);
        return;
    }
    const std::optional<WorldPoint> centre = FindPoint(centrePoint_, kCentreMissing, centreField_);
    if (!centre)
        return;
    const std::optional<WorldPoint> start = FindPoint(startPoint_, kStartMissing, startField_);
    if (!start)
        return;
    const bool chained = chained_->isChecked();
    CircleSpacing spacing;
    spacing.length = length_;
    spacing.chords = chords_->isChecked();
    spacing.clockwise = clockwise_->isChecked();
    spacing.count = ArcChordCount(chained, multiple_->isChecked(), number_);
    // All positions are calculated before any is stored, so a failure here leaves the job
    // unchanged.
    const Calculated<std::vector<WorldPoint>> points = PointsAroundCircle(*centre, *start, spacing);
    if (!points.value) {
        UiServices::Current().Message(points.failure, MessageIcon::Warning);
        SelectField(lengthField_);
        return;
    }
    const auto none = static_cast<float>(kNullValue);
    for (const WorldPoint& point : *points.value) {
        int number = newPoint_;
        const std::uint16_t record = StorePoint(number, point.easting, point.northing, none, none);
        // A point that is not stored is passed over without ending the loop. newPoint_ stays as it
        // was, so the next position is tried under the same number.
        if (record == kNotFound)
            continue;
        number = Store().GetNumber(record);
        MarkStoredPoint(number);
        // A single chained point becomes the start of the next Apply, which carries the chain on:
        // with start 5 and the point stored as 12, the next length is measured from 12. With
        // absolute distances or several points the start stays as typed.
        if (chained && spacing.count == 1)
            startPoint_ = number;
        // Counts on from the number the record really has, so after 12 the next point is offered
        // 13.
        newPoint_ = number + 1;
    }
    // Shows the new start and the next free number to try, with the dialog left open for another
    // length.
    ExchangeData(false);
}

}  // namespace qm
