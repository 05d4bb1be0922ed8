#pragma once

#include "cogo/RouteSetOut.h"

#include <memory>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;
class CStringFolder;

// Where the route's files go: the job's path parts, and the centre line string's folder path and ID
// (an empty folder path: no string).
struct RouteStoreRequest {
    std::string jobDrive;
    std::string jobFolder;
    std::string jobName;
    std::string stringFolderPath;
    std::string stringId;
};

// What storing the route did.
struct RouteStored {
    int nextPoint = 0;
    std::vector<int> numbers;
    // The centre line (its text file written), for the job to take; none when not asked.
    std::unique_ptr<CStringFolder> folder;
    // The curve numbers whose file could not be written.
    std::vector<int> unwrittenCurveFiles;
};

// The centre line string's folder path of the job for a typed folder name.
std::string RouteStringFolderPath(const std::string& jobDrive, const std::string& jobFolder,
                                  const std::string& name, const std::string& jobName);

// Writes the plan's curve files and stores its points through the job's mode settings as one batch
// that sorts the point orders once, numbered on from newPoint (a point the user declines is left
// out and the numbering goes on), then builds the centre line string of the stored points.
RouteStored StoreRoute(CQm1Doc& document, const RoutePlan& plan, int newPoint,
                       const RouteStoreRequest& request);

}  // namespace qm
