/*
 * Measures the chosen job points against a straight, a line or a curve and gives their chainages
 * and offsets as plain text or as an RTF report. Both output buttons go through ReportedLines,
 * which reads the fields into the members, empties the output and has Measure find the element's
 * points and walk the point list. The checked radio button decides which fields are enabled, which
 * of those are read and which formula applies. Picks just put text into a field; the members learn
 * of it when an output button is pressed.
 */
#include "cogo/ui/ChainageOffsetReportDlg.h"

#include "cogo/Directions.h"
#include "cogo/PointListText.h"
#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "common/Units.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/PointStore.h"
#include "platform/Cp1252.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace qm {

namespace {

using namespace calculation_layout;

// BuildControls ties these codes to the fields and OnCoordMsg matches them again, so a new field
// that takes picks needs an entry in both places.
constexpr int kPointCode = 1;
constexpr int kSecondCode = 3;
constexpr int kTangentCode = 4;
constexpr int kCentreCode = 5;
constexpr int kSelectionCode = 6;
constexpr char kReportName[] = "lotlist.rtf";
constexpr char kStartMissing[] = "Start point not found in the database";
constexpr char kSecondMissing[] = "Second point not found in the database";
constexpr char kTangentMissing[] = "TP point not found in the database";
constexpr char kCentreMissing[] = "Center point not found in the database";

}  // namespace

CChainageOffsetReportDlg::CChainageOffsetReportDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Chainage and Offset Report"));
    BuildControls();
    bearingField_->Attach(EditHost());
    // Gives a pick a target before the user has entered a field: it goes into Point.
    SetActiveField(kPointCode);
    elements_[kStraight]->setChecked(true);
    // The sort has to come before the loop below, which copies the selection out in the order it
    // finds.
    Document().SortPointSelection(kSortByNumber, false);
    // Points 3, 7 and 12 give "3,7,12," with the closing comma; with nothing selected the field
    // starts empty.
    for (const std::int32_t number : Document().GetSelectedPoints())
        selection_ += FormatC("%1d,", number);
    ExchangeData(false);
    // setChecked does not emit clicked, so the enabled states for the first element have to be set
    // by hand.
    OnElementChosen();
}

void CChainageOffsetReportDlg::BuildControls()
{
    const char* texts[4] = {"Straight", "Line", "Left Curve", "Right Curve"};
    const char* names[4] = {"straight", "line", "leftCurve", "rightCurve"};
    auto* elementBox = new QGroupBox(this);
    auto* elementRows = new QVBoxLayout(elementBox);
    auto* group = new QButtonGroup(elementBox);
    // The index is the Element value: ChosenElement casts it back, so both text arrays and the
    // enum must keep the same order.
    for (int k = 0; k < 4; ++k) {
        elements_[k] = Named<QRadioButton>(elementBox, names[k]);
        elements_[k]->setText(QString::fromLatin1(texts[k]));
        elementRows->addWidget(elements_[k]);
        group->addButton(elements_[k]);
        connect(elements_[k], &QRadioButton::clicked, this, &CChainageOffsetReportDlg::OnElementChosen);
    }
    pointField_ = Named<QLineEdit>(this, "point");
    bearingField_ = Named<CBearingEdit>(this, "bearing");
    secondField_ = Named<QLineEdit>(this, "secondPoint");
    tangentField_ = Named<QLineEdit>(this, "tangentPoint");
    centreField_ = Named<QLineEdit>(this, "centre");
    selectionField_ = Named<QLineEdit>(this, "pointSelection");
    output_ = Named<QPlainTextEdit>(this, "output");
    output_->setReadOnly(true);
    cancel_ = Button(this, "Cancel", "cancel");
    outputButton_ = Button(this, "Output", "outputButton");
    formatted_ = Button(this, "Formatted Output", "formattedOutput");
    connect(cancel_, &QPushButton::clicked, this, &CChainageOffsetReportDlg::OnCancel);
    connect(outputButton_, &QPushButton::clicked, this, &CChainageOffsetReportDlg::OnOutput);
    connect(formatted_, &QPushButton::clicked, this, &CChainageOffsetReportDlg::OnFormattedOutput);
    // The bearing field is left out because a pick brings a point number, which has no meaning as
    // a bearing.
    WatchField(pointField_, kPointCode, nullptr);
    WatchField(secondField_, kSecondCode, nullptr);
    WatchField(tangentField_, kTangentCode, nullptr);
    WatchField(centreField_, kCentreCode, nullptr);
    WatchField(selectionField_, kSelectionCode, nullptr);

    auto* fields = new QGridLayout;
    fields->addWidget(elementBox, 0, 0, 1, 2);
    AddField(*fields, "Point", pointField_);
    AddField(*fields, "Bearing", bearingField_);
    AddField(*fields, "2nd Pt", secondField_);
    AddField(*fields, "T.P.", tangentField_);
    AddField(*fields, "center", centreField_);
    AddField(*fields, "Point selection", selectionField_);
    fields->addWidget(output_, fields->rowCount(), 0, 1, 2);
    LayOut(*this, fields, {outputButton_, formatted_, cancel_});
    SetWalkOrder({elements_[0], elements_[1], elements_[2], elements_[3], pointField_, bearingField_,
                  secondField_, tangentField_, centreField_, selectionField_, output_, cancel_, outputButton_,
                  formatted_});
}

