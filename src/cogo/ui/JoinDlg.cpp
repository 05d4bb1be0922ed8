/*
 * Calculates a join from two or three point fields and shows, draws and records the result. Input
 * arrives by typing, as point numbers from OnCoordMsg, or as clicks through TakeClick; AfterPick
 * then either moves the focus on or calls Calculate. The chosen mode decides how many fields
 * count, what they mean and which results are visible. Each field keeps its text together with a
 * picked flag, and changing the text clears the flag, so the text must be set before a position is
 * recorded.
 */
#include "cogo/ui/JoinDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/AuditTrail.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStore.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr char kPointMissing[] = "pt %d not found in database";

// Text and CoreText are the two crossings between Qt's strings and the Cp1252 strings of the
// calculation and the audit trail.
QString Text(const std::string& cp1252)
{
    return QString::fromStdString(Cp1252ToUtf8(cp1252));
}

std::string CoreText(const QLineEdit* edit)
{
    return Utf8ToCp1252(edit->text().toStdString());
}

QLineEdit* ResultField(QWidget* parent, const char* name)
{
    auto* field = Named<QLineEdit>(parent, name);
    field->setReadOnly(true);
    // Keeps both Tab and mouse clicks from moving the focus into a result.
    field->setFocusPolicy(Qt::NoFocus);
    return field;
}

}  // namespace

CJoinDlg::CJoinDlg(const CalculationSetting& setting, QWidget* parent) : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Join"));
    BuildControls();
    // Set before OnModeChosen, which selects the active field. That call is explicit because
    // setChecked() does not emit clicked.
    SetActiveField(kPoint1);
    modes_[0]->setChecked(true);
    OnModeChosen();
}

void CJoinDlg::BuildControls()
{
    const char* texts[3] = {"Line", "Arc", "Angle"};
    const char* names[3] = {"line", "arc", "angle"};
    auto* modeBox = new QGroupBox(this);
    auto* modeRow = new QHBoxLayout(modeBox);
    auto* group = new QButtonGroup(modeBox);
    // The order Line, Arc, Angle is fixed by ChosenMode, which tests modes_ by index.
    for (std::size_t k = 0; k < modes_.size(); ++k) {
        modes_[k] = Named<QRadioButton>(modeBox, names[k]);
        modes_[k]->setText(QString::fromLatin1(texts[k]));
        group->addButton(modes_[k]);
        modeRow->addWidget(modes_[k]);
        // clicked comes once for a choice, whereas toggled would also come from the button that
        // loses its check.
        connect(modes_[k], &QRadioButton::clicked, this, &CJoinDlg::OnModeChosen);
    }
    const char* pointNames[3] = {"point1", "secondPoint", "thirdPoint"};
    const int codes[3] = {kPoint1, kSecondPoint, kThirdPoint};
    for (std::size_t k = 0; k < points_.size(); ++k) {
        PointField& field = points_[k];
        field.edit = Named<QLineEdit>(this, pointNames[k]);
        WatchField(field.edit, codes[k], kPointPrompt);
        // A typed text replaces a clicked position.
        connect(field.edit, &QLineEdit::textChanged, this, [&field] { field.picked = false; });
    }
    bearResult_ = ResultField(this, "bear");
    distResult_ = ResultField(this, "dist");
    gradeResult_ = ResultField(this, "grade");
    calculate_ = DefaultButton(this, "Calculate", "calculate");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(calculate_, &QPushButton::clicked, this, &CJoinDlg::Calculate);
    connect(cancel_, &QPushButton::clicked, this, &CJoinDlg::OnCancel);

    auto* fields = new QGridLayout;
    fields->addWidget(modeBox, 0, 0, 1, 2);
    AddField(*fields, "Point 1", points_[0].edit);
    secondLabel_ = AddField(*fields, "Point 2", points_[1].edit);
    thirdLabel_ = AddField(*fields, "Point 3", points_[2].edit);
    bearLabel_ = AddField(*fields, "Bear", bearResult_);
    distLabel_ = AddField(*fields, "Dist", distResult_);
    gradeLabel_ = AddField(*fields, "Grade", gradeResult_);
    LayOut(*this, fields, {calculate_, cancel_});
    SetWalkOrder({points_[0].edit, points_[1].edit, points_[2].edit, calculate_, cancel_});
}

JoinMode CJoinDlg::ChosenMode() const
{
    if (modes_[1]->isChecked())
        return JoinMode::Arc;
    if (modes_[2]->isChecked())
        return JoinMode::Angle;
    // Line is also the answer when no button is checked.
    return JoinMode::Line;
}

