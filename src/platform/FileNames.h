#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qm {

// The path of an existing regular file in folder whose name equals name without regard to ASCII
// case, an exact match preferred; empty when there is none. folder may end with '/' or not. Jobs
// copied from Windows hold their files in any case.
std::string FindFileNoCase(const std::string& folder, const std::string& name);

// True when name, taken from a file, the clipboard or a typed field, can be one component of a file
// path: not empty, not "." or "..", no '/' or '\\', no drive form such as "C:", no control
// characters (below 0x20, and 0x7F). Any other byte is allowed (Windows-1252 texts).
bool IsSafeNameComponent(const std::string& name);

// The folder part of a path, up to and with its last '/' (trailing slashes of the path itself are
// passed over, so a folder's folder is its parent); "/" stays "/"; empty when there is no '/'.
std::string FolderOfPath(const std::string& path);

// The path of a job file in a folder (ending with '/'): an existing regular file of that name in any
// case, else the name as given.
std::string JobFileFoundOrNamed(const std::string& folder, const std::string& name);

// True when a file name in a job folder names a file of the job, without regard to ASCII case: the
// job as its extension (db.<job>, <folder>.<job>), or as the start of the name before a point or a
// blank (<job>.JOB, "<job> AuditTrail.rtf").
bool IsJobFileName(const std::string& name, const std::string& job);

// The names of the folder's regular files that end with the extension (with its point) in any ASCII
// case and are longer than it, in byte order; none when the folder cannot be read. The folder is
// taken as given: an empty one is read as no folder.
std::vector<std::string> FileNamesWithExtension(const std::string& folder, std::string_view extension);

// True when nothing of any kind exists at the path.
bool FileIsMissing(const std::string& path);

// A path split after its last '/': the folder with that '/' (empty when there is none) and the
// file name after it (empty when the path ends with '/').
struct FolderAndName {
    std::string folder;
    std::string name;
};
FolderAndName SplitFolderAndName(const std::string& path);

// A job file's path: drive + folder + name + "." + extension. On Linux the drive is empty and the
// folder ends with '/'.
std::string JobFilePath(const std::string& drive, const std::string& folder, const std::string& name,
                        const std::string& extension);

}  // namespace qm
