/*
 * Takes the DEM points through to a contour file on disk: open the plan, triangulate the store,
 * set the intervals over the height range, calculate, save. Each stage uses what the one before
 * left in the document, so the order is fixed. ContourFile and Lines reach the document through
 * the plan and need it open; Lines reads the saved file, not the contours in memory.
 */
#include "DemContourJob.h"

#include "DemJob.h"
#include "platform/FileReading.h"
#include "shell/SurfacePainters.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
#include "surface/JobSurfaces.h"
#include "surface/SaveContours.h"
#include "surface/SurfaceList.h"
#include "surface/SurfaceParts.h"
#include "surface/Triangulator.h"

#include <algorithm>
#include <filesystem>

namespace qm::bench {

namespace {

// The store's points as the model's triangles over them, saved as the model of surface 1.
bool MakeModel(CQm1Doc& document)
{
    CTriangulator* model = TriangulatorOf(document);
    if (model == nullptr)
        return false;
    // Cleared first so that the saved model holds only the triangles added below.
    model->ClearArrays();
    model->SetSurfaceNumber(1);
    model->SetSurfaceType(0);
    TriangulateStore(document.m_pointStore, *model);
    return model->Save() == 0;
}

}  // namespace

bool DemContourJob::Open()
{
    RegisterSurfaceParts();
    RegisterSurfacePainters();
    const std::vector<std::uint8_t> dem = DemPointFile(false);
    if (dem.empty() || !plan.Open(dem))
        return false;
    CQm1Doc& document = *plan.document;
    CSurfaceList* surfaces = SurfacesOf(document);
    CSurface* surface = surfaces != nullptr ? surfaces->FindByNumber(1) : nullptr;
    CContourSet* contours = ContoursOf(document);
    // MakeModel stands last so that the costly triangulation runs only when the surface and
    // contour set exist.
    if (surface == nullptr || contours == nullptr || !MakeModel(document))
        return false;
    CPointStore& store = document.m_pointStore;
    // The starting values lie beyond real heights, so the first point replaces both.
    double low = 1e30, high = -1e30;
    // An int counter can pass 65,535, where a 16-bit one would wrap to 0.
    for (int record = 0; record < store.GetCount(); ++record) {
        low = std::min(low, store.GetHeight(static_cast<std::uint16_t>(record)));
        high = std::max(high, store.GetHeight(static_cast<std::uint16_t>(record)));
    }
    surface->RemoveAllContourIntervals();
    surface->AddContourInterval(1.0, "minor", low, high, false);
    surface->AddContourInterval(5.0, "major", low, high, false);
    contours->m_surfaceNumber = 1;
    // Here 0 means failure, whereas the model's Save above returns 0 for success.
    if (contours->Calculate(nullptr) == 0)
        return false;
    SaveContours({}, document.GetJobDrive(), document.GetJobFolder(), document.GetJobName(), *surfaces, 1, 1);
    return std::filesystem::exists(ContourFile());
}

std::string DemContourJob::ContourFile() const
{
    const CQm1Doc& document = *plan.document;
    return ContourFilePath(document.GetJobDrive(), document.GetJobFolder(), document.GetJobName(), 1);
}

std::vector<ContourLine> DemContourJob::Lines() const
{
    std::vector<std::uint8_t> bytes;
    // A non-empty result counts as a failed read, so callers get the same empty list as for a file
    // without lines.
    if (!ReadWholeFile(ContourFile(), 1u << 30, bytes).empty())
        return {};
    return ContourLinesOf(bytes);
}

}  // namespace qm::bench
