/*
 * Plays queued user actions against the duplicate-number prompt: each Ask records the defaults for
 * the existing number, then consumes actions until one settles the answer.
 */
#include "testing/ScriptedDuplicateNumberPrompt.h"

namespace qm {

void ScriptedDuplicateNumberPrompt::QueueChoice(int endCode, DuplicateChoice choice, int typedNumber)
{
    actions_.push_back({endCode, choice, typedNumber});
}

DuplicateNumberAnswer ScriptedDuplicateNumberPrompt::Ask(CPointStore& store, int existingNumber)
{
    const DuplicateNumberDefaults defaults = DuplicateNumberDefaultsFor(store, existingNumber);
    prompts_.push_back({existingNumber, defaults});
    while (!actions_.empty()) {
        const Action action = actions_.front();
        actions_.pop_front();
        if (action.endCode == kDuplicateEndCancel)
            break;
        if (action.endCode != kDuplicateEndOk &&
            !(action.endCode == kDuplicateEndApplyRemaining && defaults.applyRemainingEnabled)) {
            ++unexpectedChoices_;
            break;
        }
        int typedNumber = action.typedNumber;
        if (action.choice == DuplicateChoice::ReSelect && !AcceptReSelectNumber(store, typedNumber)) {
            // The loop goes on, so one Ask can use up several actions: a refused ReSelect followed
            // by an OK takes both from the queue.
            refusedNumbers_.push_back(action.typedNumber);
            continue;
        }
        return {action.endCode, action.choice, typedNumber, defaults.suggestedNumber};
    }
    // Reached on Cancel, on an unexpected button, or when refusals have emptied the queue.
    return DuplicateNumberAnswer();
}

}  // namespace qm
