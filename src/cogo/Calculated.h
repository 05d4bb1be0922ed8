#pragma once

#include "common/WorldPoint.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace qm {

// What a calculation gives: its value, or the message that tells the user why there is none.
template <typename Value>
struct Calculated {
    std::optional<Value> value;
    std::string failure;

    static Calculated Found(const Value& found) { return {found, {}}; }
    static Calculated Failed(std::string message) { return {std::nullopt, std::move(message)}; }
};

// One new point.
using CalculatedPoint = Calculated<WorldPoint>;

// The two points where two lines of position meet, for the user to choose from.
using SolutionPair = std::array<WorldPoint, 2>;
using CalculatedSolutions = Calculated<SolutionPair>;

}  // namespace qm
