#pragma once

#include <cstdint>
#include <vector>

namespace qm::bench {

// The point file of the DEM job that bench/make_dem_job.py writes (65,001 terrain points of the
// USGS sample DEM, at the cell centres or jittered); empty when the script could not run.
std::vector<std::uint8_t> DemPointFile(bool jitter);

}  // namespace qm::bench
