/*
 * Turns file names picked or remembered by the user into job paths, takes job paths apart, and
 * checks the job names found in them. The decisions rest on the name component that
 * SplitFolderAndName gives, so dots in folder names play no part. GetJobPath's result is meant for
 * SplitJobPath, which DescriptionPath in turn uses to find the job and folder.
 */
#include "jobdb/JobPath.h"

#include "common/NumberText.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/ProgramFolders.h"

#include <algorithm>
#include <array>

namespace qm {

namespace {

constexpr char kPointFilePrefix[] = "db.";
constexpr char kCollectorExtension[] = ".tnw";
constexpr char kCabinetExtension[] = ".cab";
constexpr char kDescriptionExtension[] = ".des";
constexpr char kAllPointFiles[] = "db.*";
constexpr char kTutorFolder[] = "Tutor/";
constexpr char kUnusableJobName[] =
    "The job name \"%s\" cannot be used: it holds a wildcard (* ? [ ]), a separator or a control "
    "character";
constexpr char kNotAJobPath[] = "%s is not a job: choose a file db.<job> or <job>.tnw";

bool StartsWithNoCase(std::string_view text, std::string_view start)
{
    return text.size() >= start.size() && EqualIgnoringAsciiCase(text.substr(0, start.size()), start);
}

bool EndsWithNoCase(std::string_view text, std::string_view end)
{
    return text.size() >= end.size() && EqualIgnoringAsciiCase(text.substr(text.size() - end.size()), end);
}

}  // namespace

std::string GetJobPath(const std::string& chosenPath)
{
    const FolderAndName split = SplitFolderAndName(chosenPath);
    // These forms must be recognised before the general rule below, which would turn "smith.tnw"
    // into "db.tnw".
    if (EndsWithNoCase(split.name, kCabinetExtension) || EndsWithNoCase(split.name, kCollectorExtension) ||
        StartsWithNoCase(split.name, kPointFilePrefix)) {
        return chosenPath;
    }
    const std::size_t point = split.name.rfind('.');
    if (point == std::string::npos)
        return split.folder + kPointFilePrefix + split.name;
    // The last point decides and is kept in the extension: "a.b.job" gives "db.job". A name ending
    // in a point gives "db.", which SplitJobPath refuses.
    return split.folder + "db" + split.name.substr(point);
}

std::optional<JobPathParts> SplitJobPath(const std::string& jobPath)
{
    const FolderAndName split = SplitFolderAndName(jobPath);
    JobPathParts parts;
    parts.folder = split.folder;
    if (StartsWithNoCase(split.name, kPointFilePrefix)) {
        // sizeof counts the closing NUL, hence the - 1. The prefix is tested first, so "db.x.tnw"
        // is the ordinary job "x.tnw" and no collector job.
        parts.job = split.name.substr(sizeof kPointFilePrefix - 1);
    } else if (EndsWithNoCase(split.name, kCollectorExtension)) {
        parts.job = split.name.substr(0, split.name.size() - (sizeof kCollectorExtension - 1));
        parts.collector = true;
    }
    // Catches a name of neither form as well as a bare "db." or ".tnw".
    if (parts.job.empty())
        return std::nullopt;
    return parts;
}

std::string DescriptionPath(const std::string& jobPath)
{
    const std::optional<JobPathParts> parts = SplitJobPath(jobPath);
    if (!parts)
        return {};
    return JobFileFoundOrNamed(parts->drive + parts->folder, parts->job + kDescriptionExtension);
}

std::string OpenInitialFileName(const std::string& mostRecentFile)
{
    if (mostRecentFile.empty())
        return BaseFolder() + kTutorFolder + kAllPointFiles;
    const FolderAndName split = SplitFolderAndName(mostRecentFile);
    const std::size_t point = split.name.find('.');
    if (point == std::string::npos)
        return split.folder + kAllPointFiles;
    // Cut at the first point, unlike GetJobPath, which uses the last: "DB.a.b" gives "db.*" and
    // "Smith.tnw" gives "smith.*".
    return split.folder + LowerAscii(split.name.substr(0, point + 1)) + "*";
}

bool IsReservedJobName(const std::string& job)
{
    static constexpr std::array<const char*, 4> kReserved = {"nul", "prn", "aux", "con"};
    // Only the whole name counts: "CON" is reserved, "con1" is not.
    return std::any_of(kReserved.begin(), kReserved.end(),
                       [&](const char* reserved) { return EqualIgnoringAsciiCase(job, reserved); });
}

bool IsUsableJobName(const std::string& job)
{
    return IsSafeNameComponent(job) && job.find_first_of("*?[]") == std::string::npos;
}

std::string UnusableJobNameMessage(const std::string& job)
{
    return FormatC(kUnusableJobName, job.c_str());
}

std::string NotAJobPathMessage(const std::string& path)
{
    return FormatC(kNotAJobPath, path.c_str());
}

}  // namespace qm
