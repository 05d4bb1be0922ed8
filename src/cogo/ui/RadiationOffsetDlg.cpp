/*
 * Finds the corner where two lines offset from one point meet, then shows how to reach it from
 * that point. Calculate looks up the corner point and remembers its position; Calculated takes the
 * resulting point and measures from the remembered position. The order matters, since Calculated
 * has no lookup of its own and would otherwise use an old position.
 */
#include "cogo/ui/RadiationOffsetDlg.h"

#include "cogo/RadiationOffset.h"
#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kCornerField = 1;
// The offsets and Next Point take the picks away from Corner Point.
constexpr int kNoCornerPicks = 0;
constexpr char kCornerMissing[] = "Corner point is not in the database";

// Makes a sunken label that looks like a field but cannot be edited; its text can still be
// selected with the mouse for copying.
QLabel* CalculatedText(QWidget* parent, const char* name)
{
    auto* text = Named<QLabel>(parent, name);
    text->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return text;
}

}  // namespace

CRadiationOffsetDlg::CRadiationOffsetDlg(const CalculationSetting& setting, QWidget* parent)
    : COffsetDlg(setting, "Radiation from Offset", "OK", "ok", parent)
{
    cornerEdit_ = Named<QLineEdit>(this, "cornerPoint");
    bearing1_ = MakeBearingEdit("firstBearing");
    offset1_ = Named<QLineEdit>(this, "firstOffset");
    bearing2_ = MakeBearingEdit("secondBearing");
    offset2_ = Named<QLineEdit>(this, "secondOffset");
    calculatedBearing_ = CalculatedText(this, "calculatedBearing");
    calculatedDistance_ = CalculatedText(this, "calculatedDistance");
    // Only the corner point is tied to a following bearing field. The second bearing belongs to
    // the same point and so has no point field of its own.
    WatchPointField(cornerEdit_, kCornerField, bearing1_, kPointPrompt);
    WatchField(offset1_, kNoCornerPicks, nullptr);
    WatchField(offset2_, kNoCornerPicks, nullptr);
    WatchField(NextPointEdit(), kNoCornerPicks, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Corner Point", cornerEdit_);
    AddField(*fields, "First Bearing", bearing1_);
    AddField(*fields, "First Offset", offset1_);
    AddField(*fields, "Second Bearing", bearing2_);
    AddField(*fields, "Second Offset", offset2_);
    AddField(*fields, "Next Point", NextPointEdit());
    AddField(*fields, "Calculated Bearing", calculatedBearing_);
    AddField(*fields, "Calculated Distance", calculatedDistance_);
    LayOut(*this, fields, {OkButton(), CancelButton()});
    // The two result labels are left out, since they take no input. The second bearing follows the
    // first offset directly, there being no second point to enter.
    SetWalkOrder(
        {OkButton(), CancelButton(), cornerEdit_, bearing1_, offset1_, bearing2_, offset2_, NextPointEdit()});
    Start(cornerEdit_, kCornerField);
}

// The calculated texts take no part in the exchange: they are results, written by Calculated
// alone.
void CRadiationOffsetDlg::ExchangeFields(DataExchange& dx)
{
    DDX_PointNumber(dx, cornerEdit_, corner_);
    ExchangeBearing(dx, bearing1_, line1_.bearingDms);
    ExchangeLength(dx, offset1_, line1_.offset);
    ExchangeBearing(dx, bearing2_, line2_.bearingDms);
    ExchangeLength(dx, offset2_, line2_.offset);
}

std::optional<WorldPoint> CRadiationOffsetDlg::Calculate()
{
    const std::optional<WorldPoint> corner = FindPoint(corner_, kCornerMissing, cornerEdit_);
    if (!corner)
        return std::nullopt;
    // Stored before the intersection is tried, so it is set even when the lines give no point.
    // Calculated receives just the new point and needs this as its starting end.
    cornerPosition_ = *corner;
    // Both lines start from the same corner, so a single position is passed with the two bearings
    // and offsets.
    return PointOrSay(RadiationOffsetPoint(*corner, line1_, line2_));
}

void CRadiationOffsetDlg::Calculated(const WorldPoint& point)
{
    const ModeSettings& modes = Document().m_modes;
    // The corner comes first because the bearing runs from it to the new point; swapping the two
    // would turn the bearing round by half a circle and leave the distance unchanged.
    const RadiationTexts texts =
        RadiationFromCorner(cornerPosition_, point, modes.bearingOutputUnit, modes.distanceOutputUnit);
    // QString::fromStdString expects UTF-8, while these texts are in Windows-1252. A degree sign,
    // for example, is the single byte B0 there, which is not valid UTF-8 by itself, so the text is
    // converted first.
    calculatedBearing_->setText(QString::fromStdString(Cp1252ToUtf8(texts.bearing)));
    calculatedDistance_->setText(QString::fromStdString(Cp1252ToUtf8(texts.distance)));
}

}  // namespace qm
