#pragma once

// The plan the drawing-export benchmarks collect: 65,001 point symbols with a number and a height
// label each and 5,000 strings of 20 vertices.

#include "exchange/DrawingExport.h"

#include <string>
#include <vector>

namespace qm::bench {

// 1:10000 on a sheet of 1.2 m: the whole 10 km square is on the sheet.
inline constexpr double kExportPlotScale = 10000.0;
inline constexpr double kExportSheetSize = 1.2;

struct PlanPoint {
    double e;
    double n;
    double z;
    std::string number;
    std::string height;
};

struct Plan {
    std::vector<PlanPoint> points;
    std::vector<std::vector<PlanPoint>> strings;
};

// Made once and shared.
const Plan& BenchPlan();
// Draws the plan into a collector as the plan view's painters do.
void Collect(const Plan& plan, CDrawingExport& drawing);

}  // namespace qm::bench
