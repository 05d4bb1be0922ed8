#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A job is the set of files in one folder whose common extension is the job's name. Its job path
// is the full path of its point file: drive + folder + "db." + job, or, for a data collector's
// job, drive + folder + job + ".tnw". On Linux the drive is empty and the folder ends with '/'.

// The parts of a job path, taken from its file-name component (a folder may hold dots).
struct JobPathParts {
    std::string drive;
    std::string folder;
    std::string job;
    // True for a data collector's job (<job>.tnw).
    bool collector = false;
};

// The file a job file dialog returned, as a job path. A cabinet (.cab) or collector file (.tnw) is
// returned as it stands. Otherwise the file name decides: one that starts with "db." is kept;
// "smith" gives db.smith; "smith.job" gives db.job (the extension names the job).
std::string GetJobPath(const std::string& chosenPath);

// Splits a job path: db.<job> gives job, <job>.tnw gives the collector job job (the prefix and the
// extension compared without case). Nothing for a path whose file name is neither, or whose job
// name is empty.
std::optional<JobPathParts> SplitJobPath(const std::string& jobPath);

// The job's description file <job>.des (an existing file of that name in any case preferred);
// empty when jobPath is no job path.
std::string DescriptionPath(const std::string& jobPath);

// The initial file name of File Open: the folder of the most recent file with the start of its
// file name up to and with its first point followed by "*" (".../db.smith" gives ".../db.*"), or
// the folder + "db.*" when that name holds no point; without a recent file, the base folder +
// "Tutor/" + "db.*".
std::string OpenInitialFileName(const std::string& mostRecentFile);

// True for the names the Windows file system keeps for devices: nul, prn, aux and con (any case).
bool IsReservedJobName(const std::string& job);

// True when a job name can name the job's files: one safe path component without the wildcards
// '*', '?', '[' and ']' (which would select other jobs' files).
bool IsUsableJobName(const std::string& job);

// The message for a job name that IsUsableJobName refuses.
std::string UnusableJobNameMessage(const std::string& job);

// The message for a path that is no job path.
std::string NotAJobPathMessage(const std::string& path);

}  // namespace qm
