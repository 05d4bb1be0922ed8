/*
 * Carries out a volume calculation between two surfaces, from the request to the report.
 * RunVolumeBetweenSurfaces gets the point stores from RunStores, loads and checks both models,
 * trims the overlay to a closed string if one is given, then computes, reports and, with isopachs,
 * saves contours. Both models may work on one store, even the document's own, and the split adds
 * points to the overlay's store. The record count is therefore taken before the split, and the
 * added points are deleted only once the results have been used.
 */
#include "surface/SurfaceVolumeRun.h"

#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/JobPath.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"
#include "surface/JobSurfaces.h"
#include "surface/OtherJobStore.h"
#include "surface/SaveContours.h"
#include "surface/SurfaceVolume.h"
#include "surface/TriangleSetEx.h"

#include <vector>

namespace qm {

namespace {

constexpr char kInvalidFolder[] = "Invalid string folder - fix or delete it";
constexpr char kInvalidString[] = "Invalid string - fix or delete it";
constexpr char kNotClosed[] = "string needs to be closed";

// The parts are joined with nothing between them, so the drive and folder have to bring their own
// separators.
std::string OwnPointFile(const CQm1Doc& document)
{
    return document.GetJobDrive() + document.GetJobFolder() + "db." + document.GetJobName();
}

// The point stores of the run: the document's for its own job, others opened once a path and
// released unwritten at the end.
class RunStores {
public:
    explicit RunStores(CQm1Doc& document) : document_(document) {}
    RunStores(const RunStores&) = delete;
    RunStores& operator=(const RunStores&) = delete;

