/*
 * Takes the ground coordinates and the tolerance from the user and ends with a result that tells
 * the caller which button was used. The constructor fills the fields from the members. Next and
 * Finish both go through Store, which reads the fields into locals and copies these to the members
 * only when the checks have passed. After a refusal or Cancel the getters therefore still give the
 * values from before.
 */
#include "cogo/ui/DigitizerControlPointsDlg.h"

#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "document/ui/CalculationLayout.h"
#include "document/ui/EnterWalk.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kPrecision = 3;
constexpr const char* kGroundNeeded = "Please enter the easting and northing of the control point.";

}  // namespace

CDigitizerControlPointsDlg::CDigitizerControlPointsDlg(double tolerance, int controlPointsHeld,
                                                       int distanceUnit, QWidget* parent)
    : QDialog(parent), tolerance_(tolerance), distanceUnit_(distanceUnit)
{
    setWindowTitle(QStringLiteral("Digitiser Control Points"));
    eastingField_ = Named<QLineEdit>(this, "easting");
    northingField_ = Named<QLineEdit>(this, "northing");
    toleranceField_ = Named<QLineEdit>(this, "tolerance");
    QPushButton* next = Button(this, "Next", "next");
    QPushButton* finish = Button(this, "Finish", "finish");
    QPushButton* cancel = Button(this, "Cancel", "cancel");
    // The count is read once, when the dialog is built: with 0 held Finish stays disabled, with 1
    // or more it can be clicked.
    finish->setEnabled(controlPointsHeld > 0);
    connect(next, &QPushButton::clicked, this, [this] { Store(kNext); });
    connect(finish, &QPushButton::clicked, this, [this] { Store(kFinish); });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    auto* fields = new QGridLayout;
    AddField(*fields, "Easting", eastingField_);
    AddField(*fields, "Northing", northingField_);
    AddField(*fields, "Tolerance", toleranceField_);
    LayOut(*this, fields, {next, finish, cancel});

    DataExchange load(false);
    DDX_NullableDouble(load, eastingField_, easting_, kPrecision);
    DDX_NullableDouble(load, northingField_, northing_, kPrecision);
    DDX_Distance(load, toleranceField_, tolerance_, distanceUnit_, kPrecision);
    eastingField_->setFocus();
    eastingField_->selectAll();
}

void CDigitizerControlPointsDlg::Store(int result)
{
    double easting = easting_;
    double northing = northing_;
    double tolerance = tolerance_;
    DataExchange dx(true);
    DDX_NullableDouble(dx, eastingField_, easting, kPrecision);
    DDX_NullableDouble(dx, northingField_, northing, kPrecision);
    DDX_Distance(dx, toleranceField_, tolerance, distanceUnit_, kPrecision);
    if (dx.Failed())
        return;
    // A control point without ground coordinates would ruin the fit.
    if (IsNullValue(easting) || IsNullValue(northing)) {
        // The first exchange did not fail, so the refusal needs one of its own. When both values
        // are null the easting is the one refused.
        DataExchange refusal(true);
        refusal.Fail(IsNullValue(easting) ? eastingField_ : northingField_, kGroundNeeded);
        return;
    }
    easting_ = easting;
    northing_ = northing;
    tolerance_ = tolerance;
    // The result is 213 or 733, never QDialog::Accepted, so a caller has to compare with kNext and
    // kFinish.
    done(result);
}

void CDigitizerControlPointsDlg::keyPressEvent(QKeyEvent* event)
{
    // Keys the walk does not take must reach QDialog, or Escape would no longer close the dialog.
    if (!WalkOnEnter(*this, *event))
        QDialog::keyPressEvent(event);
}

}  // namespace qm
