#pragma once

#include "testing/PointStoreTesting.h"

#include "jobdb/StringFolder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <sstream>
#include <string>

namespace qm::test {

inline constexpr double kPi = std::numbers::pi;

// A string folder bound to the fixture's point store, with strings written as point lists.
class StringGeometryTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        strings_.SetPointStore(&store_);
    }

    // Appends a point with a chainage (a null chainage is 1e15, as points are made).
    void AddPoint(int number, double easting, double northing, double height = 1e15, double chainage = 1e15)
    {
        const std::uint16_t record = Append(number, easting, northing, height);
        ASSERT_NE(record, 0xFFFF) << number;
        store_.SetChainage(record, chainage, true);
    }

    // The points of a straight, an arc and a straight, numbered from first (1 to 5 below): 1 (0,0)
    // at chainage 1000 east to 2 (100,0); a clockwise arc of radius 50 about 3 (100,-50) turning
    // 90 degrees to 4 (150,-50); then south to 5 (150,-150). Heights 10, 20, 30 and 40 (the centre
    // has none).
    void AddStraightArcStraightPoints(int first = 1)
    {
        AddPoint(first, 0, 0, 10, 1000);
        AddPoint(first + 1, 100, 0, 20);
        AddPoint(first + 2, 100, -50);
        AddPoint(first + 3, 150, -50, 30);
        AddPoint(first + 4, 150, -150, 40);
    }

    // The square of side 10: 1 (0,0), 2 (0,10), 3 (10,10), 4 (10,0); 1 2 3 4 1 runs clockwise.
    void AddSquarePoints()
    {
        AddPoint(1, 0, 0);
        AddPoint(2, 0, 10);
        AddPoint(3, 10, 10);
        AddPoint(4, 10, 0);
    }

    // A string through the listed points, separated by commas: +n is a clockwise arc centre, -n an
    // anticlockwise one (as the folder text file writes them). Returns the string's index.
    int AddString(const std::string& points)
    {
        const int s = strings_.AddString("s", 0, 1);
        std::istringstream list(points);
        std::string item;
        while (std::getline(list, item, ',')) {
            const int number = std::stoi(item);
            std::uint8_t flags = 0;
            if (item[0] == '+')
                flags = kVertexArcClockwise;
            else if (item[0] == '-')
                flags = kVertexArcAnticlockwise;
            strings_.AppendVertex(number < 0 ? -number : number, flags);
        }
        return s;
    }

    CStringFolder strings_;
};

}  // namespace qm::test
