/*
 * Supplies the numbers a duplicate-number prompt offers, the check of a typed replacement, and a
 * prompt for when no dialog is installed. The highest number plus one is both the preset and the
 * value a refused number is reset to.
 */
#include "jobdb/DuplicateNumberPrompt.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <limits>

namespace qm {

namespace {

class CancellingPrompt final : public DuplicateNumberPrompt {
public:
    // A default answer carries the Cancel end code.
    DuplicateNumberAnswer Ask(CPointStore&, int) override { return DuplicateNumberAnswer(); }
};

}  // namespace

int NumberAfterHighest(CPointStore& store)
{
    const int highest = store.GetHighestNumber();
    // Comparing first keeps the addition from overflowing; the 0 given instead is never free, as
    // IsFreePointNumber wants a positive number.
    return highest < std::numeric_limits<int>::max() ? highest + 1 : 0;
}

bool IsFreePointNumber(CPointStore& store, int number)
{
    return number > 0 && store.FindByNumber(number) == kNotFound;
}

DuplicateNumberDefaults DuplicateNumberDefaultsFor(CPointStore& store, int existingNumber)
{
    DuplicateNumberDefaults defaults;
    defaults.message = FormatC("Point %1d is already in database", existingNumber);
    defaults.reSelectNumber = NumberAfterHighest(store);
    defaults.suggestedNumber =
        existingNumber != 0 ? store.NextFreeNumber(existingNumber, 1) : defaults.reSelectNumber;
    defaults.applyRemainingEnabled = store.m_batchMode;
    return defaults;
}

bool AcceptReSelectNumber(CPointStore& store, int& typedNumber)
{
    if (IsFreePointNumber(store, typedNumber))
        return true;
    typedNumber = NumberAfterHighest(store);
    return false;
}

DuplicateNumberPrompt& DuplicateNumberPrompt::Fallback()
{
    static CancellingPrompt cancelling;
    return cancelling;
}

}  // namespace qm
