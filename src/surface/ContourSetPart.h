#pragma once

#include "document/JobParts.h"
#include "surface/ContourSet.h"

#include <memory>

namespace qm {

class CQm1Doc;

// The job document's contour set: the contours of the active surface, bound at the job's opening
// to the document's working model, the document and its point store, and the job path with the
// document's surface list.
class JobContours final : public JobPartData {
public:
    explicit JobContours(CQm1Doc& document);
    CContourSet& Contours() { return contours_; }

private:
    CContourSet contours_;
};

// Binds the contour set of a job being opened.
std::unique_ptr<JobPartData> ReadJobContours(CQm1Doc& document);

// The document's contour set; none before the job's opening has bound it.
CContourSet* ContoursOf(CQm1Doc& document);

// The document's contour set pointed at the surface numbered surfaceNumber (the one a view shows);
// none without a document or before the job's opening has bound it.
CContourSet* ContoursOfSurface(CQm1Doc* document, int surfaceNumber);

}  // namespace qm
