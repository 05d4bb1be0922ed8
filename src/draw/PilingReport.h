#pragma once

#include "common/ReportLines.h"

#include <string>

namespace qm {

class CPlotControlParams;
class CQm1Doc;

inline constexpr char kPilingReportName[] = "lotlist.rtf";
// The tolerance the command offers, in millimetres.
inline constexpr double kDefaultPilingTolerance = 50.0;

// The piling report: the job, the date and the tolerance (millimetres), then a line for every
// designed pile of the plot parameters' design range with its grid reference (the node within 2 m
// of it), its number and the displacement of its surveyed point in millimetres, east and north,
// with by how much each exceeds the tolerance.
CReportLines PilingReportLines(CQm1Doc& document, const CPlotControlParams& plot, double tolerance);

// Writes the report as lotlist.rtf in the job folder and opens it; false when nothing was written.
bool WritePilingReport(CQm1Doc& document, const CPlotControlParams& plot, double tolerance);

}  // namespace qm
