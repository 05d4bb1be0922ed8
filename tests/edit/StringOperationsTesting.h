#pragma once

#include "../document/OpenTestJob.h"
#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// A job for the string operations: points placed by the test, folders of strings, the messages and
// questions shown.
class StringOperationsTest : public ::testing::Test {
protected:
    using Vertices = std::vector<std::pair<int, int>>;

    // Points 1 to count along the easting axis, point k at (10 k, 0).
    void AddPointsAlongLine(int count)
    {
        for (int number = 1; number <= count; ++number)
            job_.Add(number, 10.0 * number, 0.0);
    }

    // The point numbers of string s, in order.
    static std::vector<int> Numbers(const CStringFolder& folder, int s)
    {
        std::vector<int> numbers;
        for (const auto& [number, direction] : OpenTestJob::Vertices(folder, s))
            numbers.push_back(number);
        return numbers;
    }

    ScriptedUiServices ui_;
    OpenTestJob job_;
};

}  // namespace qm::test
