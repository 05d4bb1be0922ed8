/*
 * Computes new points from a known point by bearing and distance, through RunBearingDistance. Two
 * members hold the state: values_ has the measured quantities, run_ the point numbers, the count
 * and the radiate switch, and ExchangeData moves both to and from the fields. OnApply reads the
 * fields, starts the run and supplies two callbacks, one to store a point and one to mark it and
 * refresh the fields. The Apply Remaining answer is kept by the store, not here, so this class has
 * to clear it when a run of points ends.
 */
#include "cogo/ui/BearingDistanceDlg.h"

#include "cogo/ui/CalculationPrompts.h"
#include "common/NumberText.h"
#include "common/ValueExchange.h"
#include "common/ui/BearingEdit.h"
#include "common/ui/DataExchange.h"
#include "common/ui/DistanceEdit.h"
#include "common/ui/GradeEdit.h"
#include "document/Qm1Doc.h"
#include "jobdb/DuplicateNumberPrompt.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace qm {

namespace {

constexpr char kTitle[] = "Bear & Dist";
constexpr char kRadiateTitle[] = "Radiate";
constexpr char kFromPointLabel[] = "From Point";
constexpr char kBearingLabel[] = "Bearing";
constexpr char kDistanceLabel[] = "Distance";
constexpr char kGradeLabel[] = "Grade";
constexpr char kNewPointLabel[] = "New Point";
constexpr char kApplyText[] = "Apply";
constexpr char kCancelText[] = "Cancel";
constexpr char kMultipleLabel[] = "Multiple";
constexpr char kAddedAngleLabel[] = "Az.";
// As a C format this is a minimum width of 1, so 7 becomes "7" and 1234 becomes "1234", with no
// padding.
constexpr char kPointNumberFormat[] = "%1d";
constexpr int kDistancePrecision = 3;

QString Text(const char* text)
{
    return QString::fromUtf8(text);
}

// Works for any widget type that can be built from a parent alone. The parent owns the field, so
// the dialog's plain pointers need no delete.
template <typename Edit>
Edit* MakeField(QWidget* parent, const char* name)
{
    auto* field = new Edit(parent);
    field->setObjectName(Text(name));
    return field;
}

}  // namespace

CBearingDistanceDlg::CBearingDistanceDlg(const CalculationSetting& setting, bool radiate, QWidget* parent)
    : CCalculationDialog(setting, parent)
{
    run_.radiate = radiate;
    BuildControls();
    setWindowTitle(Text(radiate ? kRadiateTitle : kTitle));

    const std::initializer_list<CPickEntryEdit*> entryEdits{bearing_, distance_, addedAngle_, grade_};
    for (CPickEntryEdit* edit : entryEdits)
        edit->Attach(EditHost());
    const ModeSettings& modes = Document().m_modes;
    // A grade is of use only if ordinary or design heights are carried by it, so either switch is
    // enough to open the field. The switches are read once, as the dialog is built.
    grade_->setEnabled(modes.heightByGrade != 0 || modes.designHeightByGrade != 0);
    multiple_->setEnabled(!radiate);

    // The added angle starts at 0 and Multiple at 1 (the members' own starting values).
    run_.newPoint = NumberAfterHighest(Store());
    ExchangeData(false);
    SelectField(fromPoint_);
}

void CBearingDistanceDlg::BuildControls()
{
    fromPoint_ = MakeField<QLineEdit>(this, "fromPoint");
    bearing_ = MakeField<CBearingEdit>(this, "bearing");
    distance_ = MakeField<CDistanceEdit>(this, "distance");
    grade_ = MakeField<CGradeEdit>(this, "grade");
    newPoint_ = MakeField<QLineEdit>(this, "newPoint");
    multiple_ = MakeField<QLineEdit>(this, "multiple");
    addedAngle_ = MakeField<CBearingEdit>(this, "addedAngle");
    apply_ = new QPushButton(Text(kApplyText), this);
    apply_->setObjectName(QStringLiteral("apply"));
    cancel_ = new QPushButton(Text(kCancelText), this);
    cancel_->setObjectName(QStringLiteral("cancel"));
    // Enter on a focused button presses it; Apply is the default button.
    apply_->setAutoDefault(true);
    apply_->setDefault(true);
    cancel_->setAutoDefault(true);
    connect(apply_, &QPushButton::clicked, this, &CBearingDistanceDlg::OnApply);
    connect(cancel_, &QPushButton::clicked, this, &CBearingDistanceDlg::OnCancel);
    // These three fields report focus changes to eventFilter: the two point fields for their
    // prompts, Multiple for the moment it is left.
    for (QLineEdit* watched : {fromPoint_, newPoint_, multiple_})
        watched->installEventFilter(this);

    auto* fields = new QGridLayout;
    const auto addRow = [fields](int row, int column, const char* label, QWidget* field) {
        auto* caption = new QLabel(Text(label));
        caption->setBuddy(field);
        fields->addWidget(caption, row, column);
        fields->addWidget(field, row, column + 1);
    };
    addRow(0, 0, kFromPointLabel, fromPoint_);
    addRow(1, 0, kBearingLabel, bearing_);
    addRow(2, 0, kDistanceLabel, distance_);
    addRow(3, 0, kGradeLabel, grade_);
    addRow(4, 0, kNewPointLabel, newPoint_);
    addRow(0, 2, kMultipleLabel, multiple_);
    addRow(1, 2, kAddedAngleLabel, addedAngle_);
    fields->setHorizontalSpacing(12);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply_);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);

    // Tab runs down the left column and on to the buttons before it reaches Multiple and the added
    // angle, so plain entries do not pass through those two.
    QWidget* const tabOrder[] = {fromPoint_, bearing_, distance_, grade_,     newPoint_,
                                 apply_,     cancel_,  multiple_, addedAngle_};
    // Each call links a widget to the one before it, hence the start at 1: nine widgets make eight
    // links.
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

