#pragma once

#include "common/WorldPoint.h"

#include <optional>

namespace qm {

class CPointStore;

// The message of the calculation dialogs for a point number that is not in the job.
inline constexpr char kPointNotInDatabase[] = "Error point %3d is not in the database";

// The position of the job's live point of that number; none when the job has no such point.
std::optional<WorldPoint> FindPointPosition(CPointStore& store, int number);

// The position of the job's live point of that number; none after the message (a printf format
// taking the number) was shown when the job has no such point.
std::optional<WorldPoint> FindPointOrSay(CPointStore& store, int number, const char* missingFormat);

}  // namespace qm
