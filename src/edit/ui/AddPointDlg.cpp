#include "edit/ui/AddPointDlg.h"

#include "common/NullValue.h"
#include "common/ValueExchange.h"
#include "common/ui/DataExchange.h"
#include "edit/PointEditing.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/Cp1252.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <climits>
#include <optional>
#include <string>

namespace qm {

namespace {

constexpr char kTitle[] = "Add";
constexpr char kEnterLengthMessage[] = "Please enter a length or NULL.";
constexpr int kDistanceDecimals = 3;
constexpr int kLayerNameLength = sizeof(CLayerRecord::name) - 1;

}  // namespace

void DDX_PointDistance(DataExchange& dx, QLineEdit* edit, double& metres, int distanceUnit)
{
    if (!dx.IsSaving() || !dx.Active()) {
        DDX_Distance(dx, edit, metres, distanceUnit, kDistanceDecimals);
        return;
    }
    const std::string text = Utf8ToCp1252(edit->text().toStdString());
    const std::optional<double> typed = ReadDistanceField(text, distanceUnit);
    if (!typed.has_value()) {
        metres = kNullValue;
        return;
    }
    // The distance reading takes the leading number of any text; a text that is not a length is
    // refused rather than read as 0.
    const bool feetAndInches = text.find('\'') != std::string::npos;
    if (!IsNullValue(*typed) && !feetAndInches && !ReadDoubleField(text).has_value()) {
        dx.Fail(edit, kEnterLengthMessage);
        return;
    }
    metres = *typed;
}

namespace point_fields {

QLineEdit* Edit(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    return edit;
}

QLabel* Label(const char* text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(QLatin1String(text), parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

QPushButton* Button(const char* text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(QLatin1String(text), parent);
    button->setObjectName(QLatin1String(name));
    button->setAutoDefault(false);
    return button;
}

void AddRow(QGridLayout& grid, int row, int column, QLabel* label, QLineEdit* edit)
{
    // A narrow empty grid column parts the two columns of fields.
    constexpr int kColumnGap = 16;
    grid.setColumnMinimumWidth(2, kColumnGap);
    label->setBuddy(edit);
    grid.addWidget(label, row, column * 3);
    grid.addWidget(edit, row, column * 3 + 1);
}

void AddRow(QGridLayout& grid, int row, int column, const char* label, QLineEdit* edit)
{
    AddRow(grid, row, column, new QLabel(QLatin1String(label), grid.parentWidget()), edit);
}

void LimitTexts(QLineEdit* code, QLineEdit* description, QLineEdit* layer)
{
    code->setMaxLength(kCodeLength);
    description->setMaxLength(kDescriptionLength);
    layer->setMaxLength(kLayerNameLength);
}

void SetWalkOrder(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* control : order) {
        if (previous != nullptr)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

bool RefuseMissingCoordinate(DataExchange& dx, int coordinateOrder, double easting, double northing,
                             QLineEdit* first, QLineEdit* second)
{
    const MissingCoordinate missing = FindMissingCoordinate(easting, northing);
    if (missing == MissingCoordinate::None)
        return false;
    const bool firstMissing = (missing == MissingCoordinate::Easting) == EastingFirst(coordinateOrder);
    dx.Fail(firstMissing ? first : second, MissingCoordinateMessage(missing));
    return true;
}

}  // namespace point_fields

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
    DDX_Int(dx, number_, request_.number);
    DDV_MinMaxInt(dx, number_, request_.number, 1, INT_MAX);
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
