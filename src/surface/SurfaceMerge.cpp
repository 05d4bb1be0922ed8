/*
 * Builds the point selection and breaklines of a merged surface in which an overlay replaces the
 * part of a base surface beneath it. The marks in the point store carry the result from step to
 * step: base vertices are marked, those under the overlay are unmarked, overlay vertices are
 * marked, and the marks left become point ranges. Breaklines follow the same idea, with the base's
 * strings cut under the overlay before the overlay's are added. The document has one working
 * model, so the base must be finished with before the overlay is loaded, and the overlay before
 * the merged surface.
 */
#include "surface/SurfaceMerge.h"

#include "common/NumberText.h"
#include "common/PolygonGeometry.h"
#include "document/JobFolders.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "platform/UiServices.h"
#include "surface/JobSurfaces.h"
#include "surface/SlotGrid.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"
#include "surface/TriangleSet.h"
#include "surface/Triangulator.h"

#include <algorithm>
#include <array>
#include <string>

namespace qm {

namespace {

// A triangle's box is widened so that points on its edges are tested.
constexpr double kBoxMargin = 0.001;
constexpr int kProgressEvery = 10;
constexpr int kPointsACell = 4;

struct TriangleCorners {
    std::array<double, 3> eastings{};
    std::array<double, 3> northings{};

