/*
 * Lays off a point from a station by an angle and a distance, stores it in the job and readies the
 * fields for the next one. OnApply runs the sequence: it reads the fields, looks up both points,
 * has the position calculated and stores it, and a step that fails ends it there. ExchangeData
 * carries values both ways between the fields and run_ and values_, so a change made to these in
 * code shows only after ExchangeData(false).
 */
#include "cogo/ui/AngleDistanceDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/NullValue.h"
#include "common/ui/AngleEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kBacksightField = 1;
constexpr int kFromPointField = 2;
constexpr char kBacksightMissing[] = "Error Backsight Point %d is not in the database";
constexpr char kFromPointMissing[] = "Error From Point %d is not in the database";

}  // namespace

CAngleDistanceDlg::CAngleDistanceDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Angle & Distance"));
    // The controls must exist before the lines below use them, and the new point's number must be
    // set before ExchangeData(false) puts it into its field.
    BuildControls();
    angle_->Attach(EditHost());
    distance_->Attach(EditHost());
    run_.newPoint = NumberAfterHighest(Store());
    ExchangeData(false);
    SelectField(backsight_);
}

void CAngleDistanceDlg::BuildControls()
{
    mode_ = Named<QComboBox>(this, "mode");
    mode_->addItems({QStringLiteral("Traverse"), QStringLiteral("Radiate")});
    backsight_ = Named<QLineEdit>(this, "backsight");
    fromPoint_ = Named<QLineEdit>(this, "fromPoint");
    angle_ = Named<CAngleEdit>(this, "angle");
    distance_ = Named<CDistanceEdit>(this, "distance");
    newPoint_ = Named<QLineEdit>(this, "newPoint");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(apply_, &QPushButton::clicked, this, &CAngleDistanceDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CAngleDistanceDlg::OnCancel);
    // A mode chosen in the list moves on to the backsight.
    connect(mode_, &QComboBox::activated, this, [this] { SelectField(backsight_); });
    WatchPointField(backsight_, kBacksightField, fromPoint_, kPointPrompt);
    WatchPointField(fromPoint_, kFromPointField, angle_, kPointPrompt);
    WatchField(newPoint_, kNoPointField, kNewPointPrompt);
    WatchField(mode_, kNoPointField, nullptr);

    auto* fields = new QGridLayout;
    fields->addWidget(mode_, 0, 1);
    AddField(*fields, "Back Sight Point", backsight_);
    AddField(*fields, "From Point", fromPoint_);
    AddField(*fields, "Angle", angle_);
    AddField(*fields, "Distance", distance_);
    AddField(*fields, "New Point", newPoint_);
    LayOut(*this, fields, {apply_, cancel_});
    // This order differs from the layout: the backsight and the mode stand at the top of the
    // dialog but come last here.
    SetWalkOrder({fromPoint_, angle_, distance_, newPoint_, apply_, cancel_, backsight_, mode_});
}

bool CAngleDistanceDlg::ExchangeData(bool saving)
{
    // The index follows the order of the items added in BuildControls, so the two must change
    // together. Any index but 1, also the -1 of an empty choice, is read as Traverse. The mode is
    // taken over even when a later field fails.
    if (saving)
        run_.mode = mode_->currentIndex() == 1 ? StationMode::Radiate : StationMode::Traverse;
    else
        mode_->setCurrentIndex(run_.mode == StationMode::Radiate ? 1 : 0);
    DataExchange dx(saving);
    DDX_PointNumber(dx, backsight_, run_.backsightPoint);
    DDX_PointNumber(dx, fromPoint_, run_.fromPoint);
    ExchangeBearing(dx, angle_, values_.angleDms, true);
    ExchangeLength(dx, distance_, values_.distance);
    DDX_PointNumber(dx, newPoint_, run_.newPoint);
    return !dx.Failed();
}

void CAngleDistanceDlg::OnApply()
{
    // The focus is tested first, so that the fields are not read when the button lacks it.
    if (!ApplyButtonHasFocus(apply_) || !ExchangeData(true))
        return;
    const std::optional<WorldPoint> backsight = FindPoint(run_.backsightPoint, kBacksightMissing, backsight_);
    if (!backsight)
        return;
    const std::optional<WorldPoint> from = FindPoint(run_.fromPoint, kFromPointMissing, fromPoint_);
    if (!from)
        return;
    const CalculatedPoint found =
        AngleDistancePoint({run_.backsightPoint, *backsight}, {run_.fromPoint, *from}, values_);
    if (!found.value) {
        UiServices::Current().Message(found.failure, MessageIcon::Warning);
        SelectField(backsight_);
        return;
    }
    int number = run_.newPoint;
    // The calculation gives only a position, so the null value is passed for the two remaining
    // values.
    const auto none = static_cast<float>(kNullValue);
    const std::uint16_t record = StorePoint(number, found.value->easting, found.value->northing, none, none);
    // Without a stored record run_ does not advance and the fields keep their entries, so Apply
    // can be pressed again.
    if (record == kNotFound)
        return;
    // The number is read back from the record, so that the mark and the next station follow what
    // the job holds.
    const int stored = Store().GetNumber(record);
    MarkStoredPoint(stored);
    // Must come before ExchangeData(false), which shows the advanced numbers.
    AdvanceAfterStoredPoint(run_, stored);
    ExchangeData(false);
    SelectField(angle_);
}

void CAngleDistanceDlg::OnCancel()
{
    Store().ForgetRemainingAnswer();
    CCalculationDialog::OnCancel();
}

}  // namespace qm
