/*
 * Turns the selected points about a pivot point given by its number. ExchangeData moves the number
 * and the angle between the fields and the members; OnOK then finds the pivot in the store, builds
 * the rotation from its coordinates and hands it to the base class to move the selection and
 * close.
 */
#include "edit/ui/RotatePointsDlg.h"

#include "common/AngleConversions.h"
#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "edit/PointTransforms.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kPivotField = 1;
constexpr int kAngleField = 2;
constexpr char kPivotMissing[] = "Point number is not in the database";

}  // namespace

CRotatePointsDlg::CRotatePointsDlg(const CalculationSetting& setting, QWidget* parent)
    : CMoveSelectionDlg(setting, EnterKey::WalksFields, parent)
{
    setWindowTitle(QStringLiteral("Rotate Selected Points"));
    pivot_ = Named<QLineEdit>(this, "pivot");
    angle_ = Named<QLineEdit>(this, "angle");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(ok_, &QPushButton::clicked, this, &CRotatePointsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CRotatePointsDlg::OnCancel);
    WatchPointField(pivot_, kPivotField, angle_, nullptr);
    WatchField(angle_, kAngleField, nullptr);

    auto* fields = new QGridLayout;
    AddField(*fields, "Rotate About Which Point", pivot_);
    AddField(*fields, "Angle of Rotation", angle_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({pivot_, angle_, ok_, cancel_});
    // The fields are filled first, so SelectField finds the pivot's text in place.
    ExchangeData(false);
    SelectField(pivot_);
}

bool CRotatePointsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_Int(dx, pivot_, pivotNumber_);
    DDX_Double(dx, angle_, angleDms_);
    return !dx.Failed();
}

void CRotatePointsDlg::OnOK()
{
    // The fields are read only when the OK button has the focus; an entry that fails to read keeps
    // the dialog open.
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    // Coordinates are fetched by store index, not by point number, hence the search.
    const std::uint16_t pivot = Store().FindByNumber(pivotNumber_);
    // An unknown number cancels the dialog after the warning, with no point moved.
    if (pivot == kNotFound) {
        UiServices::Current().Message(kPivotMissing, MessageIcon::Warning);
        OnCancel();
        return;
    }
    const WorldPoint centre{Store().GetEasting(pivot), Store().GetNorthing(pivot)};
    // The angle is typed as d.mmss: 30.1530 stands for 30 degrees 15 minutes 30 seconds, about
    // 30.2583 degrees, so it has to be converted before use.
    MoveSelectionAndClose(RotationAbout(centre, DmsToDirection(angleDms_)));
}

}  // namespace qm
