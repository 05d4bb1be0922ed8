/*
 * Gives a distance box its prompt and its pick value in the job's distance unit; leaving the box
 * only tries a typed point pair, with no range check.
 */
#include "common/ui/DistanceEdit.h"

#include "common/EntryEditValues.h"

namespace qm {

namespace {

constexpr char kDistancePrompt[] = "Enter the distance or use P,D";

}  // namespace

CDistanceEdit::CDistanceEdit(QWidget* parent) : CPickEntryEdit(parent) {}

std::string CDistanceEdit::Prompt() const
{
    return kDistancePrompt;
}

void CDistanceEdit::CheckOnLeave()
{
    SnapPointPair();
}

std::string CDistanceEdit::ValueBetween(const PickedPosition& first, const PickedPosition& second) const
{
    return DistanceBetweenPositions(first, second, DistanceUnit());
}

}  // namespace qm
