/*
 * Finds and deletes the files that belong to one job. DeleteJob derives the job name from the
 * source, ListJobFiles keeps the folder's files that BelongsToJob assigns to that job, and
 * DeleteJobFiles runs only after the user has confirmed the list. The other jobs are read from the
 * same directory listing, so that a file whose stem and extension name two different jobs goes to
 * just one of them.
 */
#include "jobdb/JobDeletion.h"

#include "common/NumberText.h"
#include "jobdb/JobPath.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <optional>
#include <set>
#include <string_view>
#include <system_error>

#include <unistd.h>

namespace qm {

namespace {

constexpr char kAreYouSure[] = "Are you sure - DATA WILL BE LOST FOREVER ?";
constexpr char kAndMore[] = "and %d more";
constexpr char kNothingToDelete[] = "Nothing to delete";
constexpr char kNoFilesFound[] = "No files %s found";
constexpr char kDeletingFile[] = "file %s";
constexpr char kDeleteFailed[] = "The delete file function failed error# %d source %s";
constexpr char kAuditTrailSuffix[] = " AuditTrail.rtf";
constexpr std::size_t kConfirmedNames = 20;

// The extensions of a job's files besides its name, separated by blanks.
constexpr std::string_view kJobFileExtensions =
    "tnw des JOB TMP mde str cls rtm rdp txt pcp o q b ncl rgd SPL rjd skw rkb lkb frm cab mfd csv tmp "
    "tnwtemp simpstad1 landgradingparameters";

struct NameParts {
    std::string stem;
    std::string extension;
};

// A file name split at its last '.'; nothing for a name without one.
std::optional<NameParts> SplitAtLastPoint(const std::string& name)
{
    const std::size_t point = name.rfind('.');
    if (point == std::string::npos)
        return std::nullopt;
    // The point itself is dropped: "a.b.txt" gives the stem "a.b" and the extension "txt".
    return NameParts{name.substr(0, point), name.substr(point + 1)};
}

// The names of the folder's regular files.
std::vector<std::string> RegularFileNames(const std::string& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    // The error_code forms do not throw for a folder that is missing or unreadable: the list is
    // then empty, and a failure partway keeps the names read so far.
    std::filesystem::directory_iterator entry(folder.empty() ? std::string(".") : folder, error);
    for (; !error && entry != std::filesystem::directory_iterator(); entry.increment(error)) {
        std::error_code typeError;
        if (entry->is_regular_file(typeError))
            names.push_back(entry->path().filename().string());
    }
    // Directory iteration has no specified order; sorting gives the confirmation and the deletion
    // a repeatable one.
    std::sort(names.begin(), names.end());
    return names;
}

// The jobs of the folder other than job, in lower case: the K of every db.K and K.tnw.
std::set<std::string> OtherJobs(const std::vector<std::string>& names, const std::string& job)
{
    std::set<std::string> jobs;
    for (const std::string& name : names) {
        const std::optional<JobPathParts> parts = SplitJobPath(name);
        if (parts && !EqualIgnoringAsciiCase(parts->job, job))
            jobs.insert(LowerAscii(parts->job));
    }
    return jobs;
}

bool BelongsToJob(const std::string& name, const std::string& job, const std::set<std::string>& otherJobs)
{
    if (EqualIgnoringAsciiCase(name, job + kAuditTrailSuffix))
        return true;
    const std::optional<NameParts> parts = SplitAtLastPoint(name);
    if (!parts)
        return false;
    const auto isOtherJob = [&](const std::string& text) { return otherJobs.count(LowerAscii(text)) != 0; };
    // The extension names the job, but a known job file extension after another job's name marks
    // that job's file: deleting job "txt" keeps "road.txt" when a job "road" exists.
    if (EqualIgnoringAsciiCase(parts->extension, job))
        return !(isOtherJob(parts->stem) && IsJobFileExtension(job));
    // The mirror case: deleting "road" keeps "road.lot5" when a job "lot5" exists, as "lot5" is no
    // known extension, but takes "road.txt" even beside a job "txt".
    if (EqualIgnoringAsciiCase(parts->stem, job))
        return !(isOtherJob(parts->extension) && !IsJobFileExtension(parts->extension));
    return false;
}

}  // namespace

bool IsJobFileExtension(const std::string& extension)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    // One of the letters C, U or M in either case and two digits, such as "c07".
    if (extension.size() == 3 && std::string_view("CUMcum").find(extension[0]) != std::string_view::npos &&
        isDigit(extension[1]) && isDigit(extension[2])) {
        return true;
    }
    // Compares whole words, one per turn. The last word has no blank after it, so substr takes all
    // that is left and the emptied rest ends the loop.
    for (std::string_view rest = kJobFileExtensions; !rest.empty();) {
        const std::size_t blank = rest.find(' ');
        if (EqualIgnoringAsciiCase(extension, rest.substr(0, blank)))
            return true;
        rest = blank == std::string_view::npos ? std::string_view() : rest.substr(blank + 1);
    }
    return false;
}

