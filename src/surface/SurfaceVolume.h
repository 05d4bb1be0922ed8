#pragma once

#include "surface/CutFill.h"

#include <string>
#include <vector>

namespace qm {

class CContourSet;
class CQm1Doc;
class CTriangleSet;
class CTriangleSetEx;

// The cut, fill and matching areas, surface areas and volumes between a base surface and an
// overlay surface (depth = overlay - base, so fill is overlay above base), the isopach cuts between
// them, and the report "Calculation of Volumes Between Surfaces". Also the storage-capacity (dam)
// volumes of one surface. Lives for one calculation.
class CSurfaceVolume {
public:
    // Fills the eight sums over every base and overlay triangle pair whose plan boxes meet: the
    // polygon where the two overlap, fanned into prisms. Reorders both sets' vertices by easting.
    // With isopachs set, the fan's depths are cut at the minor interval and written as the cuts
    // of the document's active surface (the major interval goes into the cuts file's header).
    // Triangles with a null corner take no part, noted once each in m_notes.
    void Compute(CTriangleSetEx& base, CTriangleSetEx& overlay, CQm1Doc* document, int isopachs, double major,
                 double minor);
    // Appends the report's lines to m_notes after converting the sums to the job's distance unit in
    // place.
    void AppendReportLines(const std::string& baseJob, const std::string& baseSurfaceName, int baseType,
                           const std::string& overlayJob, const std::string& overlaySurfaceName,
                           int overlayType);
    // AppendReportLines, then writes m_notes as a new report named fileName in the job folder (see
    // VolumeReportPath) and opens it; then empties m_notes. False when the name was refused or the report not
    // written.
    bool WriteReport(const std::string& baseJob, const std::string& baseSurfaceName, int baseType,
                     const std::string& overlayJob, const std::string& overlaySurfaceName, int overlayType,
                     const std::string& fileName);
    // The storage-capacity volumes of the surface below each level from its lowest closed contour
    // up to the limit (at most its highest closed contour), written as "damvol.rtf" in the job
    // folder and opened. False after a message when the contours give no reservoir.
    bool CalcStorageCapacityVolumes(CTriangleSet& triangleSet, CContourSet& contourSet, double limit,
                                    double interval);

    CutFillSums Sums() const;

    double m_cutArea = 0.0;
    double m_fillArea = 0.0;
    double m_matchingArea = 0.0;
    double m_cutSurfaceArea = 0.0;
    double m_fillSurfaceArea = 0.0;
    double m_matchingSurfaceArea = 0.0;
    double m_cutVolume = 0.0;
    double m_fillVolume = 0.0;
    CQm1Doc* m_document = nullptr;
    // The notes of triangles passed over, then the report lines.
    std::vector<std::string> m_notes;
    // The first line of both reports, after its blanks; no name is kept for it yet.
    std::string m_companyName;

private:
    void SetSums(const CutFillSums& sums);
};

}  // namespace qm
