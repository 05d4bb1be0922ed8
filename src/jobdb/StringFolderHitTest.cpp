/*
 * Finds the string segment closest to a ground position, and works out the screen rectangle of a
 * string. The search walks consecutive vertex pairs, keeps the closest in a NearestSegment, and on
 * a near tie prefers a string that encloses the position. HitTestString passes on just the string
 * part of that result, with the distance. The rectangle does not depend on the search; it uses
 * screenMapping_ as it stands at the call, so it goes stale when that mapping changes.
 */
#include "common/DeviceMapping.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/StringFolder.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace qm {

namespace {

// Distances closer than this count as the same for the choice of an enclosing string.
constexpr double kTieTolerance = 0.001;

// The ends, arc centre and direction of the segment from vertex d-1 to vertex d of string s: a
// segment next to an arc centre reports the arc's tangent points, a centre first or last in the
// string standing for the missing tangent point.
void DescribeSegment(const CStringStore& strings, int s, int d, NearestSegment& found)
{
    const int count = strings.GetVertexCount(s);
    found.arcCentrePoint = 0;
    found.arcDirection = 0;
    // For vertices P, C, Q with C an arc centre, d at C and d at Q both report start P, centre C
    // and end Q, so either half names the same arc. With C as vertex 0 there is no P, and the
    // start is C itself.
    if (strings.IsArcCentre(s, d - 1)) {
        found.startPoint = strings.GetVertexPoint(s, d >= 2 ? d - 2 : d - 1);
        found.arcCentrePoint = strings.GetVertexPoint(s, d - 1);
        found.arcDirection = strings.GetArcDirection(s, d - 1);
    } else {
        found.startPoint = strings.GetVertexPoint(s, d - 1);
    }
    if (strings.IsArcCentre(s, d)) {
        found.arcCentrePoint = strings.GetVertexPoint(s, d);
        found.arcDirection = strings.GetArcDirection(s, d);
        found.endPoint = strings.GetVertexPoint(s, d + 1 < count ? d + 1 : d);
    } else {
        found.endPoint = strings.GetVertexPoint(s, d);
    }
}

}  // namespace

double CStringFolder::FindNearestSegment(double easting, double northing, NearestSegment& found,
                                         bool& enclosing, bool visibleOnly)
{
    // kNullValue comes back when no segment qualifies; found is then left as the caller passed it
    // and enclosing is false.
    double best = kNullValue;
    enclosing = false;
    for (int s = 0; s < strings_.GetStringCount(); ++s) {
        if (visibleOnly && !strings_.IsStringVisible(s))
            continue;
        // Whether the string encloses the position, found once and only when it is needed.
        std::optional<bool> inside;
        const auto encloses = [&] {
            if (!inside)
                inside = ContainsPoint(s, easting, northing) == 1;
            return *inside;
        };
        for (int d = 1; d < strings_.GetVertexCount(s); ++d) {
            double e1 = 0, n1 = 0, h1 = 0, e2 = 0, n2 = 0, h2 = 0;
            if (!GetVertexXYZ(s, d - 1, e1, n1, h1) || !GetVertexXYZ(s, d, e2, n2, h2))
                continue;
            const double g = DistancePointToSegment(e1, n1, e2, n2, easting, northing);
            // Containment stands last so that it is worked out here just for a tie. With best at
            // 5.0000 from a string not around the position, 5.0008 from one around it still wins,
            // and best becomes 5.0008.
            const bool enclosingTie = std::fabs(g - best) <= kTieTolerance && !enclosing && encloses();
            if (!(g < best) && !enclosingTie)
                continue;
            found.stringId = strings_.GetStringId(s);
            found.stringIndex = s;
            DescribeSegment(strings_, s, d, found);
            best = g;
            enclosing = encloses();
        }
    }
    return best;
}

double CStringFolder::HitTestString(double easting, double northing, std::string& stringId, int& stringIndex,
                                    bool& enclosing, bool visibleOnly)
{
    NearestSegment found;
    const double distance = FindNearestSegment(easting, northing, found, enclosing, visibleOnly);
    if (found.stringIndex >= 0) {
        stringId = found.stringId;
        stringIndex = found.stringIndex;
    }
    return distance;
}

DcRect CStringFolder::GetStringScreenRect(int s)
{
    DcRect rect;
    if (!strings_.IsStringVisible(s) || strings_.GetVertexCount(s) < 2)
        return rect;
    const StringScreenMapping& mapping = screenMapping_;
    bool started = false;
    for (int i = 0; i < strings_.GetVertexCount(s); ++i) {
        double easting = 0, northing = 0, height = 0;
        if (!GetVertexXYZ(s, i, easting, northing, height))
            continue;
        // Once the rectangle has begun, centres are left out, as they need not lie near the curve;
        // a centre that comes first still begins it.
        if (started && strings_.IsArcCentre(s, i))
            continue;
        const int x = TruncateToDevice(MapToDeviceX(easting, mapping.originEasting, mapping.scale));
        // Device y grows downwards: a mapped northing of 200 in a device height of 600 gives y
        // 400.
        const int y = TruncateToDevice(mapping.deviceHeight -
                                       MapToDeviceY(northing, mapping.originNorthing, mapping.scale));
        if (!started) {
            rect = {x, y, x, y};
            started = true;
            continue;
        }
        rect.left = std::min(rect.left, x);
        rect.right = std::max(rect.right, x);
        rect.top = std::min(rect.top, y);
        rect.bottom = std::max(rect.bottom, y);
    }
    return rect;
}

}  // namespace qm
