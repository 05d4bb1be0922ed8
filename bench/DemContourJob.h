#pragma once

// The DEM job (bench/make_dem_job.py, at the cell centres) open in a plan view of the benchmarks'
// size, with its model (the Delaunay triangulation of its points) and its contours at 1 m, major
// every 5 m, saved as <job>.C01: the job the contour benchmarks draw and clip.

#include "PlanViewJob.h"
#include "surface/ContourFile.h"

#include <string>
#include <vector>

namespace qm::bench {

struct DemContourJob {
    PlanViewJob plan;

    // Opens the job and makes its model and contours; false when any step fails.
    bool Open();
    std::string ContourFile() const;
    // The lines of the contour file.
    std::vector<ContourLine> Lines() const;
};

}  // namespace qm::bench
