/*
 * Walks a line of vertices segment by segment and builds one profile from where the segments cross
 * the surface. SectionOf finds a segment's crossings, whichever source they come from; they are
 * marked in the view and then added to a single list, with distances running on from segment to
 * segment. The dialog works on that list, which is freed here once the dialog has closed.
 */
#include "shell/tools/ProfileAlongFence.h"

#include "common/DoubleArray.h"
#include "document/Qm1Doc.h"
#include "platform/DeviceContext.h"
#include "shell/Qm1View.h"
#include "surface/ContourCrossings.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
#include "surface/ProfilePoints.h"
#include "surface/TriangleSetEx.h"
#include "surface/WorkingTriangleModel.h"
#include "surface/ui/CalcProfileDlg.h"

#include <cmath>
#include <memory>

namespace qm {

namespace {

constexpr int kCrossHalfSize = 5;

struct SectionPoint {
    double easting = 0.0;
    double northing = 0.0;
    double height = 0.0;
};

// The crossings of the segment from a to b: with the contours, else with the model's triangles
// (by distance from a).
std::vector<SectionPoint> SectionOf(const CQm1View& view, CQm1Doc& document, const WorldPoint& a,
                                    const WorldPoint& b)
{
    std::vector<SectionPoint> points;
    // The view's setting decides the source by itself: when contours are chosen but there is no
    // contour set, the section is empty and the triangles are not tried instead.
    if (view.m_display.m_interpolateFromContours != 0) {
        CContourSet* contours = ContoursOfSurface(&document, view.m_display.m_surfaceNumber);
        if (contours == nullptr)
            return points;
        std::vector<ContourCrossing> crossings;
        contours->CrossingsWithLine(crossings, a.easting, a.northing, b.easting, b.northing);
        for (const ContourCrossing& crossing : crossings)
            points.push_back({crossing.easting, crossing.northing, crossing.level});
        return points;
    }
    const CTriangleSetEx* model = WorkingModelOf(document);
    if (model == nullptr)
        return points;
    CDoubleArray eastings, northings, heights;
    // The three arrays run in parallel, one entry a crossing, and the loop below takes its count
    // from the eastings alone.
    model->SectionAlongLine(a.easting, a.northing, b.easting, b.northing, eastings, northings, heights);
    for (std::int32_t i = 0; i < eastings.GetSize(); ++i)
        points.push_back({eastings[i], northings[i], heights[i]});
    return points;
}

}  // namespace

void ProfileAlongFence(CQm1View& view, CQm1Doc& document, const std::vector<WorldPoint>& vertices)
{
    if (vertices.size() < 2)
        return;
    ProfilePointList list;
    // The length of the segments already walked, which is the chainage of the current segment's
    // first vertex.
    double chainage = 0.0;
    for (std::size_t i = 0; i + 1 < vertices.size(); ++i) {
        const WorldPoint& a = vertices[i];
        const WorldPoint& b = vertices[i + 1];
        const std::vector<SectionPoint> section = SectionOf(view, document, a, b);
        view.DrawOnClient([&](DeviceContext& dc) {
            dc.SelectPen(Pen{});
            for (const SectionPoint& point : section) {
                const int x = view.m_transforms.WorldToPixelX(point.easting);
                const int y = view.m_transforms.WorldToPixelY(point.northing);
                dc.MoveTo({x - kCrossHalfSize, y});
                dc.LineTo({x + kCrossHalfSize, y});
                dc.MoveTo({x, y - kCrossHalfSize});
                dc.LineTo({x, y + kCrossHalfSize});
            }
        });
        for (const SectionPoint& point : section) {
            // Measured from the segment's own start. With a first segment 30 long, a crossing 12
            // into the second gets the chainage 30 + 12 = 42.
            const double along = std::hypot(point.easting - a.easting, point.northing - a.northing);
            InsertProfilePoint(
                list, std::make_unique<ProfilePoint>(
                          ProfilePoint{point.easting, point.northing, point.height, chainage + along, 0.0}));
        }
        // Added after the segment's points have used the old value, and taken from the vertices
        // rather than the last crossing, so a segment that crosses nothing still counts with its
        // full length.
        chainage += std::hypot(b.easting - a.easting, b.northing - a.northing);
    }
    CCalcProfileDlg dialog(document, &view);
    dialog.SetSections(&list, view.Store(), "");
    dialog.exec();
    // The dialog was given the list's address and exec returns when it is closed, so the points
    // have to last until here.
    FreeProfilePointList(list);
}

}  // namespace qm
