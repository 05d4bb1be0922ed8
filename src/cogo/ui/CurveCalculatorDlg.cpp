/*
 * Works out a circular curve between two straights that meet at an IP, shows it in the plan and
 * stores its key points. The angle and radius are the governing values: ComputeElements derives
 * the other sizes from them, and an edited arc, chord, tangent or mid-ordinate is first turned
 * back into a radius. Leaving a field starts this, as the event filter calls Recompute, which
 * reads the fields, adjusts the dependent value and writes everything back. Apply goes through
 * Show, so what is stored is the curve just drawn.
 */
#include "cogo/ui/CurveCalculatorDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CircleFields.h"
#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include <array>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kIpField = 1;
constexpr char kIpMissing[] = "IP point used was not found in the database";
constexpr char kAngleMessage[] = "Please enter a number.";
constexpr int kAngleDecimals = 4;

}  // namespace

CCurveCalculatorDlg::CCurveCalculatorDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Curve Calculator"));
    BuildControls();
    bearingInField_->Attach(EditHost());
    bearingOutField_->Attach(EditHost());
    SetActiveField(kIpField);
    nextPoint_ = NumberAfterHighest(Store());
    // The elements have to be worked out before ExchangeData fills the fields with them.
    ComputeElements();
    ExchangeData(false);
    SelectField(ipField_);
}

void CCurveCalculatorDlg::BuildControls()
{
    ipField_ = Named<QLineEdit>(this, "ipPoint");
    bearingInField_ = Named<CBearingEdit>(this, "bearingIn");
    bearingOutField_ = Named<CBearingEdit>(this, "bearingOut");
    angleField_ = Named<QLineEdit>(this, "angle");
    radiusField_ = Named<QLineEdit>(this, "radius");
    arcField_ = Named<QLineEdit>(this, "arc");
    chordField_ = Named<QLineEdit>(this, "chord");
    tangentField_ = Named<QLineEdit>(this, "tangent");
    midOrdinateField_ = Named<QLineEdit>(this, "midOrdinate");
    nextPointField_ = Named<QLineEdit>(this, "nextPoint");
    addToStrings_ = Named<QCheckBox>(this, "addToStrings");
    addToStrings_->setText(QStringLiteral("Add to Strings"));
    sectorText_ = circle_fields::SunkenText(Named<QLabel>(this, "sector"));
    segmentText_ = circle_fields::SunkenText(Named<QLabel>(this, "segment"));
    show_ = Button(this, "Show", "show");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(show_, &QPushButton::clicked, this, [this] { Show(); });
    connect(apply_, &QPushButton::clicked, this, &CCurveCalculatorDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CCurveCalculatorDlg::OnCancel);
    WatchPointField(ipField_, kIpField, bearingInField_, kPointPrompt);
    WatchField(nextPointField_, kNoPointField, kNewPointPrompt);
    // These are the fields whose change alters the curve; the IP and Next Point do not, so they
    // are not filtered for recomputing. The casts give the list a single element type.
    for (QLineEdit* field :
         {static_cast<QLineEdit*>(bearingInField_), static_cast<QLineEdit*>(bearingOutField_), angleField_,
          radiusField_, arcField_, chordField_, tangentField_, midOrdinateField_})
        field->installEventFilter(this);

    auto* fields = new QGridLayout;
    AddField(*fields, "IP Point", ipField_);
    AddField(*fields, "Bearing In", bearingInField_);
    AddField(*fields, "Bearing Out", bearingOutField_);
    AddField(*fields, "Angle", angleField_);
    AddField(*fields, "Radius", radiusField_);
    AddField(*fields, "Arc", arcField_);
    AddField(*fields, "Chord", chordField_);
    AddField(*fields, "Tangent", tangentField_);
    AddField(*fields, "Mid Ord", midOrdinateField_);
    AddField(*fields, "Sector", sectorText_);
    AddField(*fields, "Segment", segmentText_);
    AddField(*fields, "Next Point", nextPointField_);
    fields->addWidget(addToStrings_, fields->rowCount(), 1);
    LayOut(*this, fields, {show_, apply_, cancel_});
    SetWalkOrder({ipField_, bearingInField_, bearingOutField_, angleField_, radiusField_, arcField_,
                  chordField_, tangentField_, midOrdinateField_, nextPointField_, addToStrings_, show_,
                  apply_, cancel_});
}

