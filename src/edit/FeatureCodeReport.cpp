/*
 * Turns the library's rows into report lines, then hands them to the report writer, which stores
 * them in the job folder. Building the lines touches no file, and the date is passed in, so the
 * same input gives the same lines.
 */
#include "edit/FeatureCodeReport.h"

#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "platform/Cp1252.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr std::size_t kRuleLength = 79;
constexpr const char* kHeadings = "  Code       | Type   | Action               | Layer      | Folder";

}  // namespace

CReportLines FeatureCodeLibraryReportLines(const std::string& libraryName, const std::string& date,
                                           const std::vector<FeatureCodeRecord>& rows)
{
    CReportLines lines;
    lines.Add(FormatC("Feature Code Library:- %s", libraryName.c_str()));
    lines.Add(FormatC("Date:- %s", date.c_str()));
    lines.Add("");
    lines.Add(std::string(kRuleLength, '-'));
    lines.Add(kHeadings);
    lines.Add(std::string(kRuleLength, '-'));
    for (const FeatureCodeRecord& row : rows) {
        if (row.code.empty())
            continue;
        // Each field is padded and also cut to its width: with 8, AB gains six blanks and
        // ABCDEFGHIJ becomes ABCDEFGH.
        lines.Add(FormatC("  %-8.8s     %-2.2s       %-20.20s     %-6.6s       %-8.8s", row.code.c_str(),
                          row.type.c_str(), row.action.c_str(), row.layer.c_str(), row.folder.c_str()));
    }
    return lines;
}

bool PrintFeatureCodeLibrary(const std::string& jobFolder, const std::string& libraryName,
                             const std::vector<FeatureCodeRecord>& rows)
{
    WaitCursorScope wait;
    // Only the library name is converted from UTF-8; the rows' texts go in as they are. The job
    // folder must end with its separator, since the file name is appended directly.
    return OpenRtfReport(FeatureCodeLibraryReportLines(Utf8ToCp1252(libraryName), FormatToday('/'), rows),
                         jobFolder + kFeatureCodeReportName, false);
}

}  // namespace qm