// The folder must be empty or end with its separator, because each name is appended to it
// directly.
std::vector<std::string> ListJobFiles(const std::string& folder, const std::string& job)
{
    const std::vector<std::string> names = RegularFileNames(folder);
    const std::set<std::string> otherJobs = OtherJobs(names, job);
    std::vector<std::string> paths;
    for (const std::string& name : names) {
        if (BelongsToJob(name, job, otherJobs))
            paths.push_back(folder + name);
    }
    return paths;
}

std::string DeleteConfirmation(const std::vector<std::string>& paths)
{
    std::string text = std::string(kAreYouSure) + "\n";
    // With 23 paths, 20 names are listed and the last line reads "and 3 more".
    const std::size_t shown = std::min(paths.size(), kConfirmedNames);
    for (std::size_t i = 0; i < shown; ++i)
        text += "\n" + SplitFolderAndName(paths[i]).name;
    if (paths.size() > shown)
        text += "\n" + FormatC(kAndMore, static_cast<int>(paths.size() - shown));
    return text;
}

bool DeleteJobFiles(const std::vector<std::string>& paths)
{
    UiServices& ui = UiServices::Current();
    bool allDeleted = true;
    for (const std::string& path : paths) {
        ui.Status(FormatC(kDeletingFile, path.c_str()));
        if (::unlink(path.c_str()) != 0) {
            // Saved at once, since the formatting and message calls below may change errno.
            const int error = errno;
            ui.Message(FormatC(kDeleteFailed, error, path.c_str()), MessageIcon::Error);
            allDeleted = false;
        }
    }
    ui.Status("");
    return allDeleted;
}

bool DeleteJob(const std::string& source)
{
    UiServices& ui = UiServices::Current();
    const auto [folder, name] = SplitFolderAndName(source);
    if (name.empty()) {
        ui.Message(kNothingToDelete);
        return false;
    }
    // A job path gives its own job. Failing that, the text after the last point is the job, and a
    // name without a point is the job itself.
    std::string job;
    if (const std::optional<JobPathParts> parts = SplitJobPath(source))
        job = parts->job;
    else if (const std::optional<NameParts> split = SplitAtLastPoint(name))
        job = split->extension;
    else
        job = name;
    if (!IsUsableJobName(job)) {
        ui.Message(UnusableJobNameMessage(job), MessageIcon::Warning);
        return false;
    }
    const std::vector<std::string> paths = ListJobFiles(folder, job);
    if (paths.empty()) {
        ui.Message(FormatC(kNoFilesFound, (folder + "*." + job).c_str()));
        return false;
    }
    if (ui.Ask(DeleteConfirmation(paths), AskButtons::OkCancel, MessageIcon::Warning) != Answer::Ok)
        return false;
    // The result is not passed on: true means that the deletion was confirmed and attempted, and
    // files that failed have each been reported by then.
    DeleteJobFiles(paths);
    return true;
}

}  // namespace qm
