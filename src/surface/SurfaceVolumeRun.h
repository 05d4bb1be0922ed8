#pragma once

#include <string>

namespace qm {

class CQm1Doc;

// What the Volume Between Surfaces dialog gives its run: the two jobs by the paths of their db.<job>
// files with the surfaces chosen of each, the report name, the isopach switch and intervals and
// the bounding string (used when both its folder and its ID are given).
struct VolumeBetweenSurfacesRequest {
    std::string baseJob;
    int baseSurface = 0;
    int baseType = 0;
    std::string baseName;
    std::string overlayJob;
    int overlaySurface = 0;
    int overlayType = 0;
    std::string overlayName;
    std::string fileName = "volume.rtf";
    int isopachs = 0;
    double major = 2.0;
    double minor = 0.5;
    std::string boundingFolder;
    std::string boundingId;
};

// True when the path names a db.<job> file of a usable job name (any case of "db.").
bool IsPointFilePath(const std::string& path);

// The volumes between the two surfaces, reported: each job's points opened (the document's own
// store for its own job, another job's read and released unwritten), both models loaded and checked,
// the overlay split along the bounding string and cut to it, the computation, the report, and with
// isopachs the active surface's contours saved from the isopach cuts. The points the split added
// are deleted again. False after a message when the run stopped before computing.
bool RunVolumeBetweenSurfaces(CQm1Doc& document, const VolumeBetweenSurfacesRequest& request);

}  // namespace qm
