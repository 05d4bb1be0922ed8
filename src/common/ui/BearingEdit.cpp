/*
 * Gives a bearing box its prompt, its pick value and its turn commands. Leaving the box tries
 * three things in order, and the first that takes the text ends the work: a typed point pair, a
 * bearing sum, then the range check.
 */
#include "common/ui/BearingEdit.h"

#include "common/EntryEditValues.h"
#include "common/UnitTables.h"

namespace qm {

namespace {

constexpr char kBearingPrompt[] = "Enter the bearing or use P,R,L,D,+,-";

}  // namespace

CBearingEdit::CBearingEdit(QWidget* parent) : CPickEntryEdit(parent) {}

std::string CBearingEdit::Prompt() const
{
    return kBearingPrompt;
}

bool CBearingEdit::TypedInQuadrants() const
{
    // An empty unit, as without a host or a job, never equals kQuadrants, so such a box counts as
    // whole-circle.
    return BearingUnit() == kQuadrants;
}

void CBearingEdit::CheckOnLeave()
{
    if (SnapPointPair())
        return;
    if (const std::optional<std::string> sum = CompleteBearingSum(BoxText(), TypedInQuadrants())) {
        SetBoxText(*sum);
        return;
    }
    if (!ChecksDegreeRanges(BearingUnit()))
        return;
    if (const std::optional<std::string> message = BearingRangeMessage(BoxText()))
        ReportRangeError(*message);
}

std::string CBearingEdit::ValueBetween(const PickedPosition& first, const PickedPosition& second) const
{
    return BearingBetweenPositions(first, second, BearingUnit());
}

bool CBearingEdit::OnCommandLetter(char letter)
{
    if (letter != 'L' && letter != 'R')
        return CPickEntryEdit::OnCommandLetter(letter);
    if (!TurnsAsBearing(BoxText(), BearingUnit().value_or(kDegrees)))
        return false;
    SetBoxText(TurnBearing(BoxText(), letter, TypedInQuadrants()));
    return true;
}

}  // namespace qm
