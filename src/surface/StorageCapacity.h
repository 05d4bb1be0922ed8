#pragma once

#include <string>
#include <vector>

namespace qm {

class CTriangleSet;

// The ground below each level of a reservoir: levels first, first + interval, ... and at each the
// plan area, surface area and (negative) volume of the surface below it, summed over the
// triangles that lie in the reservoir's bounding polygon.
struct StorageLevels {
    double first = 0.0;
    double interval = 1.0;
    std::vector<double> area;
    std::vector<double> surfaceArea;
    std::vector<double> volume;

    std::size_t Count() const { return area.size(); }
    double Level(std::size_t k) const { return first + static_cast<double>(k) * interval; }
};

// Levels from lowest up to top (truncate((top - lowest) / interval) + 1 of them; an interval below
// 0.001 is taken as 1). A triangle takes part when a corner lies inside the polygon, or all three
// lie on its boundary and their centroid inside; one with a null corner does not. Each level sums
// the cut part of the prism between the level and the triangle; a level more than 0.001 above a
// triangle's highest corner takes the whole triangle, through sums over the levels.
StorageLevels StorageCapacitySums(const CTriangleSet& set, const std::vector<double>& polygonEastings,
                                  const std::vector<double>& polygonNorthings, double lowest, double top,
                                  double interval);

// The report "Calculation of Dam Volumes": its heading with the company name and date, then one
// line a level (values in metres, volumes without their sign).
std::vector<std::string> StorageCapacityReportLines(const StorageLevels& levels,
                                                    const std::string& companyName, const std::string& date);

}  // namespace qm
