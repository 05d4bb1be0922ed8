/*
 * Fits a circular curve with a spiral at either end between two straights that meet at a known
 * point, draws it and can store its points. ShowCurve does the whole job for both buttons: read
 * the fields, look up the IP, compute, store if asked, then draw. The input checks come before the
 * first point is stored, so refused input stores nothing. Apply afterwards clears the drawing and
 * refreshes the views, while Show leaves the figures up.
 */
#include "cogo/ui/SpiralCurveDlg.h"

#include "cogo/Directions.h"
#include "cogo/SpiralPositions.h"
#include "cogo/TransitionCurve.h"
#include "cogo/ui/CalculationPrompts.h"
#include "common/AngleConversions.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

#include <optional>
#include <span>
#include <vector>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kIpField = 1;
constexpr char kIpMissing[] = "IP point is not in the database";
constexpr char kInsufficientLength[] = "Insufficient lengthEither reduce spirals or increase radius";
constexpr char kNegativeLength[] = "The radius and the spiral lengths cannot be negative";
constexpr int kMostPointsPerSpiral = 99;

}  // namespace

CSpiralCurveDlg::CSpiralCurveDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Fit a curve plus spiral"));
    BuildControls();
    for (CPickEntryEdit* edit : std::initializer_list<CPickEntryEdit*>{
             bearingInField_, bearingOutField_, radiusField_, spiralInField_, spiralOutField_})
        edit->Attach(EditHost());
    SetActiveField(kIpField);
    newPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    SelectField(ipField_);
}

void CSpiralCurveDlg::BuildControls()
{
    ipField_ = Named<QLineEdit>(this, "ipPoint");
    bearingInField_ = Named<CBearingEdit>(this, "bearingIn");
    bearingOutField_ = Named<CBearingEdit>(this, "bearingOut");
    radiusField_ = Named<CDistanceEdit>(this, "radius");
    spiralInField_ = Named<CDistanceEdit>(this, "spiralIn");
    spiralOutField_ = Named<CDistanceEdit>(this, "spiralOut");
    pointsField_ = Named<QLineEdit>(this, "points");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    cancel_ = Button(this, "Cancel", "cancel");
    show_ = Button(this, "Show", "show");
    apply_ = DefaultButton(this, "Apply", "apply");
    connect(cancel_, &QPushButton::clicked, this, &CSpiralCurveDlg::OnCancel);
    connect(show_, &QPushButton::clicked, this, [this] { ShowCurve(false); });
    connect(apply_, &QPushButton::clicked, this, &CSpiralCurveDlg::OnApply);
    connect(pointsField_, &QLineEdit::editingFinished, this, &CSpiralCurveDlg::OnPointsLeft);
    WatchPointField(ipField_, kIpField, bearingInField_, kPointPrompt);
    WatchField(bearingInField_, kNoPointField, nullptr);
    WatchField(newPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "IP", ipField_);
    AddField(*fields, "Bearing In", bearingInField_);
    AddField(*fields, "Bearing Out", bearingOutField_);
    AddField(*fields, "Radius", radiusField_);
    AddField(*fields, "Spiral In", spiralInField_);
    AddField(*fields, "Spiral Out", spiralOutField_);
    AddField(*fields, "# points", pointsField_);
    AddField(*fields, "New Point", newPointField_);
    LayOut(*this, fields, {cancel_, show_, apply_});
    SetWalkOrder({ipField_, bearingInField_, bearingOutField_, radiusField_, spiralInField_, spiralOutField_,
                  pointsField_, newPointField_, cancel_, show_, apply_});
}

bool CSpiralCurveDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, ipField_, ipPoint_);
    ExchangeBearing(dx, bearingInField_, bearingIn_);
    ExchangeBearing(dx, bearingOutField_, bearingOut_);
    ExchangeLength(dx, radiusField_, radius_);
    ExchangeLength(dx, spiralInField_, spiralIn_);
    ExchangeLength(dx, spiralOutField_, spiralOut_);
    DDX_Int(dx, pointsField_, pointsPerSpiral_);
    // The lower bound matters too: a negative count would skip the exit loop in ShowCurve and then
    // move newPoint_ backwards.
    DDV_MinMaxInt(dx, pointsField_, pointsPerSpiral_, 0, kMostPointsPerSpiral);
    DDX_Int(dx, newPointField_, newPoint_);
    return !dx.Failed();
}

