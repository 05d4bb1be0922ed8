#pragma once

#include "surface/Predicates.h"
#include "surface/TriangleSet.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// The corners of the live triangles of a model, each turned counter-clockwise.
inline std::vector<std::array<std::pair<double, double>, 3>> LiveTriangles(const CTriangleSet& model)
{
    std::vector<std::array<std::pair<double, double>, 3>> triangles;
    for (int i = 0; i < model.GetCount(); ++i) {
        double e1, n1, e2, n2, e3, n3;
        if (model.IsDeleted(i) != 0 || !model.GetTriangleXY(i, e1, n1, e2, n2, e3, n3))
            continue;
        if (Orient2d(e1, n1, e2, n2, e3, n3) < 0)
            std::swap(e2, e3), std::swap(n2, n3);
        triangles.push_back({{{e1, n1}, {e2, n2}, {e3, n3}}});
    }
    return triangles;
}

// The plan area of the live triangles.
inline double PlanArea(const CTriangleSet& model)
{
    double area = 0.0;
    for (const auto& t : LiveTriangles(model))
        area += 0.5 * ((t[1].first - t[0].first) * (t[2].second - t[0].second) -
                       (t[2].first - t[0].first) * (t[1].second - t[0].second));
    return area;
}

// "" when every live triangle has an area and no two overlap, by exact orientation tests; else
// which do not.
inline std::string OverlapFault(const CTriangleSet& model)
{
    const auto triangles = LiveTriangles(model);
    // Two convex figures whose insides are apart have an edge of one with the other on its outside.
    const auto apart = [](const auto& a, const auto& b) {
        for (std::size_t k = 0; k < 3; ++k) {
            const auto& p = a[k];
            const auto& q = a[(k + 1) % 3];
            bool allOutside = true;
            for (const auto& r : b)
                allOutside =
                    allOutside && Orient2d(p.first, p.second, q.first, q.second, r.first, r.second) <= 0;
            if (allOutside)
                return true;
        }
        return false;
    };
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        const auto& a = triangles[i];
        if (Orient2d(a[0].first, a[0].second, a[1].first, a[1].second, a[2].first, a[2].second) == 0)
            return "triangle " + std::to_string(i) + " has no area";
        for (std::size_t j = i + 1; j < triangles.size(); ++j)
            if (!apart(a, triangles[j]) && !apart(triangles[j], a))
                return "triangles " + std::to_string(i) + " and " + std::to_string(j) + " overlap";
    }
    return "";
}

// The number of live slots.
inline int LiveCount(const CTriangleSet& model)
{
    int live = 0;
    for (int i = 0; i < model.GetCount(); ++i)
        live += model.IsDeleted(i) == 0 ? 1 : 0;
    return live;
}

}  // namespace qm::test
