#pragma once

#include "plot/PlotControlParams.h"
#include "testing/PointStoreTesting.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace qm::test {

// A job of three points: 5 "FENCE" at (1000, 2000), 12 "AB" at (900.5, 2500) and 30 "WALL" at
// (1500, 1800.25), so its lowest easting is 900.5, its lowest northing 1800.25, its numbers run
// from 5 to 30 and its codes from "AB" to "WALL".
class PlotParamsJobTest : public PointStoreTest {
protected:
    void SetUp() override;

    // The job's parameters, read from <job>.pcp as a view's first update does.
    std::unique_ptr<CPlotControlParams> MakeParams();
    std::string JobPath(const std::string& name) const { return JobFile(name).string(); }
};

// Checks that the record holds the built-in defaults of a job with those extremes.
void ExpectBuiltInDefaults(const CPlotControlParams& params, double lowestEasting, double lowestNorthing,
                           int lowestNumber, int highestNumber, const std::string& lowestCode,
                           const std::string& highestCode, const std::string& pointFile);
// The same for the job of PlotParamsJobTest in folder.
void ExpectJobDefaults(const CPlotControlParams& params, const std::string& folder);

// The record stored through an archive.
std::vector<std::uint8_t> StoredBytes(CPlotControlParams& params);

}  // namespace qm::test
