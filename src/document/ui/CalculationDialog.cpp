/*
 * Carries a modeless calculation dialog from its first focus to its deletion. Focus events seen by
 * the event filter set the active code, and a pick from the view then fills the point field with
 * that code. Figures are drawn by messages to the view and remembered, so that they can be drawn
 * again after a repaint or taken away. Every way of closing leads to OnCancel, where closing_
 * makes the clean-up run once.
 */
#include "document/ui/CalculationDialog.h"

#include "common/NullValue.h"
#include "common/ui/DataExchange.h"
#include "common/ui/EntryEditHost.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <span>

namespace qm {

CCalculationDialog::CCalculationDialog(const CalculationSetting& setting, QWidget* parent)
    : QDialog(parent), view_(setting.view), editHost_(setting.editHost), document_(setting.document)
{
    // Closing deletes the dialog, so it must be created with new and not used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
}

CCalculationDialog::~CCalculationDialog() = default;

CPointStore& CCalculationDialog::Store() const
{
    return document_.m_pointStore;
}

void CCalculationDialog::OnCancel()
{
    // The close() below raises closeEvent, which calls this method again; the second call ends
    // here.
    if (closing_)
        return;
    closing_ = true;
    RemoveFigures();
    if (editHost_ != nullptr)
        editHost_->HidePrompt();
    // Sent before close(), which leads to the dialog's deletion. The cast passes the
    // CoordMsgReceiver base, the form in which the view knows the dialog.
    SendCalcMsg(calc_msg::kDialogClosing, static_cast<const CoordMsgReceiver*>(this));
    close();
}

void CCalculationDialog::OverlayCleared()
{
    if (figures_.empty() || closing_)
        return;
    // Figures already waiting mean a timer is pending. Those cleared now join its list, so two
    // clearings in a row still draw each figure once.
    const bool drawingScheduled = !clearedFigures_.empty();
    clearedFigures_.insert(clearedFigures_.end(), figures_.begin(), figures_.end());
    figures_.clear();
    if (drawingScheduled)
        return;
    // The view may still change its window in the same step (a resize fits it afterwards): the
    // figures are drawn once it is done.
    QTimer::singleShot(0, this, [this] {
        // The dialog may have been cancelled between the clearing and this call.
        if (closing_)
            return;
        // The list is emptied before drawing, so a clearing that comes later schedules a new
        // timer; ShowFigure puts each record back into figures_.
        for (const auto& [opcode, record] : std::exchange(clearedFigures_, {}))
            ShowFigure(opcode, record);
    });
}

void CCalculationDialog::WatchField(QWidget* field, std::optional<int> code, const char* prompt)
{
    watchedFields_.push_back({field, code, prompt, nullptr, nullptr});
    field->installEventFilter(this);
}

void CCalculationDialog::WatchPointField(QLineEdit* field, int code, QWidget* next, const char* prompt)
{
    watchedFields_.push_back({field, code, prompt, field, next});
    field->installEventFilter(this);
}

int CCalculationDialog::OnCoordMsg(int code, const CoordMsgPayload& payload)
{
    // A payload of another type or another code is ignored, and the answer is 1 either way.
    if (const int* number = std::get_if<int>(&payload); number != nullptr && code == coord_msg::kPointNumber)
        PutPickIntoActiveField(*number);
    return 1;
}

bool CCalculationDialog::PutPickIntoActiveField(int number)
{
    for (const WatchedField& watched : watchedFields_) {
        // Fields watched for their prompt alone have no pointField and cannot take a pick, even
        // when their code is active.
        if (watched.pointField == nullptr || watched.code != activeField_)
            continue;
        watched.pointField->setText(QString::number(number));
        SelectField(watched.next);
        return true;
    }
    return false;
}

void CCalculationDialog::ExchangeBearing(DataExchange& dx, QLineEdit* edit, double& dms, bool signedAngle)
{
    DDX_RequiredBearing(dx, edit, dms, document_.m_modes.bearingInputUnit, signedAngle);
}

void CCalculationDialog::ExchangeLength(DataExchange& dx, QLineEdit* edit, double& metres)
{
    constexpr int kLengthDecimals = 3;
    DDX_RequiredDistance(dx, edit, metres, document_.m_modes.distanceInputUnit, kLengthDecimals);
}

std::optional<WorldPoint> CCalculationDialog::FindPoint(int number, const char* missingFormat,
                                                        QLineEdit* field)
{
    const std::optional<WorldPoint> found = FindPointOrSay(Store(), number, missingFormat);
    if (!found)
        SelectField(field);
    return found;
}

void CCalculationDialog::ShowFigure(int opcode, const CalcMsgPayload& record)
{
    SendCalcMsg(opcode, record);
    figures_.emplace_back(opcode, record);
}

void CCalculationDialog::RemoveFigures()
{
    // Figures waiting to be drawn again are gone from the plan already.
    clearedFigures_.clear();
    // The figures are inverted, so sending the same record a second time erases it. Emptying the
    // list first keeps a repeated call from drawing them again.
    for (const auto& [opcode, record] : std::exchange(figures_, {}))
        SendCalcMsg(opcode, record);
}

int CCalculationDialog::SendCalcMsg(int opcode, const CalcMsgPayload& payload)
{
    return view_ != nullptr ? view_->OnCalcMsg(opcode, payload) : 0;
}

void CCalculationDialog::MarkStoredPoint(int number)
{
    // The list ends with kPointListEnd. The span refers to this local array, so it is valid only
    // during the call.
    const int numbers[] = {number, kPointListEnd};
    SendCalcMsg(calc_msg::kPointsStored, std::span<const int>(numbers));
}

void CCalculationDialog::StoreChosenAndClose(int number, const WorldPoint& point)
{
    const auto none = static_cast<float>(kNullValue);
    const std::uint16_t record = StorePoint(number, point.easting, point.northing, none, none);
    // The job may give the point another number, so the mark uses the number held in the record.
    // After a cancelled store nothing is marked, but the dialog closes all the same.
    if (record != kNotFound)
        MarkStoredPoint(Store().GetNumber(record));
    OnCancel();
}

std::uint16_t CCalculationDialog::StorePoint(int& number, double easting, double northing, float height,
                                             float designHeight)
{
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    values.height = height;
    values.designHeight = designHeight;
    return StorePoint(number, values);
}

std::uint16_t CCalculationDialog::StorePoint(int& number, const PointValues& values)
{
    return document_.StorePointWithModes(values, number, false);
}

bool CCalculationDialog::ApplyButtonHasFocus(const QPushButton* apply)
{
    if (focusWidget() == apply)
        return true;
    // Enter in an entry field can also trigger the button; then it only moves on and the caller
    // must not calculate.
    focusNextChild();
    return false;
}

void CCalculationDialog::SelectField(QWidget* field)
{
    field->setFocus(Qt::OtherFocusReason);
    if (auto* text = qobject_cast<QLineEdit*>(field))
        text->selectAll();
    // A pick in the plan leaves the plan's window active, and the keys typed next would go to the
    // plan's one-key commands: the window with the field takes the keyboard.
    if (isVisible() && !isActiveWindow())
        activateWindow();
}

void CCalculationDialog::ShowPrompt(const std::string& text)
{
    if (editHost_ != nullptr)
        editHost_->ShowPrompt(text);
}

void CCalculationDialog::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // A focused button takes Enter itself; anywhere else Enter moves on to the next field.
        focusNextChild();
        event->accept();
        return;
    case Qt::Key_Escape:
        OnCancel();
        event->accept();
        return;
    default: QDialog::keyPressEvent(event);
    }
}

void CCalculationDialog::changeEvent(QEvent* event)
{
    // The event comes on losing activation too, hence the isActiveWindow test; a closing dialog
    // must not claim the picks again.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closing_ && TakesPicksWhenActive())
        SendCalcMsg(calc_msg::kCalculationDialogPicks, static_cast<const CoordMsgReceiver*>(this));
    QDialog::changeEvent(event);
}

void CCalculationDialog::closeEvent(QCloseEvent* event)
{
    // When the window itself is closed, this does the clean-up; when OnCancel started the closing,
    // it returns at once.
    OnCancel();
    event->accept();
}

bool CCalculationDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        for (const WatchedField& watchedField : watchedFields_) {
            if (watchedField.field != watched)
                continue;
            // A field without a code leaves the active one alone, so a pick still goes to the
            // point field used last.
            if (watchedField.code)
                activeField_ = *watchedField.code;
            if (watchedField.prompt != nullptr)
                ShowPrompt(watchedField.prompt);
        }
    }
    // The event is passed on, so the field still handles its focus as usual.
    return QDialog::eventFilter(watched, event);
}

// QDialog's own reject would close the dialog without removing the figures or telling the view.
void CCalculationDialog::reject()
{
    OnCancel();
}

}  // namespace qm
