#include "document/ui/CalculationDialog.h"

#include "common/ui/EntryEditHost.h"
#include "document/Qm1Doc.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <span>

namespace qm {

CCalculationDialog::CCalculationDialog(const CalculationSetting& setting, QWidget* parent)
    : QDialog(parent), view_(setting.view), editHost_(setting.editHost), document_(setting.document)
{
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
    if (closing_)
        return;
    closing_ = true;
    RemoveFigures();
    if (editHost_ != nullptr)
        editHost_->HidePrompt();
    SendCalcMsg(calc_msg::kDialogClosing, static_cast<const CoordMsgReceiver*>(this));
    close();
}

int CCalculationDialog::SendCalcMsg(int opcode, const CalcMsgPayload& payload)
{
    return view_ != nullptr ? view_->OnCalcMsg(opcode, payload) : 0;
}

void CCalculationDialog::MarkStoredPoint(int number)
{
    const int numbers[] = {number, kPointListEnd};
    SendCalcMsg(calc_msg::kPointsStored, std::span<const int>(numbers));
}

std::uint16_t CCalculationDialog::StorePoint(int& number, double easting, double northing, float height,
                                             float designHeight)
{
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    values.height = height;
    values.designHeight = designHeight;
    return document_.StorePointWithModes(values, number, false);
}

bool CCalculationDialog::ApplyButtonHasFocus(const QPushButton* apply)
{
    if (focusWidget() == apply)
        return true;
    focusNextChild();
    return false;
}

void CCalculationDialog::SelectField(QLineEdit* field)
{
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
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
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !closing_ && TakesPicksWhenActive())
        SendCalcMsg(calc_msg::kCalculationDialogPicks, static_cast<const CoordMsgReceiver*>(this));
    QDialog::changeEvent(event);
}

void CCalculationDialog::closeEvent(QCloseEvent* event)
{
    OnCancel();
    event->accept();
}

void CCalculationDialog::reject()
{
    OnCancel();
}

}  // namespace qm
