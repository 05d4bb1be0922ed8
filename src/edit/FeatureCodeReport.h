#pragma once

#include "common/ReportLines.h"
#include "document/FeatureCodeLibrary.h"

#include <string>
#include <vector>

namespace qm {

// The name of the printed library, written into the job folder.
inline constexpr const char* kFeatureCodeReportName = "CodeLib.rtf";

// The lines of the printed library: its name, the date given, the column headings between two rules
// and one line a row whose CODE is not empty.
CReportLines FeatureCodeLibraryReportLines(const std::string& libraryName, const std::string& date,
                                           const std::vector<FeatureCodeRecord>& rows);

// Writes the printed library as a new portrait report <jobFolder>CodeLib.rtf, dated today, and
// opens it with the desktop's "open"; false when it could not be written or opened (said).
bool PrintFeatureCodeLibrary(const std::string& jobFolder, const std::string& libraryName,
                             const std::vector<FeatureCodeRecord>& rows);

}  // namespace qm
