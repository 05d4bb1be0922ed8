/*
 * Measures a surface against a horizontal plane and reports the result. The plane takes the place
 * of the base and the surface that of the overlay in the cut and fill prisms, so ground above the
 * level comes out as fill and ground below it as cut. The sums and the level stay in metres until
 * the report lines are built, and the conversion there works on copies.
 */
#include "surface/SurfaceVolumeToPlane.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "surface/SurfaceVolumePairing.h"
#include "surface/VolumeReport.h"

namespace qm {

namespace {

}  // namespace

CutFillSums VolumeToPlaneSums(const CTriangleSet& set, double level)
{
    CutFillSums sums;
    // The level goes in as the base height and the corner's own height as the overlay: level 10
    // and height 12.5 give a depth of 2.5, which is fill.
    for (const VolumeTriangle& t : ReadVolumeTriangles(set))
        if (t.valid && !t.nullHeight)
            sums += CutFillPrism({t.e[0], t.n[0], level, t.h[0]}, {t.e[1], t.n[1], level, t.h[1]},
                                 {t.e[2], t.n[2], level, t.h[2]});
    return sums;
}

std::vector<std::string> VolumeToPlaneReportLines(const CutFillSums& sums, double level, int distanceUnit)
{
    // The value is taken by copy because AreaToDisplay changes its argument in place; the caller's
    // sums stay as they were and can be used again.
    const auto area = [distanceUnit](double value) {
        AreaToDisplay(distanceUnit, value);
        return value;
    };
    const auto volume = [distanceUnit](double value) {
        VolumeToDisplay(distanceUnit, value);
        return value;
    };
    const double shownLevel = MetresToDisplayValue(distanceUnit, level);
    return {
        FormatC("Total Area is   %12.3f", area(sums.cutArea + sums.fillArea + sums.matchingArea)),
        FormatC("Surface Area is %12.3f",
                area(sums.cutSurfaceArea + sums.fillSurfaceArea + sums.matchingSurfaceArea)),
        "",
        FormatC("Total Area above         %8.3f is %12.3f", shownLevel, area(sums.fillArea)),
        FormatC("Total Surface Area above %8.3f is %12.3f", shownLevel, area(sums.fillSurfaceArea)),
        FormatC("Total Volume above       %8.3f is %12.3f", shownLevel, volume(sums.fillVolume)),
        "",
        FormatC("Total Area below         %8.3f is %12.3f", shownLevel, area(sums.cutArea)),
        FormatC("Total Surface Area below %8.3f is %12.3f", shownLevel, area(sums.cutSurfaceArea)),
        FormatC("Total Volume below       %8.3f is %12.3f", shownLevel, volume(sums.cutVolume)),
        "",
    };
}

bool ReportVolumeToPlane(const CQm1Doc& document, const CTriangleSet& set, double level,
                         const std::string& name)
{
    CReportLines lines;
    for (const std::string& line :
         VolumeToPlaneReportLines(VolumeToPlaneSums(set, level), level, document.m_modes.distanceOutputUnit))
        lines.AddLiteral(line);
    return WriteVolumeReport(lines, VolumeReportPath(document, name), name);
}

}  // namespace qm