    PlanBox Box() const
    {
        const auto [minE, maxE] = std::minmax_element(eastings.begin(), eastings.end());
        const auto [minN, maxN] = std::minmax_element(northings.begin(), northings.end());
        // Corners with eastings from 10 to 20 give a box from 9.999 to 20.001.
        return {*minE - kBoxMargin, *minN - kBoxMargin, *maxE + kBoxMargin, *maxN + kBoxMargin};
    }
    static bool InBox(const PlanBox& box, double easting, double northing)
    {
        return easting >= box.minEasting && easting <= box.maxEasting && northing >= box.minNorthing &&
               northing <= box.maxNorthing;
    }
    bool Covers(double easting, double northing) const
    {
        // Any nonzero answer counts as covered.
        return PointInPolygon(eastings.data(), northings.data(), 3, easting, northing) != 0;
    }
};

bool ReadCorners(const CTriangleSet& model, int slot, TriangleCorners& corners)
{
    auto& e = corners.eastings;
    auto& n = corners.northings;
    return model.GetTriangleXY(slot, e[0], n[0], e[1], n[1], e[2], n[2]);
}

// Visits every triangle of the model that can be read with its box, showing "tri %d of %d" every
// 10 slots.
template <typename Visit>
void ForEachTriangle(const CTriangleSet& model, Visit visit)
{
    // One corner buffer serves all slots, so a visitor must not keep a reference to it after its
    // call.
    TriangleCorners corners;
    const int count = model.GetCount();
    for (int slot = 0; slot < count; ++slot) {
        if (slot % kProgressEvery == 0)
            UiServices::Current().Status(FormatC("tri %d of %d", slot, count));
        if (ReadCorners(model, slot, corners))
            visit(corners, corners.Box());
    }
}

// Loads the surface's model into the document's working model (an earlier model saved first).
CTriangulator* LoadModel(CQm1Doc& document, int number)
{
    // Loading replaces the model held before, so a caller must finish with one surface's triangles
    // before asking for the next.
    if (!document.ChangeActiveSurface(static_cast<std::int16_t>(number)))
        return nullptr;
    return TriangulatorOf(document);
}

std::string BreaklineFolderName(int number)
{
    // Surface 3 gives "discon3" and surface 12 "discon12"; the width of 1 is only a minimum.
    return FormatC("discon%1d", number);
}

// The merged surface's breakline folder, emptied, or made for the job.
CStringFolder& EmptyBreaklineFolder(CQm1Doc& document, int number)
{
    CStringFolder* folder = FindOrAddJobFolder(document, BreaklineFolderName(number));
    // Strings left from an earlier merge into this surface would otherwise mix with the new ones.
    folder->RemoveAllStrings();
    return *folder;
}

}  // namespace

// Triangles name their corners by point number, which is what MarkPoint takes, whereas ClearMark
// below takes a record index. Deleted triangles and those whose points cannot be had add no marks.
void MarkTriangleVertices(CPointStore& store, const CTriangleSet& model)
{
    std::array<std::int32_t, 3> points{};
    for (int slot = 0; slot < model.GetCount(); ++slot) {
        if (model.IsDeleted(slot) != 0 || !model.GetTrianglePoints(slot, points))
            continue;
        for (std::int32_t number : points)
            store.MarkPoint(number);
    }
}

// Every point is filed in a grid first, so that each triangle is tested against the points near it
// instead of the whole store.
void UnmarkPointsUnder(CPointStore& store, const CTriangleSet& model)
{
    const int records = store.GetCount();
    std::vector<double> eastings(static_cast<std::size_t>(records));
    std::vector<double> northings(static_cast<std::size_t>(records));
    // The box starts inside out, so the first point sets all four sides.
    PlanBox extents{1e300, 1e300, -1e300, -1e300};
    for (int record = 0; record < records; ++record) {
        const auto r = static_cast<std::size_t>(record);
        eastings[r] = store.GetEasting(record);
        northings[r] = store.GetNorthing(record);
        extents.minEasting = std::min(extents.minEasting, eastings[r]);
        extents.maxEasting = std::max(extents.maxEasting, eastings[r]);
        extents.minNorthing = std::min(extents.minNorthing, northings[r]);
        extents.maxNorthing = std::max(extents.maxNorthing, northings[r]);
    }
    // With no points the box is still inside out and there is nothing to unmark, so no grid is
    // built from it.
    if (records == 0)
        return;
    SlotGrid grid(extents, records, kPointsACell);
    for (int record = 0; record < records; ++record) {
        const auto r = static_cast<std::size_t>(record);
        // A point is filed as a box of zero size.
        grid.File(record, {eastings[r], northings[r], eastings[r], northings[r]});
    }

    std::vector<int> near;
    ForEachTriangle(model, [&](const TriangleCorners& corners, const PlanBox& box) {
        grid.Query(box, near);
        for (int record : near) {
            const auto r = static_cast<std::size_t>(record);
            // The grid only narrows the choice; the box test then rejects cheaply before the full
            // test of the triangle.
            if (TriangleCorners::InBox(box, eastings[r], northings[r]) &&
                corners.Covers(eastings[r], northings[r]))
                store.ClearMark(record);
        }
    });
}

// Walks the points in number order and joins neighbouring marked ones. An unmarked point ends a
// run, but a number that no point has does not: marked points 1, 2 and 5 give the range 1 to 5
// when 3 and 4 do not exist, and 1 to 2 and 5 to 5 when 3 exists unmarked.
std::vector<PointRange> RangesOfMarkedPoints(CPointStore& store)
{
    std::vector<PointRange> ranges;
    bool inRun = false;
    for (int position = 0; position < store.GetCount(); ++position) {
        const std::uint16_t record = store.GetNumberOrder(position);
        const std::int32_t number = store.GetNumber(record);
        // Points with negative numbers are passed over without ending the run.
        if (number < 0)
            continue;
        if (!store.IsMarked(record)) {
            inRun = false;
            continue;
        }
        if (inRun)
            ranges.back().to = number;
        else
            ranges.push_back({number, number, 1});
        inRun = true;
    }
    return ranges;
}

void CutStringsUnder(CStringFolder& folder, const CTriangleSet& model)
{
    ForEachTriangle(model, [&folder](const TriangleCorners& corners, const PlanBox& box) {
        // The string count is read afresh on each pass because splitting changes the list while it
        // is walked.
        for (int s = 0; s < folder.GetStore().GetStringCount(); ++s) {
            // The stored string extents decide this quick rejection, so they must be computed
            // before the call and after every split.
            if (folder.GetStringMinEasting(s) > box.maxEasting ||
                folder.GetStringMaxEasting(s) < box.minEasting ||
                folder.GetStringMinNorthing(s) > box.maxNorthing ||
                folder.GetStringMaxNorthing(s) < box.minNorthing)
                continue;
            for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i) {
                const auto position = folder.GetVertexPosition(s, i);
                if (!position || !TriangleCorners::InBox(box, position->easting, position->northing) ||
                    !corners.Covers(position->easting, position->northing))
                    continue;
                // The restart below relies on the split taking the covered vertex out of the
                // string at this position; otherwise the same vertex would be found again without
                // end.
                folder.SplitString(s, i);
                folder.ComputeStringExtents();
                // The string now at this position is looked at again from its first vertex.
                i = -1;
                // A split can leave no string at this position, and the loop condition would then
                // ask for the vertices of one that does not exist.
                if (s >= folder.GetStore().GetStringCount())
                    break;
            }
        }
    });
}