bool CChainageOffsetReportDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    // The fields the element does not use are not read.
    const auto used = [saving](const QLineEdit* field) { return !saving || field->isEnabled(); };
    // A skipped field leaves its member at the last value read. That does no harm, as Measure and
    // ElementHeading use just the members of the chosen element; so an empty 2nd Pt cannot hold up
    // a straight.
    for (const auto& [field, number] :
         {std::pair{pointField_, &point_}, std::pair{secondField_, &secondPoint_},
          std::pair{tangentField_, &tangentPoint_}, std::pair{centreField_, &centrePoint_}})
        if (used(field))
            DDX_PointNumber(dx, field, *number);
    if (used(bearingField_))
        ExchangeBearing(dx, bearingField_, bearingDms_);
    // Read for every element, since the points to report are needed whichever one is chosen.
    DDX_Text(dx, selectionField_, selection_);
    return !dx.Failed();
}

CChainageOffsetReportDlg::Element CChainageOffsetReportDlg::ChosenElement() const
{
    for (int k = 0; k < 4; ++k)
        if (elements_[k]->isChecked())
            return static_cast<Element>(k);
    // With no button checked the answer is the element the constructor starts with.
    return kStraight;
}

// Enabling is more than looks here: ExchangeData skips disabled fields when saving, so the fields
// enabled for an element must be the ones Measure reads for it.
void CChainageOffsetReportDlg::OnElementChosen()
{
    const Element element = ChosenElement();
    const bool curve = element == kLeftCurve || element == kRightCurve;
    pointField_->setEnabled(!curve);
    bearingField_->setEnabled(element == kStraight);
    secondField_->setEnabled(element == kLine);
    tangentField_->setEnabled(curve);
    centreField_->setEnabled(curve);
}

// Works from the members, so ExchangeData(true) must have succeeded first. It stops at the first
// element point not found. A selection that yields no records gives an empty list, which the
// callers treat as success and not as none.
std::optional<std::vector<CChainageOffsetReportDlg::ReportedPoint>> CChainageOffsetReportDlg::Measure()
{
    CPointStore& store = Store();
    const Element element = ChosenElement();
    // For a straight or line, first is the start point and second the end point; for a curve they
    // are the tangent point and the centre.
    std::optional<WorldPoint> first;
    std::optional<WorldPoint> second;
    double bearing = 0.0;
    if (element == kStraight || element == kLine) {
        first = FindPoint(point_, kStartMissing, pointField_);
        if (!first)
            return std::nullopt;
        if (element == kLine) {
            second = FindPoint(secondPoint_, kSecondMissing, secondField_);
            if (!second)
                return std::nullopt;
            // The end point serves just to give the bearing; from here on a line is measured
            // exactly as a straight is.
            bearing = BearingBetween(*first, *second);
        } else {
            // The typed bearing is converted because it shares a variable with the result of
            // BearingBetween, and both must be in the same form for the measuring below.
            bearing = DmsToDirection(bearingDms_);
        }
    } else {
        first = FindPoint(tangentPoint_, kTangentMissing, tangentField_);
        if (!first)
            return std::nullopt;
        second = FindPoint(centrePoint_, kCentreMissing, centreField_);
        if (!second)
            return std::nullopt;
    }
    std::vector<ReportedPoint> points;
    for (const std::uint16_t record : RecordsOfPointList(store, selection_)) {
        const WorldPoint at{store.GetEasting(record), store.GetNorthing(record)};
        // The tangent point and centre alone do not tell which way the arc runs, so the choice
        // between left and right curve is passed as a flag.
        const ChainageOffset found =
            element == kStraight || element == kLine
                ? ChainageOffsetFromStraight(*first, bearing, at)
                : ChainageOffsetFromCurve(*first, *second, element == kRightCurve, at);
        points.push_back({store.GetNumber(record), found});
    }
    return points;
}