bool CSpiralCurveDlg::ShowCurve(bool storing)
{
    // Old figures go before anything is checked, so after a refusal no curve from earlier input
    // stays on screen.
    RemoveFigures();
    if (!ExchangeData(true))
        return false;
    const std::optional<WorldPoint> ip = FindPoint(ipPoint_, kIpMissing, ipField_);
    if (!ip)
        return false;
    // Zero is let through to the computation. Negatives are stopped here with their own message,
    // so an empty result below can be reported as too little length.
    if (radius_ < 0.0 || spiralIn_ < 0.0 || spiralOut_ < 0.0) {
        UiServices::Current().Message(kNegativeLength, MessageIcon::Warning);
        return false;
    }
    const std::optional<TransitionCurve> curve = ComputeTransitionCurve(
        *ip, DmsToDirection(bearingIn_), DmsToDirection(bearingOut_), radius_, spiralIn_, spiralOut_);
    if (!curve) {
        UiServices::Current().Message(kInsufficientLength, MessageIcon::Warning);
        return false;
    }
    const SpiralPositions spirals = PositionsAlongSpirals(*curve, pointsPerSpiral_);

    std::vector<int> stored;
    if (storing) {
        // A number joins the list for the closing message only once its point has been stored.
        const auto store = [&](const WorldPoint& at, const char* code, int& number) {
            PointValues values;
            values.easting = at.easting;
            values.northing = at.northing;
            values.code = code;
            values.chainage = 0.0;
            values.offset = 0.0;
            if (StorePoint(number, values) == kNotFound)
                return false;
            stored.push_back(number);
            return true;
        };
        const auto storeNext = [&](const WorldPoint& at, const char* code) {
            if (!store(at, code, newPoint_))
                return false;
            ++newPoint_;
            return true;
        };
        const int n = pointsPerSpiral_;
        // Once a point is refused, complete turns false and each later step is skipped, so storing
        // stops there and nothing is drawn. The points run from TS through SC, the centre and CS
        // to ST; the centre and the positions inside the spirals get a blank code.
        bool complete = true;
        for (std::size_t i = 0; complete && i < spirals.entry.size(); ++i)
            complete = storeNext(spirals.entry[i], i == 0 ? "TS" : i + 1 == spirals.entry.size() ? "SC" : "");
        complete = complete && storeNext(curve->centre, "") && storeNext(curve->cs, "CS");
        // The exit positions are numbered backwards, so that the numbers rise from CS towards ST.
        // With newPoint_ at 50 and n = 3, exit[1] gets 52, exit[2] gets 51 and exit[3] gets 50;
        // exit[0] is not used here.
        for (int k = 1; complete && k <= n; ++k) {
            int number = newPoint_ + n - k;
            complete = store(spirals.exit[static_cast<std::size_t>(k)], "", number);
        }
        if (complete) {
            // The loop worked out its numbers without moving newPoint_, so all n are passed over
            // here, from 50 to 53 in the example, before ST takes the next.
            newPoint_ += n;
            complete = storeNext(curve->st, "ST");
        }
        if (!complete)
            return false;
    }

    // The incoming bearing points towards the IP, so half a turn is added to draw the ray back
    // along that straight: 30 degrees becomes 210. The sum is done in degrees and turned back into
    // the DMS form the figure takes.
    ShowFigure(calc_msg::kRay,
               CalcRay{ipPoint_, ip->easting, ip->northing, DegreesToDms(DmsToDegrees(bearingIn_) + 180.0)});
    ShowFigure(calc_msg::kRay, CalcRay{ipPoint_, ip->easting, ip->northing, bearingOut_});
    // Comparing i + 1 with the size, instead of i with the size less one, keeps an empty list from
    // wrapping the unsigned count. Five positions give four lines.
    for (const std::vector<WorldPoint>* spiral : {&spirals.entry, &spirals.exit})
        for (std::size_t i = 0; i + 1 < spiral->size(); ++i)
            ShowFigure(calc_msg::kLine, CalcLine{(*spiral)[i].easting, (*spiral)[i].northing,
                                                 (*spiral)[i + 1].easting, (*spiral)[i + 1].northing});
    ShowFigure(calc_msg::kArc,
               CalcArc{curve->sc.easting, curve->sc.northing, curve->centre.easting, curve->centre.northing,
                       curve->cs.easting, curve->cs.northing, curve->rightHand ? 1 : 0});
    if (storing) {
        // Reached only when every point was stored. The numbers stand in storing order, so the
        // exit spiral's come highest first: 52, 51, 50 in the example above.
        stored.push_back(kPointListEnd);
        SendCalcMsg(calc_msg::kPointsStored, std::span<const int>(stored));
    }
    return true;
}

void CSpiralCurveDlg::OnApply()
{
    // In Qt a dialog's default button can also be triggered by Enter from another field; the focus
    // test keeps that from storing points.
    if (!ApplyButtonHasFocus(apply_))
        return;
    ShowCurve(true);
    RemoveFigures();
    // Done even when ShowCurve returns false, because some points may have been stored before one
    // was refused.
    Document().UpdateAllViews(kHintJobData);
}

// Redraws only when figures are already up. ShowCurve reads all the fields again, so edits made
// elsewhere since the last drawing show up too.
void CSpiralCurveDlg::OnPointsLeft()
{
    if (FiguresShown())
        ShowCurve(false);
}

}  // namespace qm
