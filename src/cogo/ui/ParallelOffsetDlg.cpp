/*
 * Finds the point where two offset lines meet, from two point numbers that each carry a bearing
 * and an offset. The constructor builds the fields and starts the entry on the first point;
 * ExchangeFields moves text and values between the fields and the members. Calculate reads those
 * members and not the fields, so it needs a saving exchange before it.
 */
#include "cogo/ui/ParallelOffsetDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

// These numbers tell the two point fields apart; the one for the first point must be the same in
// WatchPointField and in Start.
constexpr int kFirstPointField = 1;
constexpr int kSecondPointField = 4;
constexpr char kFirstPointMissing[] = "First Point is not in the database";
constexpr char kSecondPointMissing[] = "Second Point is not in the database";

}  // namespace

CParallelOffsetDlg::CParallelOffsetDlg(const CalculationSetting& setting, QWidget* parent)
    : COffsetDlg(setting, "Parallel Offset", "Apply", "apply", parent)
{
    point1Edit_ = Named<QLineEdit>(this, "firstPoint");
    bearing1_ = MakeBearingEdit("firstBearing");
    offset1_ = Named<QLineEdit>(this, "firstOffset");
    point2Edit_ = Named<QLineEdit>(this, "secondPoint");
    bearing2_ = MakeBearingEdit("secondBearing");
    offset2_ = Named<QLineEdit>(this, "secondOffset");
    WatchPointField(point1Edit_, kFirstPointField, bearing1_, kPointPrompt);
    WatchPointField(point2Edit_, kSecondPointField, bearing2_, kPointPrompt);
    WatchField(NextPointEdit(), std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "First Point", point1Edit_);
    AddField(*fields, "First Bearing", bearing1_);
    AddField(*fields, "First Offset", offset1_);
    AddField(*fields, "Second Point", point2Edit_);
    AddField(*fields, "Second Bearing", bearing2_);
    AddField(*fields, "Second Offset", offset2_);
    AddField(*fields, "Next Point", NextPointEdit());
    LayOut(*this, fields, {OkButton(), CancelButton()});
    // The buttons lead the walk order, ahead of the fields, which follow in the order they were
    // added to the layout.
    SetWalkOrder({OkButton(), CancelButton(), point1Edit_, bearing1_, offset1_, point2Edit_, bearing2_,
                  offset2_, NextPointEdit()});
    Start(point1Edit_, kFirstPointField);
}

// One list of calls serves both directions, with dx deciding whether the fields or the members are
// filled.
void CParallelOffsetDlg::ExchangeFields(DataExchange& dx)
{
    DDX_PointNumber(dx, point1Edit_, point1_);
    ExchangeBearing(dx, bearing1_, line1_.bearingDms);
    ExchangeLength(dx, offset1_, line1_.offset);
    DDX_PointNumber(dx, point2Edit_, point2_);
    ExchangeBearing(dx, bearing2_, line2_.bearingDms);
    ExchangeLength(dx, offset2_, line2_.offset);
}

std::optional<WorldPoint> CParallelOffsetDlg::Calculate()
{
    const std::optional<WorldPoint> first = FindPoint(point1_, kFirstPointMissing, point1Edit_);
    if (!first)
        return std::nullopt;
    // Reached only when the first point was found, so with both numbers missing the first field is
    // the one dealt with.
    const std::optional<WorldPoint> second = FindPoint(point2_, kSecondPointMissing, point2Edit_);
    if (!second)
        return std::nullopt;
    return PointOrSay(ParallelOffsetPoint(*first, line1_, *second, line2_));
}

}  // namespace qm
