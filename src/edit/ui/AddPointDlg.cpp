#include "edit/ui/AddPointDlg.h"

#include "common/ui/DataExchange.h"
#include "edit/PointEditing.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    : QDialog(parent), request_(request), distanceUnit_(distanceUnit)
{
    using namespace point_fields;
    setWindowTitle(QLatin1String(kTitle));

    number_ = Edit("number", this);
    firstLabel_ = Label(FirstCoordinateLabel(request_.coordinateOrder), "firstLabel", this);
    first_ = Edit("firstCoordinate", this);
    secondLabel_ = Label(SecondCoordinateLabel(request_.coordinateOrder), "secondLabel", this);
    second_ = Edit("secondCoordinate", this);
    height_ = Edit("height", this);
    designHeight_ = Edit("designHeight", this);
    code_ = Edit("code", this);
    description_ = Edit("description", this);
    layer_ = Edit("layer", this);
    road_ = Edit("road", this);
    chainage_ = Edit("chainage", this);
    offset_ = Edit("offset", this);
    LimitTexts(code_, description_, layer_);

    auto* fields = new QGridLayout;
    AddRow(*fields, 0, 0, "Point Number", number_);
    AddRow(*fields, 1, 0, firstLabel_, first_);
    AddRow(*fields, 2, 0, secondLabel_, second_);
    AddRow(*fields, 3, 0, "Height", height_);
    AddRow(*fields, 4, 0, "Design Height", designHeight_);
    AddRow(*fields, 0, 1, "Code", code_);
    AddRow(*fields, 1, 1, "Description", description_);
    AddRow(*fields, 2, 1, "Layer", layer_);
    AddRow(*fields, 3, 1, "Road Number", road_);
    AddRow(*fields, 4, 1, "Chainage", chainage_);
    AddRow(*fields, 5, 1, "Offset", offset_);
    for (QLineEdit* numeric : {number_, first_, second_, height_, designHeight_, road_, chainage_, offset_})
        numeric->setAlignment(Qt::AlignRight);

    // Enter is the dialog's own (see OnOK): no button is pressed by it unless focused.
    ok_ = Button("OK", "ok", this);
    cancel_ = Button("Cancel", "cancel", this);
    connect(ok_, &QPushButton::clicked, this, &CAddPointDlg::Accept);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Enter walks the fields in this order: the left column, then the right one.
    SetWalkOrder({number_, first_, second_, height_, designHeight_, code_, description_, layer_, road_,
                  chainage_, offset_, ok_, cancel_});

    const ScreenCoordinates shown =
        ToScreenOrder(request_.coordinateOrder, request_.values.easting, request_.values.northing);
    firstCoordinate_ = shown.first;
    secondCoordinate_ = shown.second;
    DataExchange dx(false);
    Exchange(dx);
}

void CAddPointDlg::Exchange(DataExchange& dx)
{
    PointValues& values = request_.values;
    DDX_PointNumber(dx, number_, request_.number);
    DDX_PointDistance(dx, first_, firstCoordinate_, distanceUnit_);
    DDX_PointDistance(dx, second_, secondCoordinate_, distanceUnit_);
    DDX_PointDistance(dx, height_, values.height, distanceUnit_);
    DDX_PointDistance(dx, designHeight_, values.designHeight, distanceUnit_);
    DDX_Text(dx, code_, values.code);
    DDX_Text(dx, description_, values.description);
    DDX_Text(dx, layer_, values.layer);
    DDX_Int(dx, road_, values.road);
    DDV_MinMaxInt(dx, road_, values.road, 0, point_fields::kHighestRoadNumber);
    DDX_PointDistance(dx, chainage_, values.chainage, distanceUnit_);
    DDX_PointDistance(dx, offset_, values.offset, distanceUnit_);
}

QLineEdit* CAddPointDlg::FocusFieldEdit() const
{
    switch (request_.focusField) {
    case AddPointFocusField::Layer: return layer_;
    case AddPointFocusField::Height: return height_;
    case AddPointFocusField::Code: return code_;
    case AddPointFocusField::Description: return description_;
    case AddPointFocusField::RoadNumber: return road_;
    case AddPointFocusField::Chainage: return chainage_;
    case AddPointFocusField::Offset: return offset_;
    case AddPointFocusField::DesignHeight: return designHeight_;
    case AddPointFocusField::Default: break;
    }
    return nullptr;
}

void CAddPointDlg::setVisible(bool visible)
{
    QDialog::setVisible(visible);
    if (!visible || focusPlaced_)
        return;
    focusPlaced_ = true;
    QLineEdit* field = FocusFieldEdit();
    if (field == layer_) {
        layer_->setFocus(Qt::OtherFocusReason);
        layer_->deselect();
        return;
    }
    if (field == nullptr)
        field = number_;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void CAddPointDlg::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        OnOK();
        return;
    }
    QDialog::keyPressEvent(event);
}

void CAddPointDlg::OnOK()
{
    QWidget* focused = focusWidget();
    if (focused == ok_ || request_.singlePrompt) {
        Accept();
        return;
    }
    // Enter on another button presses it, as a focused button is pressed by Enter.
    if (auto* button = qobject_cast<QPushButton*>(focused)) {
        button->click();
        return;
    }
    focusNextChild();
    // The next field's text is selected, so typing replaces it.
    if (auto* edit = qobject_cast<QLineEdit*>(focusWidget()))
        edit->selectAll();
}

void CAddPointDlg::Accept()
{
    DataExchange dx(true);
    Exchange(dx);
    if (dx.Failed())
        return;
    const ScreenCoordinates shown{firstCoordinate_, secondCoordinate_};
    double easting = 0.0;
    double northing = 0.0;
    FromScreenOrder(request_.coordinateOrder, shown, easting, northing);
    if (point_fields::RefuseMissingCoordinate(dx, request_.coordinateOrder, easting, northing, first_,
                                              second_))
        return;
    request_.values.easting = easting;
    request_.values.northing = northing;
    accept();
}

}  // namespace qm
