#pragma once

#include "document/JobParts.h"
#include "surface/SurfaceList.h"

#include <memory>
#include <string>

namespace qm {

class CPointStore;
class CQm1Doc;

// The surface list of an open job, kept by the job document from the opening and saved by the job's
// close step.
class JobSurfaces : public JobPartData {
public:
    // Reads the surfaces of the document's job.
    explicit JobSurfaces(CQm1Doc& document);

    // Writes the surfaces files when the list changed; a failure is added, naming the file.
    bool Close(JobWriteFailures& failures) override { return list_.Save(failures); }

    CSurfaceList& List() { return list_; }

private:
    CSurfaceList list_;
};

// Reads the surfaces of a job being opened.
std::unique_ptr<JobPartData> ReadJobSurfaces(CQm1Doc& document);

// The surface list of the document's job; none before the job's opening has read it.
CSurfaceList* SurfacesOf(CQm1Doc& document);

// The surface list of a job by its drive, folder and name: the document's own list when the job is
// open in this program, so that every change goes to the list the job's close saves; else a
// read-only list read from the job's files (pointStore builds its default surface), never saved.
class JobSurfaceList {
public:
    JobSurfaceList(const std::string& drive, const std::string& folder, const std::string& job,
                   CPointStore& pointStore, int unitCode);
    JobSurfaceList(const JobSurfaceList&) = delete;
    JobSurfaceList& operator=(const JobSurfaceList&) = delete;

    CSurfaceList& operator*() const { return *list_; }
    CSurfaceList* operator->() const { return list_; }
    // True when the list is the open job's own.
    bool IsDocumentList() const { return own_ == nullptr; }

private:
    std::unique_ptr<CSurfaceList> own_;
    CSurfaceList* list_ = nullptr;
};

}  // namespace qm
