/*
 * Divides a line or an arc into equal parts and stores the resulting points under consecutive
 * numbers. ExchangeData brings the fields into the members, Figure looks up the points and builds
 * the line or arc, and OnShowDistance displays its length. OnOK runs through the same steps before
 * it computes and stores, so the length shown belongs to the figure being divided. The checked
 * radio button decides whether the centre takes part, and the centre field's enabled state carries
 * that choice into ExchangeData.
 */
#include "cogo/ui/EqualSegmentsDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/Units.h"
#include "common/ui/DataExchange.h"
#include "common/ui/EntryEditHost.h"
#include "document/Qm1Doc.h"
#include "document/ui/CalculationLayout.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace qm {

namespace {

using namespace calculation_layout;

constexpr int kStartField = 1;
constexpr int kEndField = 2;
constexpr int kCentreField = 3;
constexpr char kStartMissing[] = "Start point is not in database";
constexpr char kEndMissing[] = "End point is not in the database";
constexpr char kCentreMissing[] = "Center point is not in the database";

}  // namespace

CEqualSegmentsDlg::CEqualSegmentsDlg(const CalculationSetting& setting, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    setWindowTitle(QStringLiteral("Equal Segments"));
    BuildControls();
    // The number has to be fetched before the load below, which puts it into its field.
    // OnKindChosen comes after the load because it disables the centre field for a line, and
    // ExchangeData skips a disabled centre.
    nextPoint_ = Document().GetNextPointNumber();
    SetActiveField(kStartField);
    ExchangeData(false);
    OnKindChosen();
    SelectField(startField_);
}

void CEqualSegmentsDlg::BuildControls()
{
    line_ = Captioned<QRadioButton>(this, "Line", "line");
    clockwise_ = Captioned<QRadioButton>(this, "Clockwise Arc", "clockwise");
    anticlockwise_ = Captioned<QRadioButton>(this, "Anti Clockwise Arc", "anticlockwise");
    // A QButtonGroup is exclusive by default, so checking one kind clears the others; the dialog
    // owns the group as its parent.
    auto* kinds = new QButtonGroup(this);
    for (QRadioButton* kind : {line_, clockwise_, anticlockwise_}) {
        kinds->addButton(kind);
        connect(kind, &QRadioButton::clicked, this, &CEqualSegmentsDlg::OnKindChosen);
    }
    // setChecked does not emit clicked, so the constructor has to call OnKindChosen itself to
    // bring the centre field into step.
    line_->setChecked(true);
    startField_ = Named<QLineEdit>(this, "start");
    endField_ = Named<QLineEdit>(this, "end");
    centreField_ = Named<QLineEdit>(this, "centre");
    lengthText_ = Named<QLabel>(this, "length");
    segmentsField_ = Named<QLineEdit>(this, "segments");
    nextPointField_ = Named<QLineEdit>(this, "nextPoint");
    showDistance_ = Button(this, "Show Distance", "showDistance");
    ok_ = DefaultButton(this, "OK", "ok");
    cancel_ = Button(this, "Cancel", "cancel");
    connect(showDistance_, &QPushButton::clicked, this, [this] {
        if (ExchangeData(true))
            OnShowDistance();
    });
    connect(ok_, &QPushButton::clicked, this, &CEqualSegmentsDlg::OnOK);
    connect(cancel_, &QPushButton::clicked, this, &CEqualSegmentsDlg::OnCancel);
    WatchPointField(startField_, kStartField, endField_, kPointPrompt);
    WatchPointField(endField_, kEndField, segmentsField_, kPointPrompt);
    WatchPointField(centreField_, kCentreField, segmentsField_, kPointPrompt);
    // Entering this field leaves no point field active, so a pick made here cannot overwrite a
    // point number.
    WatchField(segmentsField_, kNoPointField, nullptr);
    WatchField(nextPointField_, kNoPointField, kNewPointPrompt);

    auto* fields = new QGridLayout;
    auto* kindRow = new QHBoxLayout;
    for (QRadioButton* kind : {line_, clockwise_, anticlockwise_})
        kindRow->addWidget(kind);
    fields->addLayout(kindRow, 0, 0, 1, 2);
    AddField(*fields, "Start pt", startField_);
    AddField(*fields, "End pt", endField_);
    AddField(*fields, "Center pt", centreField_);
    AddField(*fields, "Length", lengthText_);
    // rowCount() is the first free row at this moment, which puts the button right under the
    // length; the order of these calls is the order on screen.
    fields->addWidget(showDistance_, fields->rowCount(), 1);
    AddField(*fields, "# segments", segmentsField_);
    AddField(*fields, "Next Point", nextPointField_);
    LayOut(*this, fields, {ok_, cancel_});
    SetWalkOrder({line_, clockwise_, anticlockwise_, startField_, endField_, centreField_, showDistance_,
                  segmentsField_, nextPointField_, ok_, cancel_});
}

