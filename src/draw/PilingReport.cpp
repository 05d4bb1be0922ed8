/*
 * Builds the piling report line by line and writes it as an RTF file in the job folder.
 * PilingReportLines writes the heading, then visits the designed piles; for each it looks up the
 * grid reference and a surveyed point and turns the difference between the two positions into
 * millimetres. PileLine lays those figures out in fixed columns. Positions are in metres until the
 * displacement is taken; the displacement and the report tolerance are in millimetres.
 */
#include "draw/PilingReport.h"

#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "document/Qm1Doc.h"
#include "draw/PilingGrids.h"
#include "jobdb/PointStore.h"
#include "plot/PlotControlParams.h"

#include <cmath>

namespace qm {

namespace {

// A design point's node lies within this of it.
constexpr double kNodeTolerance = 2.0;
// A surveyed point this far away or more counts as none.
constexpr double kFarthestSurveyed = 0.499;
constexpr double kMillimetresPerMetre = 1000.0;

// The displacements keep their sign while the excess is a magnitude: dx -62, dy 10 and tolerance
// 50 give DispX -62, DispY 10 and VarX 12. A displacement equal to the tolerance is not an excess.
std::string PileLine(const std::string& reference, int number, double dx, double dy, double tolerance)
{
    const char* ref = reference.c_str();
    const bool xOut = std::fabs(dx) > tolerance;
    const bool yOut = std::fabs(dy) > tolerance;
    if (xOut && yOut)
        return FormatC("%-12s%-10d%-12.0f%-12.0f%-12.0f%-12.0f", ref, number, dx, dy,
                       std::fabs(dx) - tolerance, std::fabs(dy) - tolerance);
    if (xOut)
        return FormatC("%-12s%-10d%-12.0f%-12.0f%-12.0f", ref, number, dx, dy, std::fabs(dx) - tolerance);
    // Twelve blanks fill the VarX column, so that the excess lands under VarY.
    if (yOut)
        return FormatC("%-12s%-10d%-12.0f%-12.0f            %-12.0f", ref, number, dx, dy,
                       std::fabs(dy) - tolerance);
    return FormatC("%-12s%-10d%-12.0f%-12.0f", ref, number, dx, dy);
}

}  // namespace

CReportLines PilingReportLines(CQm1Doc& document, const CPlotControlParams& plot, double tolerance)
{
    CReportLines lines;
    lines.AddLiteral(FormatC("JOB NAME: %s%s%s", document.GetJobDrive().c_str(),
                             document.GetJobFolder().c_str(), document.GetJobName().c_str()));
    lines.Add(FormatC("Date:  %s", FormatToday('/').c_str()));
    lines.Add(FormatC("Piling Report   Tolerance = %5.0f", tolerance));
    lines.Add("Grid Ref  Pile Pt    DispX      DispY      VarX       VarY");
    lines.Add(std::string(73, '_'));
    CPointStore& store = document.m_pointStore;
    const std::vector<PilingGridNodes> grids = PilingGridsOf(plot);
    ForEachDesignPile(document, plot.m_designPilesFrom, plot.m_designPilesTo, [&](const DesignPile& pile) {
        // Working copies for each pile keep pile.at as the design position that the displacement
        // below is measured from.
        WorldPoint snapped = pile.at;
        double snapTolerance = kNodeTolerance;
        const std::string reference = FindPilingGridRef(grids, store, snapped, snapTolerance);
        const std::optional<SurveyedPile> surveyed =
            FindSurveyedPile(store, pile, plot.m_surveyedPilesFrom, plot.m_surveyedPilesTo);
        if (!surveyed)
            return true;
        // The record is tested here so that kNotFound never reaches the store's getters below.
        if (surveyed->record == kNotFound || surveyed->distance >= kFarthestSurveyed) {
            lines.AddLiteral(FormatC("%-12s%-10d           No surveyed point found within 500mm",
                                     reference.c_str(), pile.number));
            return true;
        }
        // Surveyed minus design: a point 0.062 m east of its design position gives 62.
        const double dx = (store.GetEasting(surveyed->record) - pile.at.easting) * kMillimetresPerMetre;
        const double dy = (store.GetNorthing(surveyed->record) - pile.at.northing) * kMillimetresPerMetre;
        lines.AddLiteral(PileLine(reference, pile.number, dx, dy, tolerance));
        return true;
    });
    return lines;
}

bool WritePilingReport(CQm1Doc& document, const CPlotControlParams& plot, double tolerance)
{
    return OpenRtfReport(PilingReportLines(document, plot, tolerance),
                         document.GetJobDrive() + document.GetJobFolder() + kPilingReportName, false);
}

}  // namespace qm
