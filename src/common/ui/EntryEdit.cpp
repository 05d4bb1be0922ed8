/*
 * Shows the host's prompt while a box has the focus, and hides it and runs the derived edit's
 * CheckOnLeave when the focus really leaves. The host may be null, so each use tests it first.
 */
#include "common/ui/EntryEdit.h"

#include "common/EntryEditValues.h"
#include "common/ui/DataExchange.h"
#include "common/ui/EntryEditHost.h"
#include "platform/UiServices.h"

#include <QFocusEvent>

namespace qm {

CEntryEdit::CEntryEdit(QWidget* parent) : QLineEdit(parent) {}

void CEntryEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    if (host_ != nullptr)
        host_->ShowPrompt(Prompt());
}

void CEntryEdit::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // The box's own context menu takes the focus for a moment; the user has not left the box.
    if (event->reason() == Qt::PopupFocusReason)
        return;
    // The prompt goes before the check, because the check may show a message and replace the text.
    if (host_ != nullptr)
        host_->HidePrompt();
    CheckOnLeave();
}

std::string CEntryEdit::BoxText() const
{
    return EditText(this);
}

void CEntryEdit::SetBoxText(const std::string& text)
{
    SetEditText(this, text);
}

std::optional<int> CEntryEdit::BearingUnit() const
{
    return host_ != nullptr ? host_->BearingInputUnit() : std::nullopt;
}

std::optional<int> CEntryEdit::DistanceUnit() const
{
    return host_ != nullptr ? host_->DistanceInputUnit() : std::nullopt;
}

void CEntryEdit::ReportRangeError(const std::string& message)
{
    UiServices::Current().Message(message);
    // The refused text is overwritten, so the box does not keep a value outside the ranges.
    SetBoxText(kRangeResetText);
}

}  // namespace qm