bool CCurveCalculatorDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, ipField_, ipPoint_);
    ExchangeBearing(dx, bearingInField_, bearingIn_);
    ExchangeBearing(dx, bearingOutField_, bearingOut_);
    ExchangeAngle(dx);
    ExchangeWorkedOut(dx, radiusField_, radius_);
    ExchangeWorkedOut(dx, arcField_, elements_.arc);
    ExchangeWorkedOut(dx, chordField_, elements_.chord);
    ExchangeWorkedOut(dx, tangentField_, elements_.tangent);
    ExchangeWorkedOut(dx, midOrdinateField_, elements_.midOrdinate);
    DDX_PointNumber(dx, nextPointField_, nextPoint_);
    // The areas are results with no input field, so they are refreshed just when writing to the
    // dialog.
    if (!saving) {
        const int unit = Document().m_modes.distanceOutputUnit;
        sectorText_->setText(QString::fromStdString(CurveAreaText(elements_.sectorArea, unit)));
        segmentText_->setText(QString::fromStdString(CurveAreaText(elements_.segmentArea, unit)));
    }
    return !dx.Failed();
}

// An angle is required, so an empty text or NULL in any letter case is refused before the nullable
// exchange sees it.
void CCurveCalculatorDlg::ExchangeAngle(DataExchange& dx)
{
    if (dx.IsSaving() && dx.Active()) {
        const QString text = angleField_->text().trimmed();
        if (text.isEmpty() || text.compare(QStringLiteral("NULL"), Qt::CaseInsensitive) == 0) {
            dx.Fail(angleField_, kAngleMessage);
            return;
        }
        // The field shows 4 decimals, so reading back an untouched text would round the member:
        // 12.345678 would become 12.3457. The typed text counts only when the user changed it.
        if (!angleField_->isModified())
            return;
    }
    DDX_NullableDouble(dx, angleField_, angle_, kAngleDecimals);
}

// Keeps the full precision of a worked-out length. The text is still exchanged into a copy, so a
// bad one can fail the pass, but the member takes the copy just when the user edited the field.
// Otherwise each pass would round the value to what is displayed.
void CCurveCalculatorDlg::ExchangeWorkedOut(DataExchange& dx, QLineEdit* field, double& metres)
{
    double value = metres;
    ExchangeLength(dx, field, value);
    if (!dx.IsSaving() || field->isModified())
        metres = value;
}

bool CCurveCalculatorDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && watched != nullptr && watched->parent() == this) {
        if (watched == bearingInField_ || watched == bearingOutField_) {
            // Queued, so that the bearing edit finishes checking and completing its text first.
            QPointer<QObject> field = watched;
            // The guarded pointer becomes null if the field is destroyed before the queued call
            // runs, and Qt drops the call if the dialog itself is gone.
            QMetaObject::invokeMethod(
                this,
                [this, field] {
                    if (field)
                        Recompute(field);
                },
                Qt::QueuedConnection);
        } else {
            Recompute(watched);
        }
    }
    return CCalculationDialog::eventFilter(watched, event);
}

// The field that was left decides which value gives way; the others are held. A radius needs no
// branch, since ExchangeData has already stored it and ComputeElements starts from it.
void CCurveCalculatorDlg::Recompute(QObject* field)
{
    // A hidden dialog is left alone. If a field cannot be read, nothing is written back, so the
    // typed text stays for correction.
    if (!isVisible() || !ExchangeData(true))
        return;
    // Taken before the branches may change the angle; the branches that use it leave the angle as
    // it is, so it stays valid for them.
    const double deflection = CurveDeflection(angle_);
    // The angle is held and the bearing out turns along with the bearing in, but not until there
    // is a radius.
    if (field == bearingInField_) {
        if (radius_ > 0.0)
            bearingOut_ = BearingOutFromAngle(bearingIn_, angle_);
    } else if (field == bearingOutField_) {
        // Here the angle gives way, where an edited angle moves the bearing out instead; the
        // bearing in stays put in both cases.
        angle_ = AngleBetweenStraights(bearingIn_, bearingOut_);
    } else if (field == angleField_) {
        bearingOut_ = BearingOutFromAngle(bearingIn_, angle_);
    } else if (field == arcField_) {
        // The arc is inverted for the radius with the deflection held: at 90 degrees an arc of
        // 157.08 belongs to a radius of 100. The next three branches do the same for their own
        // element.
        radius_ = RadiusFromElement(CurveElement::Arc, elements_.arc, deflection, radius_);
    } else if (field == chordField_) {
        radius_ = RadiusFromElement(CurveElement::Chord, elements_.chord, deflection, radius_);
    } else if (field == tangentField_) {
        radius_ = RadiusFromElement(CurveElement::Tangent, elements_.tangent, deflection, radius_);
    } else if (field == midOrdinateField_) {
        radius_ = RadiusFromElement(CurveElement::MidOrdinate, elements_.midOrdinate, deflection, radius_);
    }
    // A new bearing in turns the whole curve without changing its angle or radius, so the elements
    // still hold.
    if (field != bearingInField_)
        ComputeElements();
    ExchangeData(false);
}