// Uses the members as last read, so it belongs after ReportedLines; before that it would describe
// older field contents.
std::string CChainageOffsetReportDlg::ElementHeading() const
{
    switch (ChosenElement()) {
    case kStraight:
        return FormatC(
            "Straight. Start point %d at bearing %s", point_,
            FormatBearingString(Document().m_modes.bearingOutputUnit, DmsToDirection(bearingDms_), 8)
                .c_str());
    case kLine: return FormatC("Line. Start point %d to End point %d", point_, secondPoint_);
    case kLeftCurve: return FormatC("Left going arc TP %d center %d", tangentPoint_, centrePoint_);
    case kRightCurve: return FormatC("Right going arc TP %d center %d", tangentPoint_, centrePoint_);
    }
    return {};
}

std::optional<std::vector<std::string>> CChainageOffsetReportDlg::ReportedLines()
{
    if (!ExchangeData(true))
        return std::nullopt;
    // Cleared after the fields were read but before the points are looked up: a field that fails
    // leaves the old list standing, while a missing element point leaves the output empty.
    output_->clear();
    const std::optional<std::vector<ReportedPoint>> points = Measure();
    if (!points)
        return std::nullopt;
    std::vector<std::string> lines;
    const int unit = Document().m_modes.distanceOutputUnit;
    for (const ReportedPoint& point : *points)
        lines.push_back(ChainageOffsetLine(point.number, point.found, unit));
    return lines;
}

void CChainageOffsetReportDlg::OnOutput()
{
    const std::optional<std::vector<std::string>> lines = ReportedLines();
    if (!lines)
        return;
    // The lines are in code page 1252 and fromStdString expects UTF-8, so they are converted
    // first; without that, characters beyond ASCII would come out wrong.
    QString text;
    for (const std::string& line : *lines)
        text += QString::fromStdString(Cp1252ToUtf8(line)) + QLatin1Char('\n');
    output_->setPlainText(text);
}

// The three parts are joined as they are, so the drive and folder must bring their own separators.
std::string CChainageOffsetReportDlg::ReportPath() const
{
    return Document().GetJobDrive() + Document().GetJobFolder() + kReportName;
}

// ReportedLines has emptied the output box by the time the report is built, and nothing refills
// it, so the list is then found in the report alone.
void CChainageOffsetReportDlg::OnFormattedOutput()
{
    const std::optional<std::vector<std::string>> pointLines = ReportedLines();
    if (!pointLines)
        return;
    CReportLines lines;
    const CQm1Doc& document = Document();
    lines.AddLiteral(FormatC("JOB NAME: %s%s%s", document.GetJobDrive().c_str(),
                             document.GetJobFolder().c_str(), document.GetJobName().c_str()));
    lines.Add(FormatC("Date:  %s", FormatToday('/').c_str()));
    lines.Add(ElementHeading());
    for (const std::string& line : *pointLines)
        lines.Add(line);
    OpenRtfReport(lines, ReportPath(), false);
}

// Both the payload type and the code must fit before a number is used. The active field is not
// changed here, so a second pick overwrites the first. The result is 1 whether or not the message
// was used.
int CChainageOffsetReportDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const int* number = std::get_if<int>(&payload);
    if (number == nullptr || code != coord_msg::kPointNumber)
        return 1;
    const QString text = QString::number(*number);
    switch (ActiveField()) {
    case kPointCode: pointField_->setText(text); break;
    case kSecondCode: secondField_->setText(text); break;
    case kTangentCode: tangentField_->setText(text); break;
    case kCentreCode: centreField_->setText(text); break;
    case kSelectionCode: selectionField_->setText(text); break;
    default: break;
    }
    return 1;
}

}  // namespace qm
