#pragma once

#include <string>

namespace qm {

// File New for the job path the job file dialog returned: refuses a job that already holds points
// ("Job already exists. use File Open"), a reserved job name and a name that cannot name files,
// else creates the empty point file (an existing empty one, in any case, is taken as it is). True
// when the path is to be opened as a document; every refusal and failure is shown.
bool CreateNewJob(const std::string& jobPath);

}  // namespace qm
