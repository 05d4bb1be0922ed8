#include "cogo/ui/ThreePointArcDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/CircleFields.h"
#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr const char* kMissing[3] = {"First point used was not found in the database",
                                     "Second point used was not found in the database",
                                     "Third point used was not found in the database"};
constexpr char kStoreCentre[] = "Put center point into the database";

}  // namespace

CThreePointArcDlg::CThreePointArcDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("3 Pt Arc"));
    BuildControls();
    newPoint_ = NumberAfterHighest(Store());
    ExchangeData(false);
    SelectField(pointFields_[0]);
}

void CThreePointArcDlg::BuildControls()
{
    const char* names[3] = {"point1", "point2", "point3"};
    for (int i = 0; i < 3; ++i)
        pointFields_[i] = Named<QLineEdit>(this, names[i]);
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    radiusText_ = circle_fields::SunkenText(Named<QLabel>(this, "radiusText"));
    radiusButton_ = Button(this, "Radius", "radius");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(radiusButton_, &QPushButton::clicked, this, &CThreePointArcDlg::OnRadius);
    connect(apply_, &QPushButton::clicked, this, &CThreePointArcDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CThreePointArcDlg::OnCancel);
    for (int i = 0; i < 3; ++i)
        WatchPointField(pointFields_[i], i + 1, pointFields_[(i + 1) % 3], kPointPrompt);
    WatchField(newPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Point 1", pointFields_[0]);
    AddField(*fields, "Point 2", pointFields_[1]);
    AddField(*fields, "Point 3", pointFields_[2]);
    AddField(*fields, "New Point", newPointField_);
    const int row = fields->rowCount();
    fields->addWidget(radiusButton_, row, 0);
    fields->addWidget(radiusText_, row, 1);
    LayOut(*this, fields, {apply_, cancel_});
    SetWalkOrder(
        {apply_, cancel_, pointFields_[0], pointFields_[1], pointFields_[2], newPointField_, radiusButton_});
}

bool CThreePointArcDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    for (int i = 0; i < 3; ++i)
        DDX_PointNumber(dx, pointFields_[i], points_[i]);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    if (!saving)
        radiusText_->setText(QString::fromStdString(
            circle_fields::LengthText(radius_, Document().m_modes.distanceOutputUnit)));
    return !dx.Failed();
}

std::optional<Circle> CThreePointArcDlg::ComputeCircle()
{
    if (!ExchangeData(true))
        return std::nullopt;
    WorldPoint positions[3];
    for (int i = 0; i < 3; ++i) {
        const std::optional<WorldPoint> found = FindPoint(points_[i], kMissing[i], pointFields_[i]);
        if (!found)
            return std::nullopt;
        positions[i] = *found;
    }
    const CalculatedCircle circle = CircleThroughThreePoints(positions[0], positions[1], positions[2]);
    if (!circle.value) {
        UiServices::Current().Message(circle.failure, MessageIcon::Warning);
        SelectField(pointFields_[0]);
        return std::nullopt;
    }
    return circle.value;
}

void CThreePointArcDlg::OnRadius()
{
    if (const std::optional<Circle> circle = ComputeCircle()) {
        radius_ = circle->radius;
        ExchangeData(false);
    }
}

void CThreePointArcDlg::OnApply()
{
    if (!ApplyButtonHasFocus(apply_))
        return;
    const std::optional<Circle> circle = ComputeCircle();
    if (!circle)
        return;
    radius_ = circle->radius;
    ShowFigure(calc_msg::kCircle,
               CalcCircle{circle->centre.easting, circle->centre.northing, circle->radius});
    if (UiServices::Current().Ask(kStoreCentre, AskButtons::YesNo) == Answer::Yes) {
        int number = newPoint_;
        const auto none = static_cast<float>(kNullValue);
        const std::uint16_t record =
            StorePoint(number, circle->centre.easting, circle->centre.northing, none, none);
        if (record != kNotFound) {
            number = Store().GetNumber(record);
            MarkStoredPoint(number);
        }
        newPoint_ = number + 1;
    }
    RemoveFigures();
    ExchangeData(false);
}

}  // namespace qm