// Replaces the whole set, so any change to the angle or radius must be followed by this call
// before the fields are written.
void CCurveCalculatorDlg::ComputeElements()
{
    elements_ = CurveFromRadius(radius_, CurveDeflection(angle_));
}

// Old figures go first, so a failed check leaves none of an earlier curve in the plan. The result
// is none when a field, the radius or the IP is refused.
std::optional<CurveAtIp> CCurveCalculatorDlg::Show()
{
    RemoveFigures();
    if (!ExchangeData(true))
        return std::nullopt;
    // The radius is checked here and not in ExchangeData, because Recompute uses that too and must
    // accept a radius of 0 while the curve is still being filled in.
    DataExchange radiusCheck(true);
    circle_fields::RequirePositiveRadius(radiusCheck, radiusField_, radius_);
    if (radiusCheck.Failed())
        return std::nullopt;
    const std::optional<WorldPoint> ip = FindPoint(ipPoint_, kIpMissing, ipField_);
    if (!ip)
        return std::nullopt;
    // The bearing in points towards the IP, so its ray is drawn backwards: 90 degrees becomes 270.
    // The half turn is added in decimal degrees, because minutes and seconds do not add up as
    // decimals.
    const double backBearing = DegreesToDms(DmsToDegrees(bearingIn_) + 180.0);
    ShowFigure(calc_msg::kRay, CalcRay{ipPoint_, ip->easting, ip->northing, backBearing});
    ShowFigure(calc_msg::kRay, CalcRay{ipPoint_, ip->easting, ip->northing, bearingOut_});
    const CurveAtIp curve =
        CurveAtIntersectionPoint(*ip, bearingIn_, bearingOut_, angle_, radius_, elements_.tangent);
    ShowFigure(calc_msg::kArc,
               CalcArc{curve.tangentPoint1.easting, curve.tangentPoint1.northing, curve.centre.easting,
                       curve.centre.northing, curve.tangentPoint2.easting, curve.tangentPoint2.northing,
                       curve.rightHand ? 1 : 0});
    return curve;
}

void CCurveCalculatorDlg::OnApply()
{
    if (!ApplyButtonHasFocus(apply_))
        return;
    const std::optional<CurveAtIp> curve = Show();
    if (!curve)
        return;
    const auto none = static_cast<float>(kNullValue);
    // The order is first tangent point, centre, second tangent point, in both arrays;
    // CurvePointPairs is given the numbers in that order.
    std::array<int, 3> numbers{};
    const WorldPoint* keyPoints[3] = {&curve->tangentPoint1, &curve->centre, &curve->tangentPoint2};
    int number = nextPoint_;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::uint16_t record =
            StorePoint(number, keyPoints[i]->easting, keyPoints[i]->northing, none, none);
        // The number moves on even past a point that was not stored: starting at 101 with the
        // centre skipped, the tangent points get 101 and 103 and the next number is 104. If a
        // record comes back with another number, counting goes on from that one.
        numbers[i] = record == kNotFound ? kSkippedPointEntry : Store().GetNumber(record);
        if (record != kNotFound)
            number = numbers[i];
        ++number;
    }
    nextPoint_ = number;
    const auto pairs = CurvePointPairs(numbers[0], numbers[1], numbers[2], curve->rightHand);
    // The span just views the local pairs, so it is valid no longer than this function runs.
    SendCalcMsg(calc_msg::kArcPointsStored, std::span<const ArcPointPair>(pairs));
    if (addToStrings_->isChecked()) {
        // The strings through the IP take the arc in its place; the plan is drawn again whole.
        RemoveFigures();
        Document().ReplaceIpWithArc(ipPoint_, pairs);
        Document().UpdateAllViews(kHintJobData);
    }
    // Shows the advanced next number, so that a further Apply reads it back and goes on from
    // there.
    ExchangeData(false);
}

int CCurveCalculatorDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        // Each pick needs the IP Point field to have had the focus again.
        if (PutPickIntoActiveField(*number))
            SetActiveField(kNoPointField);
    }
    return 1;
}

void CCurveCalculatorDlg::OnCancel()
{
    // Forgotten on closing, so that an answer given once about duplicate numbers does not carry
    // over to later work.
    Store().ForgetRemainingAnswer();
    CCalculationDialog::OnCancel();
}

}  // namespace qm
