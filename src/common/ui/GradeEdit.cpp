/*
 * Gives a grade box its prompt and pick value; on leaving, a typed point pair is tried first, and
 * only if that takes nothing is the text tried as a slope angle.
 */
#include "common/ui/GradeEdit.h"

#include "common/EntryEditValues.h"

namespace qm {

namespace {

constexpr char kGradePrompt[] = "Enter the grade or use p, ha(hor angle) command";

}  // namespace

CGradeEdit::CGradeEdit(QWidget* parent) : CPickEntryEdit(parent) {}

std::string CGradeEdit::Prompt() const
{
    return kGradePrompt;
}

void CGradeEdit::CheckOnLeave()
{
    if (SnapPointPair())
        return;
    if (const std::optional<std::string> grade = GradeOfSlopeAngle(BoxText()))
        SetBoxText(*grade);
}

std::string CGradeEdit::ValueBetween(const PickedPosition& first, const PickedPosition& second) const
{
    return GradeBetweenPositions(first, second);
}

bool CGradeEdit::OnCommandLetter(char letter)
{
    // The letter is tested first, so the base class gets to see P alone.
    return letter == 'P' && CPickEntryEdit::OnCommandLetter(letter);
}

}  // namespace qm
