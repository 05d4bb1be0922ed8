#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {
class CPointStore;
class CTriangleSet;
}  // namespace qm

namespace qm::bench {

// The point file of the DEM job that bench/make_dem_job.py writes (the first `points` of its 65,001
// terrain points of the USGS sample DEM, at the cell centres or jittered); empty when the script
// could not run.
std::vector<std::uint8_t> DemPointFile(bool jitter, int points = 65001);

// The Delaunay triangulation of those records of the store as the model's triangles, their record
// indexes given.
void TriangulateRecords(CPointStore& store, const std::vector<std::uint16_t>& records, CTriangleSet& model);

// The same of every record of the store.
void TriangulateStore(CPointStore& store, CTriangleSet& model);

// The Delaunay triangulation of the store's points as the model of Natural surface 1 of the job in
// that folder (not saved).
void TriangulateAsSurfaceOne(CPointStore& store, const std::string& folder, CTriangleSet& model);

}  // namespace qm::bench
