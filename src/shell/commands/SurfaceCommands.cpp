/*
 * Supplies the command table for surfaces: forming and merging triangle models, contours and their
 * labels, profiles, heights, volumes and areas. Whole-job operations are bound to the document,
 * while those that need a selection tool, a dialog or the drawing are bound to the plan view. The
 * work itself is done by the handlers named in the rows.
 */
#include "document/Commands.h"
#include "shell/ContourClipAndProfileCommands.h"
#include "shell/ContourLabelCommands.h"
#include "shell/Qm1View.h"
#include "shell/SurfaceMergeCommand.h"
#include "shell/SurfacePlanCommands.h"
#include "shell/commands/ArmFence.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"
#include "shell/commands/OpenCalculation.h"
#include "surface/ui/AddTriangleDlg.h"

namespace qm {

namespace {

using namespace command;

// Phrase for the combined surface row, kept beside the others so that the wording of the table can
// be changed in one place.
constexpr const char* kSurfaceList = "the surface list";
constexpr const char* kTriangleModel = "the triangle model";
// Shared by the string profile and the profiles and sections rows.
constexpr const char* kHeights = "point heights from a surface and profiles";

// Handlers come in three forms: a view member, a free function taking the target, and a template
// instantiated for one case, such as ArmFence with its fence action or OpenPointCalculation with
// its dialog class. The fifth column gives the on or off state, so the instant height row must
// pass nullptr for the availability rule to reach it. In the texts a single ampersand marks the
// shortcut letter and a doubled one shows as itself: "&Profiles && Sections" reads "Profiles &
// Sections" with P as the letter.
constexpr CommandRow kRows[] = {
    // The document's surface commands
    {kInstantHeightDisplay, "Enable Instantanous Height Display", Awaiting(Target::Document, kTriangleModel),
     nullptr, InstantHeightOn},
    {kMergeSurfaces, "&Merge Surfaces", OnDocument<RunMergeSurfaces>},
    {kCreateCombinedSurface, "Create Combined Surface", Awaiting(Target::Document, kSurfaceList)},
    {kAutoContourLabels, "&Auto", OnDocument<RunAutoContourLabels>},
    {kStringEdgeOfTriangles, "String Edge of Triangles", OnDocument<RunStringEdgeOfTriangles>},
    // The plan view's
    {kFormModel, "&Form Model", OnPlanView<&CQm1View::OnFormModel>},
    {kMergeWithTriangles, "&Merge with Triangles", OnPlanView<&CQm1View::OnMergeWithTriangles>},
    {kAddTriangles, "Add Triangles", OnPlanView<OpenPointCalculation<CAddTriangleDlg>>},
    {kSelectTrianglesByPolygon, "Select Triangles by Polygon",
     OnPlanView<ArmFence<FenceAction::SelectTriangles>>},
    {kSelectTrianglesByLine, "Select Tris by Intersecting Line",
     OnPlanView<ArmFence<FenceAction::SelectTrianglesCrossed>>},
    {kClipTriangles, "&Triangles", OnPlanView<&CQm1View::RemoveTrianglesByBoundaries>},
    {kCalculateContours, "&Calculate Contours", OnPlanView<&CQm1View::OnCalculateContours>},
    {kSaveContours, "&Save Contours", OnPlanView<&CQm1View::OnSaveContours>},
    {kClipContours, "&Contours", OnPlanView<RunContourClipping>},
    {kManualContourLabels, "&Manual", OnPlanView<&CQm1View::OnManualContourLabels>},
    {kSimpleProfile, "&Simple Profile", OnPlanView<ArmSimpleProfile>},
    {kMultiProfile, "&Multi Profile", OnPlanView<ArmMultiProfile>},
    {kStringProfile, "S&tring Profile", Awaiting(Target::PlanView, kHeights)},
    {kProfilesSections, "&Profiles && Sections", Awaiting(Target::PlanView, kHeights)},
    {kPointHeights, "Point &Heights", OnPlanView<&CQm1View::OnInterpolateHeights>},
    {kExportVrml, "Export VRML 3D", OnPlanView<&CQm1View::OnExportVrml>},
    {kSurfaceToSurface, "&Surface to Surface", OnPlanView<&CQm1View::OnVolumeBetweenSurfaces>},
    {kVolumeToPlane, "To a &Plane", OnPlanView<&CQm1View::OnVolumeToPlane>},
    {kStorageCapacity, "Storage &Capacity", OnPlanView<&CQm1View::OnStorageCapacity>},
    {kSurfaceArea, "Surface &Area...", OnPlanView<&CQm1View::OnSurfaceArea>},
};

}  // namespace

// Callers see the rows in the order written above, as a view onto the constant array without a
// copy.
std::span<const CommandRow> SurfaceCommandRows()
{
    return kRows;
}

}  // namespace qm
