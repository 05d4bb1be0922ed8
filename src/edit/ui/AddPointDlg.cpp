/*
 * Shows the values of a point request for editing and collects the accepted ones in the dialog's
 * own copy of the request. The constructor lays out the fields, sets the Enter order and fills the
 * fields through Exchange; OnOK runs the same Exchange the other way, so a field added there is
 * both loaded and read back. The two coordinates go through firstCoordinate_ and
 * secondCoordinate_, held in screen order, and reach the request as easting and northing only once
 * OK has passed its checks.
 */
#include "edit/ui/AddPointDlg.h"

#include "common/ui/DataExchange.h"
#include "edit/PointEditing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>

namespace qm {

namespace {

constexpr char kTitle[] = "Add";

}  // namespace

CAddPointDlg::CAddPointDlg(const AddPointRequest& request, int distanceUnit, QWidget* parent)
    : CFieldWalkingDialog(parent), request_(request), distanceUnit_(distanceUnit),
      edits_(request.coordinateOrder, this)
{
    using namespace point_fields;
    setWindowTitle(QLatin1String(kTitle));

    auto* grid = new QGridLayout;
    edits_.AddSharedRows(*grid);
    AddRow(*grid, 4, 1, "Chainage", edits_.chainage);
    AddRow(*grid, 5, 1, "Offset", edits_.offset);
    for (QLineEdit* number : {edits_.number, edits_.road})
        number->setAlignment(Qt::AlignRight);

    QHBoxLayout* buttons = MakeOkCancelRow();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter walks the fields in this order: the left column, then the right one.
    SetWalkOrder({edits_.number, edits_.first, edits_.second, edits_.height, edits_.designHeight, edits_.code,
                  edits_.description, edits_.layer, edits_.road, edits_.chainage, edits_.offset, OkButton(),
                  CancelButton()});

    // The coordinate order decides whether easting or northing stands in the first field, so the
    // pair is converted before the first load. OnOK does the reverse with FromScreenOrder.
    const ScreenCoordinates shown =
        ToScreenOrder(request_.coordinateOrder, request_.values.easting, request_.values.northing);
    firstCoordinate_ = shown.first;
    secondCoordinate_ = shown.second;
    DataExchange dx(false);
    Exchange(dx);
}

// The direction is fixed when dx is made: false fills the fields, true reads them. Apart from the
// coordinates, values are read straight into request_, so after a refused OK it may already hold
// edited values.
void CAddPointDlg::Exchange(DataExchange& dx)
{
    PointValues& values = request_.values;
    DDX_PointNumber(dx, edits_.number, request_.number);
    DDX_PointDistance(dx, edits_.first, firstCoordinate_, distanceUnit_);
    DDX_PointDistance(dx, edits_.second, secondCoordinate_, distanceUnit_);
    DDX_PointDistance(dx, edits_.height, values.height, distanceUnit_);
    DDX_PointDistance(dx, edits_.designHeight, values.designHeight, distanceUnit_);
    DDX_Text(dx, edits_.code, values.code);
    DDX_Text(dx, edits_.description, values.description);
    DDX_Text(dx, edits_.layer, values.layer);
    DDX_Int(dx, edits_.road, values.road);
    // Tests the value that the line above has just read, so the two must stay in this order.
    DDV_MinMaxInt(dx, edits_.road, values.road, 0, point_fields::kHighestRoadNumber);
    DDX_PointDistance(dx, edits_.chainage, values.chainage, distanceUnit_);
    DDX_PointDistance(dx, edits_.offset, values.offset, distanceUnit_);
}

// Null means that no field was asked for; setVisible then falls back to the point number.
QLineEdit* CAddPointDlg::FocusFieldEdit() const
{
    switch (request_.focusField) {
    case AddPointFocusField::Layer: return edits_.layer;
    case AddPointFocusField::Height: return edits_.height;
    case AddPointFocusField::Code: return edits_.code;
    case AddPointFocusField::Description: return edits_.description;
    case AddPointFocusField::RoadNumber: return edits_.road;
    case AddPointFocusField::Chainage: return edits_.chainage;
    case AddPointFocusField::Offset: return edits_.offset;
    case AddPointFocusField::DesignHeight: return edits_.designHeight;
    case AddPointFocusField::Default: break;
    }
    return nullptr;
}

void CAddPointDlg::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || focusPlaced_)
        return;
    // Set at the first showing, so a later hide and show does not move the focus again.
    focusPlaced_ = true;
    QLineEdit* field = FocusFieldEdit();
    if (field == edits_.layer) {
        edits_.layer->setFocus(Qt::OtherFocusReason);
        // With nothing selected, typing adds to the layer name instead of replacing it.
        edits_.layer->deselect();
        return;
    }
    if (field == nullptr)
        field = edits_.number;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void CAddPointDlg::OnOK()
{
    DataExchange dx(true);
    Exchange(dx);
    if (dx.Failed())
        return;
    const ScreenCoordinates shown{firstCoordinate_, secondCoordinate_};
    double easting = 0.0;
    double northing = 0.0;
    // The result goes into locals first, so a pair refused by the check below never reaches
    // request_.
    FromScreenOrder(request_.coordinateOrder, shown, easting, northing);
    if (point_fields::RefuseMissingCoordinate(dx, request_.coordinateOrder, easting, northing, edits_.first,
                                              edits_.second))
        return;
    request_.values.easting = easting;
    request_.values.northing = northing;
    accept();
}

}  // namespace qm
