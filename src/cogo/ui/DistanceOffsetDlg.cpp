/*
 * Builds the fields for two origins, two bearings, a distance and an offset, and turns them into
 * one point. The base class supplies the buttons, the next point field and the handling around the
 * two overrides. ExchangeFields moves the values between fields and members, and Calculate works
 * from those members, so they must have been read first.
 */
#include "cogo/ui/DistanceOffsetDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/ui/CalculationLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

// These ids tie a point field to the active field that receives picks, so the two must differ.
constexpr int kOffsetOriginField = 1;
constexpr int kDistanceOriginField = 3;
constexpr char kDistanceOriginMissing[] = "Distance Origin point is not in the database";
constexpr char kOffsetOriginMissing[] = "Offset origin is not in the database";

}  // namespace

CDistanceOffsetDlg::CDistanceOffsetDlg(const CalculationSetting& setting, QWidget* parent)
    : COffsetDlg(setting, "Distance and Offset", "OK", "ok", parent)
{
    offsetOriginEdit_ = Named<QLineEdit>(this, "offsetOrigin");
    offsetBearing_ = MakeBearingEdit("offsetBearing");
    distanceOriginEdit_ = Named<QLineEdit>(this, "distanceOrigin");
    distanceBearing_ = MakeBearingEdit("distanceBearing");
    distance_ = Named<CDistanceEdit>(this, "distance");
    distance_->Attach(EditHost());
    offset_ = Named<QLineEdit>(this, "offset");
    // The third argument is the field that comes after the origin, here the bearing that belongs
    // to it.
    WatchPointField(offsetOriginEdit_, kOffsetOriginField, offsetBearing_, kPointPrompt);
    WatchPointField(distanceOriginEdit_, kDistanceOriginField, distanceBearing_, kPointPrompt);
    WatchField(NextPointEdit(), std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Origin of Offset", offsetOriginEdit_);
    AddField(*fields, "Bearing of Offset", offsetBearing_);
    AddField(*fields, "Origin of Distance ", distanceOriginEdit_);
    AddField(*fields, "Bearing of Distance", distanceBearing_);
    AddField(*fields, "Distance", distance_);
    AddField(*fields, "Offset", offset_);
    AddField(*fields, "Next Point", NextPointEdit());
    LayOut(*this, fields, {OkButton(), CancelButton()});
    // The walk follows the fields from top to bottom but reaches Cancel before OK, unlike the
    // button row.
    SetWalkOrder({offsetOriginEdit_, offsetBearing_, distanceOriginEdit_, distanceBearing_, distance_,
                  offset_, NextPointEdit(), CancelButton(), OkButton()});
    Start(offsetOriginEdit_, kOffsetOriginField);
}

void CDistanceOffsetDlg::ExchangeFields(DataExchange& dx)
{
    DDX_PointNumber(dx, offsetOriginEdit_, offsetOrigin_);
    ExchangeBearing(dx, offsetBearing_, values_.offsetBearingDms);
    DDX_PointNumber(dx, distanceOriginEdit_, distanceOrigin_);
    ExchangeBearing(dx, distanceBearing_, values_.distanceBearingDms);
    ExchangeLength(dx, distance_, values_.distance);
    ExchangeLength(dx, offset_, values_.offset);
}

std::optional<WorldPoint> CDistanceOffsetDlg::Calculate()
{
    // The distance origin is looked up first, so when both points are missing its message is the
    // one shown.
    const std::optional<WorldPoint> distanceOrigin =
        FindPoint(distanceOrigin_, kDistanceOriginMissing, distanceOriginEdit_);
    if (!distanceOrigin)
        return std::nullopt;
    const std::optional<WorldPoint> offsetOrigin =
        FindPoint(offsetOrigin_, kOffsetOriginMissing, offsetOriginEdit_);
    if (!offsetOrigin)
        return std::nullopt;
    // The offset origin goes first although it was looked up second; both are WorldPoint, so the
    // compiler would not notice a swap. Example: an offset line due north from 0,0 and a distance
    // of 50 due north from easting 10, northing 0 reach 10,50, which drops to 0,50; an offset of 2
    // gives 2,50.
    return PointOrSay(DistanceOffsetPoint(*offsetOrigin, *distanceOrigin, values_));
}

}  // namespace qm
