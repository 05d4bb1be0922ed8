/*
 * Shows one point of the job at a time, lets the user step or jump to others, and writes edits
 * back after asking. Each way of leaving a point (Step, a new number typed, a point picked,
 * closing) first runs ReadFields and then SaveChanges, and goes on only if neither holds it back.
 * number_ follows the number field, while loadedNumber_ is the number the values on show belong
 * to. busy_ keeps one such move from starting inside another.
 */
#include "edit/ui/EditQueryDlg.h"

#include "common/NumberText.h"
#include "common/ui/DataExchange.h"
#include "document/Qm1Doc.h"
#include "edit/ui/PointDialogFields.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <variant>

namespace qm {

namespace {

constexpr char kTitle[] = "Edit / Query";
constexpr char kPointMissing[] = "Point does not exist";
constexpr char kMinimumPoint[] = "Minimum Point in Database";
constexpr char kMaximumPoint[] = "Maximum Point in Database";
constexpr char kSaveChangesFormat[] = "Save Changes to Point Number %ld";
constexpr char kNotSavedFormat[] = "Point %ld does not exist: the changes were not saved";

QCheckBox* Check(const char* text, const char* name, QWidget* parent)
{
    auto* box = new QCheckBox(QLatin1String(text), parent);
    box->setObjectName(QLatin1String(name));
    return box;
}

// Works in both directions like the DDX functions, and leaves box and value alone once the
// exchange is no longer active.
void ExchangeCheck(DataExchange& dx, QCheckBox* box, bool& value)
{
    if (!dx.Active())
        return;
    if (dx.IsSaving())
        value = box->isChecked();
    else
        box->setChecked(value);
}

// The focus leaves a field for another of the dialog's controls; a question or another window
// taking the focus does not count.
bool LeavesForAnotherControl(const QFocusEvent& event)
{
    return event.reason() != Qt::ActiveWindowFocusReason && event.reason() != Qt::PopupFocusReason &&
           event.reason() != Qt::MenuBarFocusReason;
}

}  // namespace

CEditQueryDlg::CEditQueryDlg(const CalculationSetting& setting, int coordinateOrder, QWidget* parent)
    : CCalculationDialog(setting, parent), coordinateOrder_(coordinateOrder), edits_(coordinateOrder, this)
{
    using namespace point_fields;
    setWindowTitle(QLatin1String(kTitle));
    fixed_ = Check("Fixed Point", "fixed", this);
    notInCombined_ = Check("Dont use in combined", "notInCombined", this);
    designHeightInCombined_ = Check("Design ht in combined", "designHeightInCombined", this);
    nonContourable_ = Check("Non Contourable", "nonContourable", this);

    auto* grid = new QGridLayout;
    edits_.AddSharedRows(*grid);
    AddRow(*grid, 5, 0, "Chainage", edits_.chainage);
    AddRow(*grid, 6, 0, "Offset", edits_.offset);
    grid->addWidget(fixed_, 4, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(notInCombined_, 5, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(designHeightInCombined_, 6, 3, 1, 2, Qt::AlignLeft);
    grid->addWidget(nonContourable_, 7, 3, 1, 2, Qt::AlignLeft);
    // The point and road numbers are shown left-aligned in their own padding.

    previous_ = Button("<< Previous", "previous", this);
    next_ = Button("Next >>", "next", this);
    ok_ = Button("OK", "ok", this);
    cancel_ = Button("Cancel", "cancel", this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(previous_);
    buttons->addWidget(next_);
    buttons->addStretch();
    buttons->addWidget(ok_);
    buttons->addWidget(cancel_);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    SetWalkOrder({edits_.number, edits_.first, edits_.second, edits_.height, edits_.designHeight,
                  edits_.chainage, edits_.offset, edits_.code, edits_.description, edits_.layer, edits_.road,
                  fixed_, notInCombined_, designHeightInCombined_, nonContourable_, previous_, next_, ok_,
                  cancel_});

    // Any edit by the user, except of the point number, is a change to offer for saving.
    for (QLineEdit* edit : edits_.ValueEdits())
        connect(edit, &QLineEdit::textEdited, this, [this] { changed_ = true; });
    // Setting values from code does not count as a change: textEdited and clicked are not emitted
    // by clear, setText or setChecked, so loading a point leaves changed_ alone.
    for (QCheckBox* box : {fixed_, notInCombined_, designHeightInCombined_, nonContourable_})
        connect(box, &QCheckBox::clicked, this, [this] { changed_ = true; });
    // A filter is used because the signals of QLineEdit do not carry the reason for a focus
    // change, which eventFilter needs.
    edits_.number->installEventFilter(this);

    connect(previous_, &QPushButton::clicked, this, [this] { Step(-1); });
    connect(next_, &QPushButton::clicked, this, [this] { Step(1); });
    connect(ok_, &QPushButton::clicked, this, &CEditQueryDlg::SaveAndClose);
    connect(cancel_, &QPushButton::clicked, this, &CEditQueryDlg::OnCancel);

    const int first = Store().GetLowestNumber();
    // With no number above 0 nothing is loaded and the dialog opens with empty fields.
    if (first > 0) {
        number_ = first;
        LoadPoint(first);
    }
}

int CEditQueryDlg::DistanceUnit() const
{
    return Document().m_modes.distanceInputUnit;
}

// One list of fields serves both reading and showing, so the two cannot drift apart. The
// coordinates pass through shown_, in the order of the screen; LoadPoint fills it from easting and
// northing, and SaveChanges converts it back.
void CEditQueryDlg::Exchange(DataExchange& dx)
{
    const int unit = DistanceUnit();
    DDX_Text(dx, edits_.code, fields_.code);
    DDX_Text(dx, edits_.description, fields_.description);
    DDX_Text(dx, edits_.layer, fields_.layer);
    ExchangeCheck(dx, notInCombined_, fields_.checks.notInCombined);
    ExchangeCheck(dx, fixed_, fields_.checks.fixed);
    ExchangeCheck(dx, nonContourable_, fields_.checks.nonContourable);
    ExchangeCheck(dx, designHeightInCombined_, fields_.checks.designHeightInCombined);
    DDX_PointDistance(dx, edits_.chainage, fields_.chainage, unit);
    DDX_PointDistance(dx, edits_.offset, fields_.offset, unit);
    DDX_PointDistance(dx, edits_.first, shown_.first, unit);
    DDX_PointDistance(dx, edits_.second, shown_.second, unit);
    DDX_PointNumber(dx, edits_.number, number_);
    DDX_NullableInt(dx, edits_.road, fields_.road);
    // Tests the value the line above has just read, so it must follow it directly.
    DDV_MinMaxInt(dx, edits_.road, fields_.road, 0, point_fields::kHighestRoadNumber);
    DDX_PointDistance(dx, edits_.height, fields_.height, unit);
    DDX_PointDistance(dx, edits_.designHeight, fields_.designHeight, unit);
}

// On false the callers stop at once: nothing is saved, no other point is loaded and the dialog
// stays open.
bool CEditQueryDlg::ReadFields()
{
    DataExchange dx(true);
    Exchange(dx);
    return !dx.Failed();
}

void CEditQueryDlg::ShowFields()
{
    DataExchange dx(false);
    Exchange(dx);
}

// Empties the controls only; fields_ keeps its old values until the next ReadFields takes over the
// empty ones.
void CEditQueryDlg::ClearPointFields()
{
    for (QLineEdit* edit : edits_.ValueEdits())
        edit->clear();
    for (QCheckBox* box : {fixed_, notInCombined_, designHeightInCombined_, nonContourable_})
        box->setChecked(false);
}

void CEditQueryDlg::FocusNumber()
{
    SelectField(edits_.number);
}

// The position is kept in marker_ because RemoveFigures has to send exactly the same one again.
void CEditQueryDlg::ShowMarker(double easting, double northing)
{
    marker_ = CalcMarker{easting, northing};
    SendCalcMsg(calc_msg::kLeaderLine, marker_);
    markerShown_ = true;
}

// markerShown_ keeps the messages in pairs, as a further one with no line on show would draw the
// line instead of removing it.
void CEditQueryDlg::RemoveFigures()
{
    // The leader line is removed by sending it again, at the place it was drawn.
    if (!markerShown_)
        return;
    SendCalcMsg(calc_msg::kLeaderLine, marker_);
    markerShown_ = false;
}

void CEditQueryDlg::LoadPoint(int number)
{
    RemoveFigures();
    // Set before the lookup, so a number without a point counts as loaded too, and leaving the
    // field again with the same number does not repeat the message.
    loadedNumber_ = number;
    const std::uint16_t record = Store().FindByNumber(number);
    if (record == kNotFound) {
        // No other point's values stay on show, as if they were this number's.
        ClearPointFields();
        changed_ = false;
        UiServices::Current().Message(kPointMissing);
        FocusNumber();
        return;
    }
    fields_ = ReadPointFields(Store(), record);
    // The coordinates as loaded are kept apart from the editable ones, since WritePointEdits is
    // given both.
    loadedEasting_ = fields_.easting;
    loadedNorthing_ = fields_.northing;
    shown_ = ToScreenOrder(coordinateOrder_, fields_.easting, fields_.northing);
    ShowMarker(fields_.easting, fields_.northing);
    ShowFields();
    FocusNumber();
    changed_ = false;
}

// Expects ReadFields to have run just before, as it writes what is in fields_ and shown_. Yes
// saves, No goes on without saving, and any other answer keeps the user on the point. After No
// changed_ stays set until LoadPoint clears it.
CEditQueryDlg::SaveOutcome CEditQueryDlg::SaveChanges()
{
    if (!changed_)
        return SaveOutcome::GoOn;
    const Answer answer = UiServices::Current().Ask(
        FormatC(kSaveChangesFormat, static_cast<long>(loadedNumber_)), AskButtons::YesNoCancel);
    if (answer == Answer::No)
        return SaveOutcome::GoOn;
    if (answer != Answer::Yes)
        return SaveOutcome::Stay;
    // The user edited the values in screen order: where northing is shown first, shown_.first goes
    // back to fields_.northing.
    FromScreenOrder(coordinateOrder_, shown_, fields_.easting, fields_.northing);
    const bool pointExists = Store().FindByNumber(loadedNumber_) != kNotFound;
    DataExchange refusal(true);
    // Only a point that exists is tested for missing coordinates. For a missing one the fields
    // were cleared, and the test would hold the user at a number that cannot be saved anyway.
    if (pointExists && point_fields::RefuseMissingCoordinate(refusal, coordinateOrder_, fields_.easting,
                                                             fields_.northing, edits_.first, edits_.second))
        return SaveOutcome::Stay;
    // The changes belong to the point shown, whatever number has been typed since; a point that is
    // not in the job cannot take them, and the user is told.
    changed_ = false;
    if (!WritePointEdits(Store(), loadedNumber_, fields_, loadedEasting_, loadedNorthing_))
        UiServices::Current().Message(FormatC(kNotSavedFormat, static_cast<long>(loadedNumber_)),
                                      MessageIcon::Warning);
    return SaveOutcome::GoOn;
}

// ReadFields has already put the typed number into number_, so both the member and the field are
// set back. With point 12 on show and 15 typed, answering Cancel makes the field read 12 again.
void CEditQueryDlg::RestoreLoadedNumber()
{
    number_ = loadedNumber_;
    DataExchange dx(false);
    DDX_PointNumber(dx, edits_.number, number_);
}

// Steps from the number in the field as ReadFields has just read it. With live points 3, 7 and 9,
// Next goes from 7 to 9, and from 9 it gives the maximum message and stays.
void CEditQueryDlg::Step(int direction)
{
    if (busy_)
        return;
    // The messages and the focus changes below can make the number field lose the focus, which
    // would otherwise start a second save and load from OnNumberKillFocus.
    busy_ = true;
    if (ReadFields() && SaveChanges() == SaveOutcome::GoOn) {
        const PointStep step = StepLivePoint(Store(), number_, direction);
        if (step.outcome == PointStep::Found) {
            number_ = step.number;
            LoadPoint(step.number);
        } else if (step.outcome == PointStep::PastEnd) {
            UiServices::Current().Message(direction > 0 ? kMaximumPoint : kMinimumPoint);
            FocusNumber();
        }
    }
    busy_ = false;
}

void CEditQueryDlg::OnNumberKillFocus()
{
    if (busy_)
        return;
    // Only a changed number loads a point; the other fields are read only then.
    DataExchange number(true);
    // Read into a local, so that number_ keeps its value when the text is refused or the number
    // has not changed.
    int typed = number_;
    DDX_PointNumber(number, edits_.number, typed);
    if (number.Failed() || typed == loadedNumber_)
        return;
    busy_ = true;
    if (ReadFields()) {
        if (SaveChanges() == SaveOutcome::Stay)
            RestoreLoadedNumber();
        else
            LoadPoint(typed);
    }
    busy_ = false;
}

// Takes a picked point as if its number had been typed. A message of another kind, or one that
// arrives during another move, is ignored; the return value is 1 in every case.
int CEditQueryDlg::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    const int* picked = std::get_if<int>(&payload);
    if (code != coord_msg::kPointNumber || picked == nullptr || !numberHadFocus_ || busy_)
        return 1;
    busy_ = true;
    if (ReadFields()) {
        if (SaveChanges() == SaveOutcome::Stay) {
            RestoreLoadedNumber();
        } else {
            // Must come after ReadFields, which has set number_ from the field; LoadPoint does not
            // set it, and ShowFields would write the old number back.
            number_ = *picked;
            LoadPoint(*picked);
        }
    }
    busy_ = false;
    return 1;
}

// Serves OK and Cancel alike: both ask about unsaved changes, and both stay open when a field is
// invalid or the question is cancelled.
void CEditQueryDlg::SaveAndClose()
{
    if (busy_)
        return;
    busy_ = true;
    const bool closing = ReadFields() && SaveChanges() == SaveOutcome::GoOn;
    busy_ = false;
    if (!closing)
        return;
    // Set before the base class closes the dialog, so that a close event or a further OnCancel on
    // the way does not ask again.
    closeConfirmed_ = true;
    CCalculationDialog::OnCancel();
}

void CEditQueryDlg::OnCancel()
{
    if (closeConfirmed_)
        CCalculationDialog::OnCancel();
    else
        SaveAndClose();
}

// The close box takes the same path as Cancel, and the event is accepted only if that path
// confirmed the closing; otherwise the window stays.
void CEditQueryDlg::closeEvent(QCloseEvent* event)
{
    OnCancel();
    if (closeConfirmed_)
        event->accept();
    else
        event->ignore();
}

// Enter on a focused button presses that button and does not reach the base class; other keys, and
// Enter in a field, do.
void CEditQueryDlg::keyPressEvent(QKeyEvent* event)
{
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (button != nullptr && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)) {
        button->click();
        return;
    }
    CCalculationDialog::keyPressEvent(event);
}

// The filter runs before the field handles the event itself. The base class decides the return
// value, so watching the focus does not swallow the event.
bool CEditQueryDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edits_.number) {
        if (event->type() == QEvent::FocusIn)
            numberHadFocus_ = true;
        else if (event->type() == QEvent::FocusOut &&
                 LeavesForAnotherControl(*static_cast<QFocusEvent*>(event)))
            OnNumberKillFocus();
    }
    return CCalculationDialog::eventFilter(watched, event);
}

}  // namespace qm
