#pragma once

#include "common/ReportLines.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPointStore;

// How the points to set out are chosen, how each is shown and in which order.
enum class StakeOutKind { RadialDistance = 0, SelectedPoints = 1, PointRange = 2, ChainageRange = 3 };
enum class StakeOutFormat { Coordinates = 0, ChainageOffset = 1 };
enum class StakeOutOrder { PointNumber = 0, Chainage = 1, Selected = 2 };

// A row of the set-up grid: a set-up point and the range of point numbers or chainages it serves.
struct StakeOutRow {
    std::string setup;
    std::string range;
};

struct StakeOutRequest {
    StakeOutKind kind = StakeOutKind::PointRange;
    StakeOutFormat format = StakeOutFormat::Coordinates;
    StakeOutOrder order = StakeOutOrder::PointNumber;
    std::string setupPoints;      // a point list of set-ups, for radial distance and selected points
    double radialDistance = 0.0;  // metres
    std::vector<StakeOutRow> rows;
};

// The job's names and units the report shows its values in.
struct StakeOutJob {
    std::string name;  // drive, folder and job name
    std::string today;
    int distanceUnit = 0;
    int angleUnit = 0;
    bool northingFirst = false;
};

struct StakeOutLines {
    CReportLines lines;
    std::vector<std::string> messages;  // for the user, in the order met
    bool written = false;               // false: no report (a message says why)
};

// The stake-out report: per set-up, the bearing and distance to each point to set out with its
// coordinates or its chainage and offset. Deleted points are never listed. For selected points the
// selection (point numbers) is sorted in place by number, or by chainage road by road, as the order
// asks; it is left as it is for the order "Selected".
StakeOutLines StakeOutReportLines(CPointStore& store, const StakeOutRequest& request, const StakeOutJob& job,
                                  std::vector<std::int32_t>& selection);

}  // namespace qm
