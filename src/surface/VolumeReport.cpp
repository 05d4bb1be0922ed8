/*
 * Names the units, file and heading of volume reports and hands finished lines to the RTF writer.
 * A typed name goes through VolumeReportPath first, which returns an empty path for one it
 * rejects; WriteVolumeReport takes that empty path as the sign to warn and write nothing.
 */
#include "surface/VolumeReport.h"

#include "common/RtfReport.h"
#include "common/UnitTables.h"
#include "document/Qm1Doc.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cctype>

namespace qm {

namespace {

constexpr char kReportExtension[] = ".rtf";

bool EndsWithRtf(const std::string& name)
{
    constexpr std::size_t length = sizeof kReportExtension - 1;
    // The length test keeps name.end() - length inside the name, so a bare ".rtf" of exactly 4
    // characters does not count as having the extension. Only the name's side is lowered:
    // "Vol.RTF" matches, and the constant must stay lower case.
    if (name.size() <= length)
        return false;
    return std::equal(name.end() - length, name.end(), kReportExtension,
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
}

}  // namespace

VolumeUnitWords VolumeUnitWordsOf(int distanceUnit)
{
    switch (distanceUnit) {
    case kDecimalFeet:
    case kFeetAndInches: return {"sq. feet", "cubic feet"};
    case kLinks: return {"sq. links", "cubic links"};
    case kUsSurveyFeet: return {"sq. US survey feet", "cubic US survey feet"};
    case kSpanishVaras: return {"sq. varas", "cubic varas"};
    default: return {"sq. metres", "cubic metres"};
    }
}

std::string VolumeReportPath(const CQm1Doc& document, const std::string& name)
{
    if (!IsSafeNameComponent(name))
        return {};
    return document.GetJobDrive() + document.GetJobFolder() + name +
           (EndsWithRtf(name) ? "" : kReportExtension);
}

bool WriteVolumeReport(const CReportLines& lines, const std::string& path, const std::string& name)
{
    if (path.empty()) {
        UiServices::Current().Message("Invalid report file name " + name, MessageIcon::Warning);
        return false;
    }
    return OpenRtfReport(lines, path, false);
}

std::string CompanyLine(int blanks, const std::string& companyName)
{
    return std::string(static_cast<std::size_t>(blanks), ' ') + companyName;
}

}  // namespace qm