bool CEqualSegmentsDlg::ExchangeData(bool saving)
{
    DataExchange dx(saving);
    DDX_PointNumber(dx, startField_, startPoint_);
    DDX_PointNumber(dx, endField_, endPoint_);
    // For a line the centre is neither read nor checked, so whatever its field holds cannot stop
    // the calculation, and centrePoint_ keeps its last value.
    if (centreField_->isEnabled())
        DDX_PointNumber(dx, centreField_, centrePoint_);
    DDX_Int(dx, segmentsField_, segments_);
    DDX_PointNumber(dx, nextPointField_, nextPoint_);
    return !dx.Failed();
}

void CEqualSegmentsDlg::OnKindChosen()
{
    if (anticlockwise_->isChecked())
        SetActiveField(kNoPointField);
    centreField_->setEnabled(!line_->isChecked());
}

std::optional<SegmentedFigure> CEqualSegmentsDlg::Figure()
{
    const std::optional<WorldPoint> start = FindPoint(startPoint_, kStartMissing, startField_);
    if (!start)
        return std::nullopt;
    const std::optional<WorldPoint> end = FindPoint(endPoint_, kEndMissing, endField_);
    if (!end)
        return std::nullopt;
    // The figure starts as a line with an empty centre; only an arc replaces the kind and looks
    // the centre up.
    SegmentedFigure figure{SegmentedKind::Line, *start, *end, {}};
    if (!line_->isChecked()) {
        const std::optional<WorldPoint> centre = FindPoint(centrePoint_, kCentreMissing, centreField_);
        if (!centre)
            return std::nullopt;
        // The line is already ruled out here, so a button other than clockwise means
        // anticlockwise.
        figure.kind = clockwise_->isChecked() ? SegmentedKind::ClockwiseArc : SegmentedKind::AnticlockwiseArc;
        figure.centre = *centre;
    }
    return figure;
}

std::optional<SegmentedFigure> CEqualSegmentsDlg::OnShowDistance()
{
    const std::optional<SegmentedFigure> figure = Figure();
    if (!figure)
        return std::nullopt;
    const double length = SegmentedLength(*figure);
    // Unit 0 is used both when there is no edit host and when the host has no distance input unit.
    const int unit = EditHost() != nullptr ? EditHost()->DistanceInputUnit().value_or(0) : 0;
    lengthText_->setText(QString::fromStdString(FormatDistanceString(unit, length, 0, 3)).trimmed());
    return figure;
}

void CEqualSegmentsDlg::OnOK()
{
    // The focus test comes first, so the fields are not even read when it fails.
    if (!ApplyButtonHasFocus(ok_) || !ExchangeData(true))
        return;
    // Zero and negative counts are refused before a point is looked up or stored, and the cursor
    // goes back to the field.
    if (segments_ <= 0) {
        UiServices::Current().Message(kFillInSegments, MessageIcon::Warning);
        SelectField(segmentsField_);
        return;
    }
    // This also looks the points up again, so numbers changed since the last Show Distance are
    // taken into account.
    const std::optional<SegmentedFigure> figure = OnShowDistance();
    if (!figure)
        return;
    const Calculated<std::vector<WorldPoint>> points = EqualSegmentPoints(*figure, segments_);
    if (!points.value) {
        UiServices::Current().Message(points.failure, MessageIcon::Warning);
        return;
    }
    PointValues values;
    for (const WorldPoint& point : *points.value) {
        values.easting = point.easting;
        values.northing = point.northing;
        // StorePoint gets a local, and the numbering goes on from what that local holds after the
        // call. With 100 stored, the next number is 101.
        int number = nextPoint_;
        const std::uint16_t record = StorePoint(number, values);
        // The first failure ends the run; points stored before it stay in the job.
        if (record == kNotFound)
            break;
        MarkStoredPoint(number);
        nextPoint_ = number + 1;
        // The document is told after every stored point, so its next number is right even when a
        // later one fails.
        Document().SetNextPointNumber(nextPoint_);
    }
    // Reached after a broken-off run too, so the dialog does not stay open with part of the points
    // stored.
    OnCancel();
}

int CEqualSegmentsDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // get_if gives null when the payload holds something other than an int, so such a message is
    // passed over.
    const int* number = std::get_if<int>(&payload);
    if (number == nullptr || code != coord_msg::kPointNumber)
        return 1;
    // A pick is used only while one of the three point fields is active; otherwise it is dropped,
    // and the return value is 1 either way.
    if (ActiveField() == kStartField || ActiveField() == kEndField || ActiveField() == kCentreField)
        PutPickIntoActiveField(*number);
    return 1;
}

}  // namespace qm
