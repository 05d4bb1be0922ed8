#pragma once

#include "document/JobParts.h"
#include "document/WorkingSurfaceModel.h"

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

// An in-memory working surface model: triangles in slots (a deleted triangle keeps its slot), the
// positions of their points for FindTriangleScan, and a record of what the document did to it.
class FakeSurfaceModel final : public JobPartData, public WorkingSurfaceModel {
public:
    struct Triangle {
        std::array<int, 3> points{};
        std::array<std::uint16_t, 3> records{};
        bool deleted = false;
    };

    // A triangle of three point numbers (records unknown); returns its index.
    int Add(const std::array<int, 3>& points) { return AddTriangle(points, {0xFFFF, 0xFFFF, 0xFFFF}); }
    void SetPosition(int pointNumber, double easting, double northing)
    {
        positions[pointNumber] = {easting, northing};
    }
    // Changes the model as a reload or a new triangulation would.
    void Touch() { ++generation; }

    int GetCount() const override { return static_cast<int>(triangles.size()); }
    bool IsDeleted(int triangle) const override { return !Valid(triangle) || Slot(triangle).deleted; }
    bool GetTrianglePoints(int triangle, std::array<int, 3>& pointNumbers) const override
    {
        if (!Valid(triangle))
            return false;
        pointNumbers = Slot(triangle).points;
        return true;
    }
    void DeleteTriangle(int triangle) override
    {
        deletedOrder.push_back(triangle);
        if (Valid(triangle))
            triangles[static_cast<std::size_t>(triangle)].deleted = true;
        ++generation;
    }
    int AddTriangle(const std::array<int, 3>& pointNumbers,
                    const std::array<std::uint16_t, 3>& records) override
    {
        triangles.push_back({pointNumbers, records, false});
        ++generation;
        return GetCount() - 1;
    }
    int FindTriangleScan(double easting, double northing) const override
    {
        for (int t = 0; t < GetCount(); ++t)
            if (!Slot(t).deleted && Contains(Slot(t), easting, northing))
                return t;
        return -1;
    }
    // A flat model at surfaceHeight over its triangles.
    double HeightAt(double easting, double northing) const override
    {
        return FindTriangleScan(easting, northing) >= 0 ? surfaceHeight : 1e15;
    }
    // The areas the test gives every polygon; the polygon asked about last is kept.
    double AreaWithinPolygon(const CDoubleArray& eastings, const CDoubleArray& northings,
                             double& planArea) const override
    {
        askedEastings.assign(eastings.Values().begin(), eastings.Values().end());
        askedNorthings.assign(northings.Values().begin(), northings.Values().end());
        planArea = planAreaWithin;
        return slopedAreaWithin;
    }

    // Renumbers the live triangles' vertices, each by the first pair of its number, and saves.
    bool RenumberPoints(const std::vector<std::int32_t>& oldNumbers,
                        const std::vector<std::int32_t>& newNumbers) override
    {
        std::map<int, int> newNumberOf;
        for (std::size_t j = 0; j < oldNumbers.size() && j < newNumbers.size(); ++j)
            newNumberOf.emplace(oldNumbers[j], newNumbers[j]);
        for (Triangle& triangle : triangles)
            for (int& number : triangle.points)
                if (const auto found = newNumberOf.find(number);
                    !triangle.deleted && found != newNumberOf.end())
                    number = found->second;
        ++generation;
        return Save(nullptr);
    }
    using JobPartData::Save;
    bool Save(std::string* error) override
    {
        ++saves;
        if (failSave && error)
            *error = "Cannot write the triangle file.";
        return !failSave;
    }
    std::uint64_t Generation() const override { return generation; }
    // The job's close, or a change of the active surface: a model marked modified saves itself.
    bool Close(JobWriteFailures& failures) override
    {
        if (!modified)
            return true;
        std::string error;
        if (Save(&error))
            return true;
        failures.push_back(error);
        return false;
    }

    // The live triangles' point numbers, in slot order.
    std::vector<std::array<int, 3>> LiveTriangles() const
    {
        std::vector<std::array<int, 3>> live;
        for (const Triangle& triangle : triangles)
            if (!triangle.deleted)
                live.push_back(triangle.points);
        return live;
    }

    std::vector<Triangle> triangles;
    std::map<int, std::pair<double, double>> positions;
    std::vector<int> deletedOrder;
    int saves = 0;
    bool failSave = false;
    bool modified = false;
    double surfaceHeight = 0.0;
    double slopedAreaWithin = 0.0;
    double planAreaWithin = 0.0;
    mutable std::vector<double> askedEastings;
    mutable std::vector<double> askedNorthings;
    std::uint64_t generation = 1;

private:
    bool Valid(int triangle) const { return triangle >= 0 && triangle < GetCount(); }
    const Triangle& Slot(int triangle) const { return triangles[static_cast<std::size_t>(triangle)]; }

    // Inside or on the boundary: the position lies on the same side of all three edges.
    bool Contains(const Triangle& triangle, double easting, double northing) const
    {
        double sides[3];
        for (std::size_t k = 0; k < 3; ++k) {
            const auto from = positions.find(triangle.points[k]);
            const auto to = positions.find(triangle.points[(k + 1) % 3]);
            if (from == positions.end() || to == positions.end())
                return false;
            const auto [e1, n1] = from->second;
            const auto [e2, n2] = to->second;
            sides[k] = (e2 - e1) * (northing - n1) - (n2 - n1) * (easting - e1);
        }
        const bool noneNegative = sides[0] >= 0 && sides[1] >= 0 && sides[2] >= 0;
        const bool nonePositive = sides[0] <= 0 && sides[1] <= 0 && sides[2] <= 0;
        return noneNegative || nonePositive;
    }
};

}  // namespace qm::test
