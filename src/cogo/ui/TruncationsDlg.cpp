#include "cogo/ui/TruncationsDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr char kIntersectionMissing[] = "point %3d not in database";

}  // namespace

CTruncationsDlg::CTruncationsDlg(const CalculationSetting& setting, QWidget* parent)
    : CPointStepsDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Truncations"));
    BuildControls();
    for (CPickEntryEdit* edit : std::initializer_list<CPickEntryEdit*>{incomingField_, outgoingField_,
                                                                       splayLengthField_, setbackField_})
        edit->Attach(EditHost());
    newPoint_ = NumberAfterHighest(Store());
    bySplayLength_->setChecked(true);
    ExchangeData(false);
    OnMethodClicked();
    intersectionField_->setFocus(Qt::OtherFocusReason);
}

void CTruncationsDlg::BuildControls()
{
    intersectionField_ = Named<QLineEdit>(this, "intersection");
    incomingField_ = Named<CBearingEdit>(this, "incoming");
    outgoingField_ = Named<CBearingEdit>(this, "outgoing");
    splaysField_ = Named<QLineEdit>(this, "splays");
    bySplayLength_ = Named<QRadioButton>(this, "bySplayLength");
    bySplayLength_->setText(QStringLiteral("Splay Length"));
    bySetback_ = Named<QRadioButton>(this, "bySetback");
    bySetback_->setText(QStringLiteral("Setback Dist"));
    splayLengthField_ = Named<CDistanceEdit>(this, "splayLength");
    setbackField_ = Named<CDistanceEdit>(this, "setback");
    newPointField_ = Named<QLineEdit>(this, "newPoint");
    cancel_ = Button(this, "Cancel", "cancel");
    ok_ = DefaultButton(this, "OK", "ok");
    connect(bySplayLength_, &QRadioButton::clicked, this, &CTruncationsDlg::OnMethodClicked);
    connect(bySetback_, &QRadioButton::clicked, this, &CTruncationsDlg::OnMethodClicked);
    connect(cancel_, &QPushButton::clicked, this, &CTruncationsDlg::OnCancel);
    connect(ok_, &QPushButton::clicked, this, &CTruncationsDlg::OnOk);
    WatchField(intersectionField_, std::nullopt, kPointPrompt);
    WatchField(newPointField_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Intersection Point", intersectionField_);
    AddField(*fields, "Incoming Bearing", incomingField_);
    AddField(*fields, "Outgoing Bearing", outgoingField_);
    AddField(*fields, "Number of Splays", splaysField_);
    int row = fields->rowCount();
    fields->addWidget(bySplayLength_, row, 0);
    fields->addWidget(splayLengthField_, row, 1);
    row = fields->rowCount();
    fields->addWidget(bySetback_, row, 0);
    fields->addWidget(setbackField_, row, 1);
    AddField(*fields, "New Point", newPointField_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({intersectionField_, incomingField_, outgoingField_, splaysField_, bySplayLength_,
                  splayLengthField_, bySetback_, setbackField_, newPointField_, ok_, cancel_});
}

SplayMethod CTruncationsDlg::Method() const
{
    return bySetback_->isChecked() ? SplayMethod::SetbackDistance : SplayMethod::SplayLength;
}

bool CTruncationsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, intersectionField_, intersection_);
    ExchangeBearing(dx, incomingField_, input_.incomingDms);
    ExchangeBearing(dx, outgoingField_, input_.outgoingDms);
    DDX_Int(dx, splaysField_, input_.splays);
    // Only the length of the chosen method is read; both are shown.
    const bool byLength = Method() == SplayMethod::SplayLength;
    if (!saving || byLength)
        ExchangeLength(dx, splayLengthField_, input_.splayLength);
    if (!saving || !byLength)
        ExchangeLength(dx, setbackField_, input_.setback);
    DDX_PointNumber(dx, newPointField_, newPoint_);
    input_.method = Method();
    return !dx.Failed();
}

void CTruncationsDlg::OnMethodClicked()
{
    const bool byLength = Method() == SplayMethod::SplayLength;
    splayLengthField_->setEnabled(byLength);
    setbackField_->setEnabled(!byLength);
}

void CTruncationsDlg::OnOk()
{
    if (!ExchangeData(true))
        return;
    const std::optional<TruncationPlan> plan = PlanTruncation(input_);
    if (!plan)
        return;
    input_.setback = plan->setback;
    ExchangeData(false);
    int next = newPoint_;
    for (const PointStep& step :
         TruncationHeading(input_, *plan, intersection_, Document().m_modes.bearingOutputUnit))
        AuditLine(step.text);
    const std::optional<WorldPoint> corner =
        FindPoint(intersection_, kIntersectionMissing, intersectionField_);
    if (!corner)
        return;
    const TruncationPoints points = TruncationCorner(*plan, *corner);
    const bool stored = CarryOut(points.steps, next);
    newPoint_ = next;
    ExchangeData(false);
    // Without a centre the tangent points stay and the dialog stays open.
    if (stored && !points.complete)
        return;
    AuditLine("");
    OnCancel();
}

int CTruncationsDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        intersectionField_->setText(QString::number(*number));
        SelectField(incomingField_);
    }
    return 1;
}

}  // namespace qm
