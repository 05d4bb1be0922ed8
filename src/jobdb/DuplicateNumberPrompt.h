#pragma once

#include "platform/ServiceSlot.h"

#include <string>

namespace qm {

class CPointStore;

// The buttons that end the duplicate-number prompt, by their dialog end codes.
inline constexpr int kDuplicateEndOk = 1;
inline constexpr int kDuplicateEndCancel = 2;
inline constexpr int kDuplicateEndApplyRemaining = 648;

// What to do with a new point whose number a live point already has.
enum class DuplicateChoice : int {
    Recalculate = 0,  // overwrite the existing point, keeping its values where the new point has none
    ReSelect = 1,     // give the new point the number the user typed
    Find = 2,         // give the new point the suggested free number
};

// The user's answer: the end code, the choice, the typed number (ReSelect) and the found number (the
// suggested free number the prompt showed, for Find).
struct DuplicateNumberAnswer {
    int endCode = kDuplicateEndCancel;
    DuplicateChoice choice = DuplicateChoice::Find;
    int typedNumber = 0;
    int foundNumber = 0;
};

// What the prompt shows when it opens.
struct DuplicateNumberDefaults {
    std::string message;      // "Point 12 is already in database"
    int suggestedNumber = 0;  // the free number shown for Find
    int reSelectNumber = 0;   // the number preset for ReSelect
    DuplicateChoice choice = DuplicateChoice::Find;
    bool applyRemainingEnabled = false;  // only while the store adds a run of points
};

// The highest live number + 1; 0 when no number follows the highest.
int NumberAfterHighest(CPointStore& store);

// True when a new point may take the number: it is positive and no live point has it.
bool IsFreePointNumber(CPointStore& store, int number);

// The prompt's defaults for an existing number: the suggested number is the first free number after
// it (the highest live number + 1 for number 0), ReSelect is preset to the highest live number + 1.
DuplicateNumberDefaults DuplicateNumberDefaultsFor(CPointStore& store, int existingNumber);

// The check of OK and Apply Remaining with ReSelect chosen: a typed number that is not free is
// refused and reset to the highest live number + 1 (the prompt then stays open). True when accepted.
bool AcceptReSelectNumber(CPointStore& store, int& typedNumber);

// How the point store asks the user about a number that already exists. The user interface
// installs its dialog; tests install a scripted prompt. An answer that would give the new point a
// number that is not free is not used: the store asks again.
class DuplicateNumberPrompt : public ServiceSlot<DuplicateNumberPrompt> {
public:
    virtual ~DuplicateNumberPrompt() = default;

    virtual DuplicateNumberAnswer Ask(CPointStore& store, int existingNumber) = 0;

    // The implementation used while none is installed: one that answers Cancel (nothing is changed).
    static DuplicateNumberPrompt& Fallback();
};

}  // namespace qm
