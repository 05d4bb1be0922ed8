#include "document/Commands.h"
#include "shell/ContourLabelCommands.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"
#include "surface/ui/AddTriangleDlg.h"

namespace qm {

namespace {

using namespace command;

constexpr const char* kSurfaceList = "the surface list";
constexpr const char* kTriangleModel = "the triangle model";
constexpr const char* kModelEditing = "editing a model";
constexpr const char* kContourLabels = "contour drawing and labels";
constexpr const char* kVolumes = "the volumes";
constexpr const char* kHeights = "point heights from a surface and profiles";

void OpenAddTriangles(CQm1View& view)
{
    view.OpenCalculationDialog(
        [&view](const CalculationSetting& setting) { return new CAddTriangleDlg(setting, &view); });
}

constexpr CommandRow kRows[] = {
    // The document's surface commands
    {kInstantHeightDisplay, "Enable Instantanous Height Display", Awaiting(Target::Document, kTriangleModel),
     nullptr, InstantHeightOn},
    {kMergeSurfaces, "&Merge Surfaces", Awaiting(Target::Document, kSurfaceList)},
    {kCreateCombinedSurface, "Create Combined Surface", Awaiting(Target::Document, kSurfaceList)},
    {kAutoContourLabels, "&Auto", OnDocument<RunAutoContourLabels>},
    {kStringEdgeOfTriangles, "String Edge of Triangles", Awaiting(Target::Document, kModelEditing)},
    // The plan view's
    {kFormModel, "&Form Model", OnPlanView<&CQm1View::OnFormModel>},
    {kMergeWithTriangles, "&Merge with Triangles", OnPlanView<&CQm1View::OnMergeWithTriangles>},
    {kAddTriangles, "Add Triangles", OnPlanView<OpenAddTriangles>},
    {kSelectTrianglesByPolygon, "Select Triangles by Polygon", Awaiting(Target::PlanView, kModelEditing)},
    {kSelectTrianglesByLine, "Select Tris by Intersecting Line", Awaiting(Target::PlanView, kModelEditing)},
    {kClipTriangles, "&Triangles", OnPlanView<&CQm1View::RemoveTrianglesByBoundaries>},
    {kCalculateContours, "&Calculate Contours", OnPlanView<&CQm1View::OnCalculateContours>},
    {kSaveContours, "&Save Contours", OnPlanView<&CQm1View::OnSaveContours>},
    {kClipContours, "&Contours", Awaiting(Target::PlanView, kContourLabels)},
    {kManualContourLabels, "&Manual", OnPlanView<&CQm1View::OnManualContourLabels>},
    {kSimpleProfile, "&Simple Profile", Awaiting(Target::PlanView, kHeights)},
    {kMultiProfile, "&Multi Profile", Awaiting(Target::PlanView, kHeights)},
    {kStringProfile, "S&tring Profile", Awaiting(Target::PlanView, kHeights)},
    {kProfilesSections, "&Profiles && Sections", Awaiting(Target::PlanView, kHeights)},
    {kPointHeights, "Point &Heights", OnPlanView<&CQm1View::OnInterpolateHeights>},
    {kExportVrml, "Export VRML 3D", OnPlanView<&CQm1View::OnExportVrml>},
    {kSurfaceToSurface, "&Surface to Surface", OnPlanView<&CQm1View::OnVolumeBetweenSurfaces>},
    {kVolumeToPlane, "To a &Plane", OnPlanView<&CQm1View::OnVolumeToPlane>},
    {kStorageCapacity, "Storage &Capacity", OnPlanView<&CQm1View::OnStorageCapacity>},
    {kSurfaceArea, "Surface &Area...", Awaiting(Target::PlanView, kVolumes)},
};

}  // namespace

std::span<const CommandRow> SurfaceCommandRows()
{
    return kRows;
}

}  // namespace qm
