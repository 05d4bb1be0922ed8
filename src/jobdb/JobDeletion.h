#pragma once

#include <string>
#include <vector>

namespace qm {

// True for the extensions that the files of a job carry besides the job's name (<job>.des,
// <job>.str, ...), compared without case; "C", "U" or "M" followed by two digits included.
bool IsJobFileExtension(const std::string& extension);

// The paths of job's own files among the regular files of folder (ending with '/'), sorted by name.
// A file "A.B" (split at its last '.') belongs to job J when, without regard to case, B is J, A is
// J, or the name is "J AuditTrail.rtf"; but not when it belongs to another job K of the folder (a
// K for which db.K or K.tnw exists): "K.J" where J is a job-file extension is K's file, and "J.K"
// where K is not a job-file extension is K's file (a string folder named J).
std::vector<std::string> ListJobFiles(const std::string& folder, const std::string& job);

// The question that confirms a deletion: "Are you sure - DATA WILL BE LOST FOREVER ?" and the file
// names of the paths, at most 20, then "and %d more".
std::string DeleteConfirmation(const std::vector<std::string>& paths);

// Deletes the files, showing "file %s" as the status text before each and an empty status text at
// the end. A failed deletion is shown with the error number and the path, and the others are still
// deleted. True when every file was deleted.
bool DeleteJobFiles(const std::vector<std::string>& paths);

// Delete a Job for the source its dialog holds (a job path, or a file of the job): finds the job's
// files, asks to confirm with their names and deletes them. Shows why when there is nothing to
// delete, the job name is unusable or the job has no files. True when the deletion ran.
bool DeleteJob(const std::string& source);

}  // namespace qm