MergeOutcome MergeSurfaces(CQm1Doc& document, int base, int overlay, int merged)
{
    UiServices& ui = UiServices::Current();
    CSurfaceList* surfaces = SurfacesOf(document);
    const auto find = [surfaces](int number) {
        return surfaces == nullptr ? nullptr : surfaces->FindByNumber(number);
    };
    // FindByNumber makes what it finds current, so the merged surface, looked up last, is the
    // current one from here on.
    CSurface* baseSurface = find(base);
    CSurface* overlaySurface = find(overlay);
    CSurface* mergedSurface = find(merged);
    if (baseSurface == nullptr) {
        ui.Message("Base surface is invalid", MessageIcon::Warning);
        return MergeOutcome::BaseInvalid;
    }
    if (overlaySurface == nullptr) {
        ui.Message("Overlay surface is invalid", MessageIcon::Warning);
        return MergeOutcome::OverlayInvalid;
    }
    if (mergedSurface == nullptr) {
        ui.Message("yet to create new surface", MessageIcon::Warning);
        return MergeOutcome::MergedInvalid;
    }

    CPointStore& store = document.m_pointStore;
    const CTriangulator* model = LoadModel(document, base);
    if (model == nullptr)
        return MergeOutcome::OverlayModelFailed;
    ui.Status("Please Wait - Reading base triangles");
    // Marks left from other work would otherwise end up in the merged surface's ranges.
    store.ClearAllMarks();
    MarkTriangleVertices(store, *model);

    model = LoadModel(document, overlay);
    if (model == nullptr || model->CheckModel(nullptr) != 0) {
        ui.Status("");
        return MergeOutcome::OverlayModelFailed;
    }
    ui.Status("Please Wait");
    // Unmarking must come before the overlay's own vertices are marked, since they lie on its
    // triangles and would be cleared too.
    UnmarkPointsUnder(store, *model);
    ui.Status("Please Wait - Reading overlay triangles");
    MarkTriangleVertices(store, *model);

    CombineSurfaceParams(*baseSurface, *overlaySurface, *mergedSurface);
    // The ranges are collected in full before the loop starts, and the marks must not be cleared
    // until then.
    for (const PointRange& range : RangesOfMarkedPoints(store))
        mergedSurface->AddPointRange(range.from, range.to, range.include, false);
    store.ClearAllMarks();

    CStringFolder& breaklines = EmptyBreaklineFolder(document, merged);
    if (const CStringFolder* baseBreaklines = document.FindStringFolder(BreaklineFolderName(base)))
        breaklines.AddMissingStrings(*baseBreaklines);
    ui.Status("splitting base discons");
    // The strings just added need their extents before CutStringsUnder compares them with the
    // triangle boxes.
    breaklines.ComputeStringExtents();
    CutStringsUnder(breaklines, *model);
    // Added after the cut, so the overlay's own breaklines stay whole.
    if (const CStringFolder* overlayBreaklines = document.FindStringFolder(BreaklineFolderName(overlay)))
        breaklines.AddMissingStrings(*overlayBreaklines);

    // This comes last because the cut above still needed the overlay's triangles in the working
    // model.
    LoadModel(document, merged);
    ui.Status("");
    return MergeOutcome::Merged;
}

}  // namespace qm
