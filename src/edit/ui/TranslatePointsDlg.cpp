/*
 * Takes a bearing and a distance and moves the selected points by them. OK reads both fields
 * through ExchangeData, turns them into a translation and passes that to the base class, which
 * does the move and closes. If either field is refused, the dialog stays open with the points
 * unmoved.
 */
#include "edit/ui/TranslatePointsDlg.h"

#include "common/AngleConversions.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/ui/CalculationLayout.h"
#include "edit/PointTransforms.h"

#include <QGridLayout>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

}  // namespace

CTranslatePointsDlg::CTranslatePointsDlg(const CalculationSetting& setting, QWidget* parent)
    : CMoveSelectionDlg(setting, EnterKey::RunsOk, parent)
{
    setWindowTitle(QStringLiteral("Translate points"));
    bearing_ = Named<CBearingEdit>(this, "bearing");
    distanceEdit_ = Named<CDistanceEdit>(this, "distance");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CTranslatePointsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CTranslatePointsDlg::OnCancel);
    bearing_->Attach(EditHost());
    distanceEdit_->Attach(EditHost());

    auto* fields = new QGridLayout;
    AddField(*fields, "Bearing", bearing_);
    AddField(*fields, "Distance", distanceEdit_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({bearing_, distanceEdit_, ok_, cancel_});
    SelectField(bearing_);
}

// One routine serves both directions: saving reads the fields into the members, otherwise the
// members fill the fields.
bool CTranslatePointsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    ExchangeBearing(dx, bearing_, bearingDms_);
    ExchangeLength(dx, distanceEdit_, distance_);
    return !dx.Failed();
}

// The bearing stays in degrees-minutes-seconds form in its member and is converted only here, for
// the translation.
void CTranslatePointsDlg::OnOK()
{
    if (!ExchangeData(true))
        return;
    MoveSelectionAndClose(Translation(DmsToDirection(bearingDms_), distance_));
}

int CTranslatePointsDlg::OnCoordMsg(int, const CoordMsgPayload&)
{
    return 1;
}

}  // namespace qm
