#pragma once

#include "surface/TriangleSetEx.h"
#include "testing/PointStoreTesting.h"

#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace qm::test {

// A model over the points of job "job" in a temporary folder.
class TriangleModelTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        model_.SetPointStore(&store_);
        model_.SetJobPath("", folder_.Folder(), "job");
        model_.SetSurfaceNumber(1);
        model_.SetSurfaceType(0);
    }

    // A point with a height and a design height; its record.
    std::uint16_t AddPoint(int number, double easting, double northing, double height = 1e15,
                           double designHeight = 1e15)
    {
        const std::uint16_t record = Append(number, easting, northing, height);
        store_.SetDesignHeight(record, designHeight);
        return record;
    }
    // New points at the corners, at height 0, numbered from firstNumber: their numbers, the first
    // repeated at the end when closed (a boundary string's vertices).
    std::vector<int> AddCornerPoints(int firstNumber, const std::vector<std::pair<double, double>>& corners,
                                     bool closed)
    {
        std::vector<int> numbers;
        for (std::size_t k = 0; k < corners.size(); ++k) {
            AddPoint(firstNumber + static_cast<int>(k), corners[k].first, corners[k].second, 0.0);
            numbers.push_back(firstNumber + static_cast<int>(k));
        }
        if (closed)
            numbers.push_back(firstNumber);
        return numbers;
    }
    // A triangle of three point numbers with their records found by number; its slot.
    int AddTriangle(std::int32_t p1, std::int32_t p2, std::int32_t p3)
    {
        model_.AddTriangleByNumbers(p1, p2, p3);
        return model_.GetCount() - 1;
    }

    // A jittered grid of columns x rows points (numbered from firstNumber, a cell apart, moved by
    // up to a fifth of a cell) at random heights, each cell split along a random diagonal; the
    // triangles come in a shuffled slot order and every seventh slot is deleted when asked.
    void AddRandomModel(unsigned seed, int columns, int rows, double cell, int firstNumber = 1,
                        double west = 1000.0, double south = 5000.0, bool deleteSome = false)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> jitter(-0.2 * cell, 0.2 * cell);
        std::uniform_real_distribution<double> height(10.0, 30.0);
        const auto numberAt = [&](int c, int r) { return firstNumber + r * columns + c; };
        // The store's orders are sorted once, after the last point. Each point draws its design
        // height, height, northing and easting in that order.
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c) {
                const double designHeight = height(random);
                PointValues values;
                values.height = height(random);
                values.northing = south + r * cell + jitter(random);
                values.easting = west + c * cell + jitter(random);
                store_.SetDesignHeight(store_.addpoints(0, numberAt(c, r), values, false), designHeight);
            }
        }
        store_.ReindexPointStore();
        std::vector<std::array<std::int32_t, 3>> triangles;
        for (int r = 0; r + 1 < rows; ++r) {
            for (int c = 0; c + 1 < columns; ++c) {
                const std::int32_t a = numberAt(c, r), b = numberAt(c + 1, r), d = numberAt(c, r + 1),
                                   e = numberAt(c + 1, r + 1);
                if (random() % 2 == 0) {
                    triangles.push_back({a, b, e});
                    triangles.push_back({a, e, d});
                } else {
                    triangles.push_back({a, b, d});
                    triangles.push_back({b, e, d});
                }
            }
        }
        std::shuffle(triangles.begin(), triangles.end(), random);
        for (const auto& t : triangles) {
            const int slot = AddTriangle(t[0], t[1], t[2]);
            if (deleteSome && slot % 7 == 3)
                model_.DeleteTriangle(slot);
        }
    }

    CTriangleSetEx model_;
};

}  // namespace qm::test