int CJoinDlg::LastField() const
{
    // Line uses two point fields, Arc and Angle three.
    return ChosenMode() == JoinMode::Line ? kSecondPoint : kThirdPoint;
}

CJoinDlg::PointField* CJoinDlg::FieldOf(int code)
{
    switch (code) {
    case kPoint1: return &points_[0];
    case kSecondPoint: return &points_[1];
    case kThirdPoint: return &points_[2];
    default: return nullptr;
    }
}

void CJoinDlg::OnModeChosen()
{
    const JoinMode mode = ChosenMode();
    // The third field means something different in each mode, so its old entry is dropped; the
    // first two keep theirs.
    points_[2].edit->clear();
    // In Arc mode the second field holds the centre and the third the end of the arc, which is why
    // the third is then captioned Point 2.
    secondLabel_->setText(mode == JoinMode::Arc ? QStringLiteral("Centre") : QStringLiteral("Point 2"));
    thirdLabel_->setText(mode == JoinMode::Arc ? QStringLiteral("Point 2") : QStringLiteral("Point 3"));
    const bool third = mode != JoinMode::Line;
    points_[2].edit->setVisible(third);
    thirdLabel_->setVisible(third);
    const bool angle = mode == JoinMode::Angle;
    // Angle mode reuses the bearing and distance fields for its two angles and hides the grade.
    // Arc mode hides the bearing.
    bearLabel_->setText(angle ? QStringLiteral("Angle 1") : QStringLiteral("Bear"));
    distLabel_->setText(angle ? QStringLiteral("Angle 2") : QStringLiteral("Dist"));
    gradeLabel_->setVisible(!angle);
    gradeResult_->setVisible(!angle);
    bearLabel_->setVisible(mode != JoinMode::Arc);
    bearResult_->setVisible(mode != JoinMode::Arc);
    bearResult_->clear();
    distResult_->clear();
    gradeResult_->clear();
    int back = ActiveField();
    // The third field has just been hidden in Line mode, so the focus returns to Point 1.
    if (back == kThirdPoint && !third)
        back = kPoint1;
    if (PointField* field = FieldOf(back))
        SelectField(field->edit);
}

bool CJoinDlg::SetPickedPosition(int field, double easting, double northing)
{
    // The centre must carry a sign that gives the turning direction, and a clicked position has
    // none.
    if (field == kSecondPoint && ChosenMode() == JoinMode::Arc) {
        UiServices::Current().Message(kNoSpaceCentre, MessageIcon::Warning);
        return false;
    }
    PointField* point = FieldOf(field);
    if (point == nullptr)
        return false;
    // Has to come after the edit's text is set, as a text change would reset the flag.
    point->picked = true;
    point->position = {easting, northing};
    return true;
}

void CJoinDlg::AfterPick(int field)
{
    // In Line mode a pick into the second field calculates at once. In Arc and Angle mode that
    // pick moves on to the third field, and the pick there calculates.
    if (field == LastField()) {
        Calculate();
        return;
    }
    if (field == kPoint1)
        SelectField(points_[1].edit);
    else if (field == kSecondPoint && ChosenMode() != JoinMode::Line)
        SelectField(points_[2].edit);
}

void CJoinDlg::TakeClick(const JoinClick& click)
{
    const int active = ActiveField();
    PointField* field = FieldOf(active);
    // A point number wins over a segment, and a segment over the bare position. A number or a
    // position needs an active point field; a segment fills the fields from the first one on,
    // whichever is active.
    if (click.pointNumber) {
        if (field == nullptr)
            return;
        field->edit->setText(QString::number(*click.pointNumber));
        AfterPick(active);
        return;
    }
    if (click.segment) {
        const JoinClick::Segment& segment = *click.segment;
        points_[0].edit->setText(QString::number(segment.startPoint));
        if (segment.arcCentrePoint != 0) {
            // Builds the signed form that Calculate expects for a centre: centre point 12 with a
            // positive direction becomes "+12", and with a negative one "-12".
            const char* sense = segment.arcDirection > 0 ? "+" : "-";
            points_[1].edit->setText(QString::fromLatin1(sense) + QString::number(segment.arcCentrePoint));
            points_[2].edit->setText(QString::number(segment.endPoint));
            AfterPick(kThirdPoint);
        } else {
            points_[1].edit->setText(QString::number(segment.endPoint));
            // Calculates in Line mode; in the other modes it moves on to the third field.
            AfterPick(kSecondPoint);
        }
        return;
    }
    if (field == nullptr)
        return;
    // The text shows easting first, to three decimals, for example "1234.568, 500.000". The
    // calculation uses the unrounded position recorded next, not this text.
    field->edit->setText(Text(FormatC("%.3f, %.3f", click.position.easting, click.position.northing)));
    if (!SetPickedPosition(active, click.position.easting, click.position.northing)) {
        // The position was refused, so the text just written is taken out again.
        field->edit->clear();
        return;
    }
    AfterPick(active);
}

