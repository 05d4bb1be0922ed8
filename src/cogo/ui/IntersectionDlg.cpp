/*
 * Runs the shared part of a dialog that makes a new point from two points and a value for each.
 * Apply goes through ReadPoints, which reads the fields and looks up the points, to the derived
 * class's Calculate. That class ends with StoreAndClose, OfferSolutions or ShowFailure. While
 * offered_ holds two solutions, OnCoordMsg treats plan messages as a possible choice between them
 * and passes none on as picks.
 */
#include "cogo/ui/IntersectionDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "cogo/ui/ClickedSolution.h"
#include "common/Units.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace qm {

namespace {

using namespace calculation_layout;

// Field codes given to WatchPointField and SetActiveField; they tell the two point fields apart
// when a pick arrives.
constexpr int kPoint1Field = 1;
constexpr int kPoint2Field = 3;

}  // namespace

// The ValueField members are copied, but their label and name are only pointers to the caller's
// text. The new point number is fetched before ExchangeData(false), which writes it into its edit.
CIntersectionDlg::CIntersectionDlg(const CalculationSetting& setting, const Layout& layout, QWidget* parent)
    : CCalculationDialog(setting, parent), firstField_(layout.first), secondField_(layout.second)
{
    setWindowTitle(QLatin1String(layout.title));
    BuildControls(layout);
    newPoint_ = Document().GetNextPointNumber();
    ExchangeData(false);
    SelectField(point1_);
    SetActiveField(kPoint1Field);
}

// The edit's class is chosen by the same test on kind as in ExchangeValue; a new kind has to be
// handled in both.
CPickEntryEdit* CIntersectionDlg::MakeValueEdit(const ValueField& field)
{
    CPickEntryEdit* edit = nullptr;
    if (field.kind == ValueKind::Bearing)
        edit = Named<CBearingEdit>(this, field.name);
    else
        edit = Named<CDistanceEdit>(this, field.name);
    edit->Attach(EditHost());
    return edit;
}

void CIntersectionDlg::BuildControls(const Layout& layout)
{
    point1_ = Named<QLineEdit>(this, "point1");
    first_ = MakeValueEdit(layout.first);
    point2_ = Named<QLineEdit>(this, "point2");
    second_ = MakeValueEdit(layout.second);
    newPointEdit_ = Named<QLineEdit>(this, "newPoint");
    if (layout.show)
        show_ = Button(this, "Show", "show");
    apply_ = DefaultButton(this, "Apply", "apply");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(apply_, &QPushButton::clicked, this, &CIntersectionDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CIntersectionDlg::OnCancel);
    WatchPointField(point1_, kPoint1Field, first_, kPointPrompt);
    WatchPointField(point2_, kPoint2Field, second_, kPointPrompt);
    WatchField(newPointEdit_, std::nullopt, kNewPointPrompt);

    auto* fields = new QGridLayout;
    AddField(*fields, "Point 1", point1_);
    QLabel* firstLabel = AddField(*fields, layout.first.label, first_);
    AddField(*fields, "Point 2", point2_);
    QLabel* secondLabel = AddField(*fields, layout.second.label, second_);
    AddField(*fields, "New Point", newPointEdit_);
    if (layout.unitNames) {
        const ModeSettings& modes = Document().m_modes;
        for (auto [label, kind] :
             {std::pair{firstLabel, layout.first.kind}, std::pair{secondLabel, layout.second.kind}}) {
            // The unit name is appended in Cp1252 and the whole string is then converted to UTF-8.
            // The label's own text has to be plain ASCII for this, since any other character would
            // be encoded twice.
            std::string text = label->text().toStdString();
            if (kind == ValueKind::Bearing)
                AppendAngleUnitName(modes.bearingInputUnit, text, true, true);
            else
                AppendDistanceUnitName(modes.distanceInputUnit, text, true, true);
            label->setText(QString::fromStdString(Cp1252ToUtf8(text)));
        }
    }
    // Two separate lists keep a null show_ out of the layout and out of the walk order.
    if (show_ != nullptr) {
        LayOut(*this, fields, {show_, apply_, cancel_});
        SetWalkOrder({point1_, first_, point2_, second_, newPointEdit_, show_, apply_, cancel_});
    } else {
        LayOut(*this, fields, {apply_, cancel_});
        SetWalkOrder({point1_, first_, point2_, second_, newPointEdit_, apply_, cancel_});
    }
}

bool CIntersectionDlg::ExchangeData(bool saving)
{
    // One DataExchange serves all five fields, so a single Failed() at the end covers them.
    DataExchange dx(saving);
    DDX_PointNumber(dx, point1_, point1Number_);
    ExchangeValue(dx, firstField_, first_, firstValue_);
    DDX_PointNumber(dx, point2_, point2Number_);
    ExchangeValue(dx, secondField_, second_, secondValue_);
    DDX_PointNumber(dx, newPointEdit_, newPoint_);
    return !dx.Failed();
}

void CIntersectionDlg::ExchangeValue(DataExchange& dx, const ValueField& field, QLineEdit* edit,
                                     double& value)
{
    if (field.kind == ValueKind::Bearing)
        ExchangeBearing(dx, edit, value);
    else
        ExchangeLength(dx, edit, value);
}

std::optional<std::pair<WorldPoint, WorldPoint>> CIntersectionDlg::ReadPoints()
{
    // The old figures and the waiting solutions go before anything is checked. Even if a field is
    // then refused, a later click cannot choose a solution that came from earlier values.
    SetActiveField(kNoPointField);
    RemoveFigures();
    offered_.reset();
    if (!ExchangeData(true))
        return std::nullopt;
    // Point 2 is looked up only after Point 1 was found, so at most one missing point is reported
    // at a time.
    const std::optional<WorldPoint> point1 = FindPoint(point1Number_, kPointNotInDatabase, point1_);
    if (!point1)
        return std::nullopt;
    const std::optional<WorldPoint> point2 = FindPoint(point2Number_, kPointNotInDatabase, point2_);
    if (!point2)
        return std::nullopt;
    return std::pair{*point1, *point2};
}

void CIntersectionDlg::OnApply()
{
    if (!ApplyButtonHasFocus(apply_))
        return;
    // Calculate runs only with both points found, and newPoint_ has been read by then too.
    if (const auto points = ReadPoints())
        Calculate(points->first, points->second);
}

void CIntersectionDlg::StoreAndClose(const WorldPoint& point)
{
    StoreChosenAndClose(newPoint_, point);
}

void CIntersectionDlg::OfferSolutions(const SolutionPair& solutions, int opcode, const CalcMsgPayload& figure)
{
    ShowFigure(opcode, figure);
    // From here until the next ReadPoints, OnCoordMsg hands no picks to the base class.
    offered_ = solutions;
    ShowPrompt(kChoosePrompt);
}

void CIntersectionDlg::ShowFailure(const std::string& failure)
{
    UiServices::Current().Message(failure, MessageIcon::Warning);
}

int CIntersectionDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // There are three outcomes: a click that chooses a solution stores it under the number last
    // read from New Point; any other message is ignored while solutions wait; with none waiting,
    // the base class handles it.
    if (const std::optional<WorldPoint> chosen = TakeClickedSolution(code, payload, offered_))
        StoreChosenAndClose(newPoint_, *chosen);
    else if (!offered_)
        CCalculationDialog::OnCoordMsg(code, payload);
    return 1;
}

}  // namespace qm
