#pragma once

#include <string>

namespace qm {

class CQm1Doc;
class CStringFolder;

// What the user is told when a typed folder name cannot name a folder of the job.
inline constexpr char kFolderNameMessage[] =
    "The folder name must be a plain name (no separators, \"..\", \":\" or control characters)";

// The job's folder of that name, its case disregarded as the job merges folders; none when absent.
CStringFolder* FindJobFolder(CQm1Doc& document, const std::string& name);

// The job's folder of that name, a new empty folder added to the job first when it has none; none
// when the name cannot name a folder (see CStringFolder::IsValidName).
CStringFolder* FindOrAddJobFolder(CQm1Doc& document, const std::string& name);

}  // namespace qm
