/*
 * Checks a new job's path in a fixed order and creates its empty point file once every check has
 * passed. A file already there is looked for before the name is judged, so a job with data gets
 * the File Open message even if its name is reserved. Each refusal shows its message and returns
 * false at once, leaving the disk untouched.
 */
#include "jobdb/JobCreation.h"

#include "common/NumberText.h"
#include "jobdb/JobPath.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

#include <optional>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

constexpr char kJobAlreadyExists[] = "Job already exists. use File Open";
constexpr char kReservedJobName[] =
    "The job name you wish to use is a reserved word.\nYou will have to use another name";
constexpr char kFailedToCreateFile[] = "Failed to create file %s";

bool IsEmptyFile(const std::string& path)
{
    // A file whose status cannot be read does not count as empty, so CreateNewJob refuses it as an
    // existing job.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && status.st_size == 0;
}

}  // namespace

bool CreateNewJob(const std::string& jobPath)
{
    UiServices& ui = UiServices::Current();
    const std::optional<JobPathParts> parts = SplitJobPath(jobPath);
    if (!parts) {
        ui.Message(NotAJobPathMessage(jobPath), MessageIcon::Warning);
        return false;
    }
    const std::string existing = FindFileNoCase(parts->drive + parts->folder,
                                                jobPath.substr(parts->drive.size() + parts->folder.size()));
    if (!existing.empty() && !IsEmptyFile(existing)) {
        ui.Message(kJobAlreadyExists, MessageIcon::Warning);
        return false;
    }
    if (IsReservedJobName(parts->job)) {
        ui.Message(kReservedJobName, MessageIcon::Warning);
        return false;
    }
    if (!IsUsableJobName(parts->job)) {
        ui.Message(UnusableJobNameMessage(parts->job), MessageIcon::Warning);
        return false;
    }
    if (!existing.empty())
        return true;
    // Without O_TRUNC, a file that appears after the lookup keeps its contents.
    const int descriptor = ::open(jobPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0 || ::close(descriptor) != 0) {
        ui.Message(FormatC(kFailedToCreateFile, jobPath.c_str()), MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace qm
