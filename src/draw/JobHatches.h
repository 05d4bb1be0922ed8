#pragma once

#include "document/JobParts.h"
#include "draw/HatchLibrary.h"

#include <memory>

namespace qm {

class CQm1Doc;

// The hatch patterns of the installation, read when a job opens and kept with the job.
struct JobHatches : public JobPartData {
    CHatchLibrary library;
};

// Reads the Variable folder's hatch file for a job being opened ("Reading in hatch definitions").
std::unique_ptr<JobPartData> ReadJobHatches(CQm1Doc& document);

// The job's hatch library; none when the job has none.
const CHatchLibrary* HatchesOf(CQm1Doc& document);

}  // namespace qm
