#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

class CQm1Doc;

// The parts of a job that other subsystems keep, in the order the job's open sequence reads them
// (the document reads the road range tables and the road templates itself between the road
// parameters and the road objects).
enum class JobPart {
    Texts,           // the stored texts, <job>.txt
    Hatches,         // the hatch patterns of the Variable folder
    Surfaces,        // the surface list
    SurfaceModel,    // the active surface's triangles (a WorkingSurfaceModel)
    Contours,        // the active surface's contours
    RoadParameters,  // <job>.rdp
    RoadObjects,     // superelevation usage, design lines, formations, cross sections
};
inline constexpr int kJobPartCount = 7;

// Failure texts of a save, each naming its file.
using JobWriteFailures = std::vector<std::string>;

// One part's data, owned by the document from the step of the open sequence that reads it until
// the job closes.
class JobPartData {
public:
    virtual ~JobPartData() = default;
    // The part's writes at the job's save, which calls the texts, then the road objects (their
    // vertical designs), then the road parameters. True when everything was written; otherwise
    // each failure is added. Parts that write nothing at a save keep this one.
    virtual bool Save(JobWriteFailures&) { return true; }
    // The part's writes when the job closes, after the save, in the order of the parts (the
    // surface list writes itself here).
    virtual bool Close(JobWriteFailures&) { return true; }
};

// Reads a part of a job at its step of the open sequence. A part whose subsystem registered no
// reader is not read, and its files are left exactly as they are.
using JobPartReader = std::function<std::unique_ptr<JobPartData>(CQm1Doc& document)>;

// The readers the subsystems register at start-up.
class JobPartReaders {
public:
    static void Register(JobPart part, JobPartReader reader);
    static void Unregister(JobPart part);
    // The part's reader, or none.
    static const JobPartReader* Find(JobPart part);
};

}  // namespace qm
