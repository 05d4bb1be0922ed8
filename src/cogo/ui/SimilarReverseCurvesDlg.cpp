/*
 * Finds the tangent lines common to two circles and stores the touching points of the one chosen
 * on screen. OnShow reads the fields, looks up the centres and computes; it leaves the result in
 * tangents_, with solution_ telling which line is drawn. OnOther and OnOk work from that state, so
 * an empty tangents_ means there is nothing to switch or store. After storing, the state is
 * cleared and the next new point number goes back into its field, ready for another pair.
 */
#include "cogo/ui/SimilarReverseCurvesDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CircleFields.h"
#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

// These numbers identify the active field; OnCoordMsg compares the two centre numbers with
// ActiveField to decide whether a pick is wanted.
constexpr int kFirstCentreField = 1;
constexpr int kFirstRadiusField = 2;
constexpr int kSecondCentreField = 3;
constexpr int kSecondRadiusField = 4;
constexpr char kFirstMissing[] = "First Centre point used was not found in the database";
constexpr char kSecondMissing[] = "Second Centre point used was not found in the database";

CalcCircle CircleRecord(const Circle& circle)
{
    // Filled by position, so easting must stay ahead of northing; a swap would draw the circle in
    // the wrong place.
    return {circle.centre.easting, circle.centre.northing, circle.radius};
}

CalcLine LineRecord(const TangentLine& line)
{
    return {line.first.easting, line.first.northing, line.second.easting, line.second.northing};
}

}  // namespace

CSimilarReverseCurvesDlg::CSimilarReverseCurvesDlg(const CalculationSetting& setting, bool similar,
                                                   QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Similar / Reverse Curves"));
    // Must come before the lines below, which use the field pointers; these are null until the
    // controls are built.
    BuildControls();
    firstRadiusField_->Attach(EditHost());
    secondRadiusField_->Attach(EditHost());
    (similar ? similar_ : reverse_)->setChecked(true);
    SetActiveField(kFirstCentreField);
    newPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    SelectField(firstCentreField_);
}

void CSimilarReverseCurvesDlg::BuildControls()
{
    firstCentreField_ = Named<QLineEdit>(this, "firstCentre");
    firstRadiusField_ = Named<CDistanceEdit>(this, "firstRadius");
    secondCentreField_ = Named<QLineEdit>(this, "secondCentre");
    secondRadiusField_ = Named<CDistanceEdit>(this, "secondRadius");
    similar_ = Named<QRadioButton>(this, "similar");
    similar_->setText(QStringLiteral("Similar"));
    reverse_ = Named<QRadioButton>(this, "reverse");
    reverse_->setText(QStringLiteral("Reverse"));
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    show_ = Button(this, "Show", "show");
    other_ = Button(this, "Other", "other");
    connect(ok_, &QPushButton::clicked, this, &CSimilarReverseCurvesDlg::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &CSimilarReverseCurvesDlg::OnCancel);
    connect(show_, &QPushButton::clicked, this, &CSimilarReverseCurvesDlg::OnShow);
    connect(other_, &QPushButton::clicked, this, &CSimilarReverseCurvesDlg::OnOther);
    WatchPointField(firstCentreField_, kFirstCentreField, firstRadiusField_, kPointPrompt);
    WatchField(firstRadiusField_, kFirstRadiusField, nullptr);
    WatchPointField(secondCentreField_, kSecondCentreField, secondRadiusField_, kPointPrompt);
    WatchField(secondRadiusField_, kSecondRadiusField, nullptr);
    WatchField(newPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "First center point", firstCentreField_);
    AddField(*fields, "First radius", firstRadiusField_);
    AddField(*fields, "Second center point", secondCentreField_);
    AddField(*fields, "Second radius", secondRadiusField_);
    auto* kind = new QGroupBox(this);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->addWidget(similar_);
    kindRow->addWidget(reverse_);
    // One button of an exclusive group stays checked, so OnShow need only ask similar_: when it is
    // off, reverse is meant.
    auto* group = new QButtonGroup(kind);
    group->addButton(similar_);
    group->addButton(reverse_);
    fields->addWidget(kind, fields->rowCount(), 0, 1, 2);
    AddField(*fields, "New Point", newPointField_);
    LayOut(*this, fields, {show_, other_, ok_, cancel_});
    SetWalkOrder({ok_, cancel_, firstCentreField_, firstRadiusField_, secondCentreField_, secondRadiusField_,
                  similar_, reverse_, newPointField_, show_, other_});
}