std::optional<JoinPoint> CJoinDlg::ResolvePoint(const PointField& field)
{
    // Tested before the text is parsed, because a picked field holds a coordinate pair and not a
    // point number.
    if (field.picked)
        return JoinPoint{field.position, 1e15, 1e15, true};
    const int number = JoinPointNumber(CoreText(field.edit));
    CPointStore& store = Store();
    const std::uint16_t record = store.FindByNumber(number);
    if (record == kNotFound) {
        UiServices::Current().Message(FormatC(kPointMissing, number), MessageIcon::Warning);
        return std::nullopt;
    }
    return JoinPoint{{store.GetEasting(record), store.GetNorthing(record)},
                     store.GetHeight(record),
                     store.GetDesignHeight(record),
                     false};
}

void CJoinDlg::ShowResult(const JoinResult& result)
{
    bearResult_->setText(Text(result.bear));
    distResult_->setText(Text(result.dist));
    gradeResult_->setText(Text(result.grade));
}

void CJoinDlg::Calculate()
{
    // Removed before the checks, so a refused calculation leaves no lines from the previous one in
    // the plan.
    RemoveFigures();
    const JoinMode mode = ChosenMode();
    const JoinTexts texts{CoreText(points_[0].edit), CoreText(points_[1].edit), CoreText(points_[2].edit)};
    // Worked out in each mode but required only in Arc mode; the check below is what allows
    // *clockwise to be read in the switch.
    const std::optional<bool> clockwise = JoinCentreClockwise(texts.second);
    if (mode == JoinMode::Arc && !clockwise) {
        UiServices::Current().Message(kCentreNeedsDirection, MessageIcon::Warning);
        return;
    }
    std::array<std::optional<JoinPoint>, 3> at;
    // In Line mode at[2] stays empty, and the Line case does not read it. The loop stops at the
    // first point that cannot be resolved, before any result or figure changes.
    const std::size_t used = mode == JoinMode::Line ? 2 : 3;
    for (std::size_t k = 0; k < used; ++k) {
        at[k] = ResolvePoint(points_[k]);
        if (!at[k])
            return;
    }
    const JoinUnits units{Document().m_modes.distanceOutputUnit, Document().m_modes.bearingOutputUnit};
    JoinResult result;
    const auto line = [](const JoinPoint& from, const JoinPoint& to) {
        return CalcLine{from.position.easting, from.position.northing, to.position.easting,
                        to.position.northing};
    };
    switch (mode) {
    case JoinMode::Line:
        result = JoinLine(*at[0], *at[1], units);
        ShowFigure(calc_msg::kLine, line(*at[0], *at[1]));
        break;
    // Arc is the one mode that draws no figure.
    case JoinMode::Arc: result = JoinArc(*at[0], *at[1], *at[2], *clockwise, units); break;
    case JoinMode::Angle:
        result = JoinAngle(*at[0], *at[1], *at[2]);
        ShowFigure(calc_msg::kLine, line(*at[0], *at[1]));
        ShowFigure(calc_msg::kLine, line(*at[1], *at[2]));
        break;
    }
    ShowResult(result);
    // The job may have no audit trail. The entry records the field texts as they stand, and the
    // empty line separates it from the next.
    if (CAuditTrail* trail = Document().GetAuditTrail()) {
        trail->AddLine(JoinAuditLine(mode, texts, result));
        trail->AddLine({});
    }
    // Leaves the dialog ready for the next join; the early returns above do not move the focus.
    SelectField(points_[0].edit);
}

int CJoinDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // Only point numbers are used here; other messages are ignored, and the result is 1 either
    // way. The number takes the same path as a click near a point.
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        JoinClick click;
        click.pointNumber = *number;
        TakeClick(click);
    }
    return 1;
}

void CJoinDlg::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    const PointField* last = FieldOf(LastField());
    // Enter in the mode's last point field calculates directly: Point 2 in Line mode, the third
    // field otherwise. Elsewhere the base class gets the key.
    if (enter && last != nullptr && focusWidget() == last->edit) {
        Calculate();
        return;
    }
    CCalculationDialog::keyPressEvent(event);
}

}  // namespace qm
