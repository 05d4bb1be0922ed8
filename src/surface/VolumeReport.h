#pragma once

#include "common/ReportLines.h"

#include <string>

namespace qm {

class CQm1Doc;

// The words of areas and volumes in a distance unit: "sq. feet" and "cubic feet" for the feet
// units, "sq. links", "sq. US survey feet", "sq. varas" and their cubic words for the others,
// metres for any other code.
struct VolumeUnitWords {
    const char* area;
    const char* volume;
};
VolumeUnitWords VolumeUnitWordsOf(int distanceUnit);

// Where a report typed as name goes: that name in the job folder, with ".rtf" added when it ends
// otherwise (so that opening it shows the report and never runs a file). Empty when the name is
// not one plain file name (separators, "..", an absolute name, control characters).
std::string VolumeReportPath(const CQm1Doc& document, const std::string& name);

// Writes the lines as a new report at the path and opens it; false, with "Invalid report file name
// <name>" shown, when the path is empty.
bool WriteVolumeReport(const CReportLines& lines, const std::string& path, const std::string& name);

// The blanks and the company name of a report's first line.
std::string CompanyLine(int blanks, const std::string& companyName);

}  // namespace qm
