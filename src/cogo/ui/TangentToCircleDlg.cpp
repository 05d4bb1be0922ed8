#include "cogo/ui/TangentToCircleDlg.h"

#include "cogo/CircleTangents.h"
#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CircleFields.h"
#include "cogo/ui/ClickedSolution.h"
#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kTangentPointField = 1;
constexpr int kCentreField = 2;
constexpr char kCentreMissing[] = "Centre point used was not found in the database";
constexpr char kStartMissing[] = "Start point used was not found in the database";
constexpr int kHighestNumber = 65534;

}  // namespace

CTangentToCircleDlg::CTangentToCircleDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Tangent To Circle"));
    BuildControls();
    radiusField_->Attach(EditHost());
    SetActiveField(kTangentPointField);
    newPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    SelectField(tangentPointField_);
}

void CTangentToCircleDlg::BuildControls()
{
    tangentPointField_ = Named<QLineEdit>(this, "tangentPoint");
    centreField_ = Named<QLineEdit>(this, "centre");
    radiusField_ = Named<CDistanceEdit>(this, "radius");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CTangentToCircleDlg::OnOk);
    connect(cancel_, &QPushButton::clicked, this, &CTangentToCircleDlg::OnCancel);
    WatchPointField(tangentPointField_, kTangentPointField, centreField_, kPointPrompt);
    WatchPointField(centreField_, kCentreField, radiusField_, kPointPrompt);
    WatchField(newPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Point on Tangent Line", tangentPointField_);
    AddField(*fields, "Center Point", centreField_);
    AddField(*fields, "Radius", radiusField_);
    AddField(*fields, "New Point", newPointField_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({ok_, cancel_, tangentPointField_, centreField_, radiusField_, newPointField_});
}

bool CTangentToCircleDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, centreField_, centrePoint_);
    DDV_MinMaxInt(dx, centreField_, centrePoint_, 1, kHighestNumber);
    DDX_PointNumber(dx, tangentPointField_, tangentPoint_);
    DDV_MinMaxInt(dx, tangentPointField_, tangentPoint_, 1, kHighestNumber);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    DDV_MinMaxInt(dx, newPointField_, newPoint_, 1, kHighestNumber);
    ExchangeLength(dx, radiusField_, radius_);
    circle_fields::RequirePositiveRadius(dx, radiusField_, radius_);
    return !dx.Failed();
}

void CTangentToCircleDlg::OnOk()
{
    if (!ApplyButtonHasFocus(ok_))
        return;
    RemoveFigures();
    offered_.reset();
    if (!ExchangeData(true))
        return;
    const std::optional<WorldPoint> centre = FindPoint(centrePoint_, kCentreMissing, centreField_);
    if (!centre)
        return;
    const std::optional<WorldPoint> point = FindPoint(tangentPoint_, kStartMissing, tangentPointField_);
    if (!point)
        return;
    const CalculatedSolutions touching = TangentPointsFromPoint(*point, {*centre, radius_});
    if (!touching.value) {
        UiServices::Current().Message(touching.failure, MessageIcon::Warning);
        SelectField(tangentPointField_);
        return;
    }
    for (const WorldPoint& end : *touching.value)
        ShowFigure(calc_msg::kLine, CalcLine{point->easting, point->northing, end.easting, end.northing});
    ShowFigure(calc_msg::kCircle, CalcCircle{centre->easting, centre->northing, radius_});
    offered_ = touching.value;
    ShowPrompt(kChoosePrompt);
}

int CTangentToCircleDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const std::optional<WorldPoint> chosen = TakeClickedSolution(code, payload, offered_))
        StoreChosenAndClose(newPoint_, *chosen);
    else if (!offered_)
        CCalculationDialog::OnCoordMsg(code, payload);
    return 1;
}

}  // namespace qm