bool CBearingDistanceDlg::ExchangeData(bool saving)
{
    const ModeSettings& modes = Document().m_modes;
    DataExchange dx(saving);
    DDX_PointNumber(dx, fromPoint_, run_.fromPoint);
    DDX_PointNumber(dx, newPoint_, run_.newPoint);
    DDX_Double(dx, grade_, values_.gradePercent);
    DDX_Int(dx, multiple_, run_.multiple);
    // Checks the number that the line above has just exchanged, so the two must stay in this
    // order.
    DDV_MinMaxInt(dx, multiple_, run_.multiple, kMinMultiple, kMaxMultiple);
    ExchangeAddedAngle(dx);
    DDX_RequiredBearing(dx, bearing_, values_.bearingDms, modes.bearingInputUnit, false);
    DDX_RequiredDistance(dx, distance_, values_.distance, modes.distanceInputUnit, kDistancePrecision);
    return !dx.Failed();
}

void CBearingDistanceDlg::ExchangeAddedAngle(DataExchange& dx)
{
    // An empty or null added angle adds nothing.
    if (dx.IsSaving() && dx.Active() && EditText(addedAngle_).find_first_not_of(' ') == std::string::npos) {
        // Reached for an empty text and for one of spaces alone. Returning here keeps such a text
        // away from DDX_Bearing.
        values_.addedAngleDms = 0.0;
        return;
    }
    DDX_Bearing(dx, addedAngle_, values_.addedAngleDms, Document().m_modes.bearingInputUnit, false);
    // The exchange itself can also leave a null value, and this turns it into 0 so that the member
    // always holds a number that can be added to the bearing.
    if (IsNullValue(values_.addedAngleDms))
        values_.addedAngleDms = 0.0;
}

void CBearingDistanceDlg::OnApply()
{
    if (!ApplyButtonHasFocus(apply_))
        return;
    if (!ExchangeData(true))
        return;
    // The second callback runs with the number of a stored point. Its ExchangeData(false) rewrites
    // the fields from run_ and values_, so the screen follows changes made to them during the run.
    RunBearingDistance(
        Document(), values_, run_,
        [this](int& number, double easting, double northing, float height, float designHeight) {
            return StorePoint(number, easting, northing, height, designHeight);
        },
        [this](int storedNumber) {
            MarkStoredPoint(storedNumber);
            ExchangeData(false);
        });
    // Back to the first field, ready for the next point.
    SelectField(fromPoint_);
}

int CBearingDistanceDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // Both tests are needed: get_if gives null unless the payload holds an int, and the code tells
    // whether that int is a point number. Only the field's text is set; run_.fromPoint follows
    // when the next Apply reads the fields.
    if (const int* number = std::get_if<int>(&payload);
        number != nullptr && code == coord_msg::kPointNumber) {
        fromPoint_->setText(QString::fromStdString(FormatC(kPointNumberFormat, *number)));
        SelectField(bearing_);
    }
    return 1;
}

void CBearingDistanceDlg::OnCancel()
{
    // The answer would outlast this dialog in the store, so it is cleared before the base class
    // handles the cancel.
    Store().ForgetRemainingAnswer();
    CCalculationDialog::OnCancel();
}

void CBearingDistanceDlg::OnMultipleLeft()
{
    // Reads the text as it stands, because run_.multiple changes only in an exchange. Outside
    // radiate mode "1" clears the answer, while "3" keeps it, as does a field that yields no
    // number, since an empty optional never equals 1.
    const std::optional<int> multiple = ReadIntField(EditText(multiple_));
    if (run_.radiate || multiple == 1)
        Store().ForgetRemainingAnswer();
}

bool CBearingDistanceDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn && watched == fromPoint_)
        ShowPrompt(kPointPrompt);
    else if (event->type() == QEvent::FocusIn && watched == newPoint_)
        ShowPrompt(kNewPointPrompt);
    else if (event->type() == QEvent::FocusOut && watched == multiple_)
        OnMultipleLeft();
    // The filter only watches: the event goes on to the base class in every case, so the fields
    // keep their normal focus behaviour.
    return CCalculationDialog::eventFilter(watched, event);
}

}  // namespace qm
