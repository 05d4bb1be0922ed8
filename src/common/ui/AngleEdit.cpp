/*
 * Gives an angle box its status-bar prompt and, when the focus leaves it, runs the range check,
 * but only for units that ChecksDegreeRanges accepts.
 */
#include "common/ui/AngleEdit.h"

#include "common/EntryEditValues.h"

namespace qm {

namespace {

constexpr char kAnglePrompt[] = "Enter the angle";

}  // namespace

CAngleEdit::CAngleEdit(QWidget* parent) : CEntryEdit(parent) {}

std::string CAngleEdit::Prompt() const
{
    return kAnglePrompt;
}

void CAngleEdit::CheckOnLeave()
{
    if (!ChecksDegreeRanges(BearingUnit()))
        return;
    if (const std::optional<std::string> message = AngleRangeMessage(BoxText()))
        ReportRangeError(*message);
}

}  // namespace qm