// With saving true the fields are read into the members, with false the members are written to the
// fields. Each radius is exchanged before it is checked, so the check sees the new value.
bool CSimilarReverseCurvesDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, firstCentreField_, firstCentre_);
    ExchangeLength(dx, firstRadiusField_, firstRadius_);
    circle_fields::RequirePositiveRadius(dx, firstRadiusField_, firstRadius_);
    DDX_PointNumber(dx, secondCentreField_, secondCentre_);
    ExchangeLength(dx, secondRadiusField_, secondRadius_);
    circle_fields::RequirePositiveRadius(dx, secondRadiusField_, secondRadius_);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    return !dx.Failed();
}

void CSimilarReverseCurvesDlg::OnShow()
{
    // The old drawing and tangents go first, so any early return below leaves nothing on screen
    // and nothing for OnOk to store.
    RemoveFigures();
    tangents_.reset();
    if (!ExchangeData(true))
        return;
    const std::optional<WorldPoint> first = FindPoint(firstCentre_, kFirstMissing, firstCentreField_);
    if (!first)
        return;
    const std::optional<WorldPoint> second = FindPoint(secondCentre_, kSecondMissing, secondCentreField_);
    if (!second)
        return;
    const Circle circle1{*first, firstRadius_};
    const Circle circle2{*second, secondRadius_};
    const CalculatedTangents found = similar_->isChecked() ? SimilarCurveTangents(circle1, circle2)
                                                           : ReverseCurveTangents(circle1, circle2);
    if (!found.value) {
        UiServices::Current().Message(found.failure, MessageIcon::Warning);
        return;
    }
    tangents_ = found.value;
    // Each new computation starts from the first line, whatever Other had chosen before.
    solution_ = 0;
    ShowSolution();
    ExchangeData(false);
}

// Needs a computed tangents_, which both callers make sure of, and the old figures removed
// beforehand, since it only adds to the drawing.
void CSimilarReverseCurvesDlg::ShowSolution()
{
    ShowFigure(calc_msg::kCircle, CircleRecord(tangents_->circle1));
    ShowFigure(calc_msg::kCircle, CircleRecord(tangents_->circle2));
    ShowFigure(calc_msg::kLine, LineRecord(tangents_->lines[solution_]));
}

void CSimilarReverseCurvesDlg::OnOther()
{
    if (!tangents_)
        return;
    RemoveFigures();
    solution_ = 1 - solution_;
    ShowSolution();
}

// Storing takes two rounds: the first OK draws, the second stores. Clearing tangents_ at the end
// makes a further OK calculate afresh rather than store the same points again.
void CSimilarReverseCurvesDlg::OnOk()
{
    // Nothing shown: nothing was computed to store, so OK shows the solution first.
    if (!tangents_) {
        OnShow();
        return;
    }
    const TangentLine line = tangents_->lines[solution_];
    const auto none = static_cast<float>(kNullValue);
    std::vector<int> stored;
    for (const WorldPoint& point : {line.first, line.second}) {
        int number = newPoint_;
        const std::uint16_t record = StorePoint(number, point.easting, point.northing, none, none);
        if (record == kNotFound)
            break;
        // The number is read back from the stored record rather than assumed, and the next one
        // follows it: if the points go in as 101 and 102, the field ends at 103.
        stored.push_back(Store().GetNumber(record));
        newPoint_ = stored.back() + 1;
    }
    stored.push_back(kPointListEnd);
    SendCalcMsg(calc_msg::kPointsStored, std::span<const int>(stored));
    RemoveFigures();
    tangents_.reset();
    ExchangeData(false);
}

// The key is caught before the base dialog sees it, so Enter in a line edit runs OnOk; with the
// focus on a button it goes to the base class.
void CSimilarReverseCurvesDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && qobject_cast<QLineEdit*>(focusWidget()) != nullptr) {
        OnOk();
        return;
    }
    CCalculationDialog::keyPressEvent(event);
}

int CSimilarReverseCurvesDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // A pick is used only when the payload holds an int, the code says it is a point number and a
    // centre field is active. With a radius or the new point field active it changes nothing here,
    // and the return value is 1 either way.
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber &&
        (ActiveField() == kFirstCentreField || ActiveField() == kSecondCentreField))
        PutPickIntoActiveField(*number);
    return 1;
}

}  // namespace qm