    // The pointer is borrowed from this object or the document, and is null when the path is
    // refused or the file cannot be opened. When both surfaces belong to one job, the second call
    // returns the same store, so both models see the same points.
    CPointStore* Open(const std::string& path)
    {
        if (EqualIgnoringAsciiCase(path, OwnPointFile(document_)))
            return &document_.m_pointStore;
        for (auto& [opened, store] : others_)
            if (EqualIgnoringAsciiCase(opened, path))
                return store.get();
        if (!IsPointFilePath(path)) {
            UiServices::Current().Message(NotAJobPathMessage(path), MessageIcon::Warning);
            return nullptr;
        }
        OtherJobStore store = OpenOtherJobStore(path);
        if (!store)
            return nullptr;
        others_.emplace_back(path, std::move(store));
        return others_.back().second.get();
    }

private:
    CQm1Doc& document_;
    std::vector<std::pair<std::string, OtherJobStore>> others_;
};

bool LoadChecked(CTriangleSetEx& model, CPointStore& store, const std::string& path, int number, int type,
                 const char* checkName)
{
    // Load is not told which surface to read, so the store, path, number and type have to be set
    // before it. A CheckModel result other than 0 counts as failure.
    model.SetPointStore(&store);
    model.SetJobPathFromFile(path);
    model.SetSurfaceNumber(number);
    model.SetSurfaceType(type);
    model.Load(true);
    return model.CheckModel(checkName) == 0;
}

// The closed bounding string's vertices; false after a message when there is none.
bool ReadBoundingString(CQm1Doc& document, const VolumeBetweenSurfacesRequest& request,
                        std::vector<double>& eastings, std::vector<double>& northings)
{
    UiServices& ui = UiServices::Current();
    // The folder combo lists the names in lower case.
    CStringFolder* folder = FindJobFolder(document, request.boundingFolder);
    if (folder == nullptr) {
        ui.Message(kInvalidFolder, MessageIcon::Warning);
        return false;
    }
    const int s = folder->FindString(request.boundingId);
    if (s < 0) {
        ui.Message(kInvalidString, MessageIcon::Warning);
        return false;
    }
    // The flags are brought up to date before IsClosed is asked, or the test could go by an old
    // state of the string.
    folder->UpdateClosedFlags();
    if (!folder->GetStore().IsClosed(s)) {
        ui.Message(kNotClosed, MessageIcon::Warning);
        return false;
    }
    // A vertex without a position is left out of both arrays, so they keep the same length and
    // stay paired by index.
    for (int i = 0; i < folder->GetStore().GetVertexCount(s); ++i)
        if (const auto position = folder->GetVertexPosition(s, i)) {
            eastings.push_back(position->easting);
            northings.push_back(position->northing);
        }
    return true;
}

// Deletes the records from first to the store's end, by their point numbers (the split's points).
void DeleteRecordsFrom(CPointStore& store, int first)
{
    // The numbers are gathered before anything is deleted, so the deletes cannot disturb the walk
    // over the records. When first equals the record count, nothing is deleted.
    std::vector<int> numbers;
    for (int record = first; record < store.GetCount(); ++record)
        numbers.push_back(store.GetNumber(record));
    for (const int number : numbers)
        store.DeletePoint(number, true);
}

}  // namespace

bool IsPointFilePath(const std::string& path)
{
    // A job name has to follow the prefix: "DB.SITE1" is tested as "SITE1", while a bare "db."
    // already fails on its length.
    const std::string name = SplitFolderAndName(path).name;
    return name.size() > 3 && EqualIgnoringAsciiCase(name.substr(0, 3), "db.") &&
           IsUsableJobName(name.substr(3));
}

bool RunVolumeBetweenSurfaces(CQm1Doc& document, const VolumeBetweenSurfacesRequest& request)
{
    UiServices& ui = UiServices::Current();
    // Declared ahead of the models, so it is destroyed after them: they are given pointers to the
    // stores it holds.
    RunStores stores(document);
    CPointStore* baseStore = stores.Open(request.baseJob);
    if (baseStore == nullptr)
        return false;
    CTriangleSetEx base;
    if (!LoadChecked(base, *baseStore, request.baseJob, request.baseSurface, request.baseType,
                     "Base Surface"))
        return false;
    CPointStore* overlayStore = stores.Open(request.overlayJob);
    if (overlayStore == nullptr)
        return false;
    CTriangleSetEx overlay;
    if (!LoadChecked(overlay, *overlayStore, request.overlayJob, request.overlaySurface, request.overlayType,
                     "OverlaySurface"))
        return false;

    const bool bounded = !request.boundingFolder.empty() && !request.boundingId.empty();
    // Records from this index on are the ones the split adds. The count has to be taken before the
    // split, or DeleteRecordsFrom would miss some of them.
    const int firstAdded = overlayStore->GetCount();
    if (bounded) {
        std::vector<double> eastings, northings;
        if (!ReadBoundingString(document, request, eastings, northings))
            return false;
        ui.Status("Opening up boundary file");
        // The overlay's own model file is never written from here: it works as a temporary set.
        overlay.SetSurfaceNumber(-1);
        ui.Status("Read in boundary file");
        if (overlay.SplitAlongPolyline(eastings, northings) != 0)
            return false;
        ui.Status("Finished merging temporary triangles with boundary");
        // The split has to come first: it makes triangle edges follow the string, so that dropping
        // the triangles outside leaves a border along it.
        overlay.KeepInsidePolygon(eastings, northings);
        ui.Status("Deleted triangles outside boundary from temporary triangles");
    }

    CSurfaceVolume volume;
    volume.Compute(base, overlay, &document, request.isopachs, request.major, request.minor);
    volume.WriteReport(request.baseJob, request.baseName, request.baseType, request.overlayJob,
                       request.overlayName, request.overlayType, request.fileName);
    // Compute wrote the isopach cuts for the document's active surface, so the contours are saved
    // for that one and not for the base or overlay number.
    if (request.isopachs != 0)
        if (CSurfaceList* surfaces = SurfacesOf(document))
            SaveContours([&ui](const std::string& stage) { ui.Status(stage); }, document.GetJobDrive(),
                         document.GetJobFolder(), document.GetJobName(), *surfaces,
                         document.GetActiveSurface(), 1);
    if (bounded)
        DeleteRecordsFrom(*overlayStore, firstAdded);
    ui.Status("");
    // True means that the calculation ran; whether the report was written does not change it.
    return true;
}

}  // namespace qm
