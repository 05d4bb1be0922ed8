#include "jobdb/StringElements.h"

#include "common/AngleConversions.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {

// An arc whose ends lie in one direction from the centre is a full circle.
constexpr double kFullCircleSweep = 1e-6;

StringElement MakeStraight(CStringFolder& folder, int s, int start, int end)
{
    StringElement element;
    element.startVertex = start;
    element.endVertex = end;
    element.resolved = folder.GetVertexXYZ(s, start, element.startE, element.startN, element.startH) &&
                       folder.GetVertexXYZ(s, end, element.endE, element.endN, element.endH);
    if (element.resolved) {
        element.length = DistanceBetween(element.startE, element.startN, element.endE, element.endN);
        element.bearing = BearingBetween(element.startE, element.startN, element.endE, element.endN);
    }
    return element;
}

StringElement MakeArc(CStringFolder& folder, int s, int start, int centre, int end)
{
    StringElement element;
    element.startVertex = start;
    element.endVertex = end;
    element.centreVertex = centre;
    element.direction = folder.GetStore().GetArcDirection(s, centre);
    double centreH = 0;
    element.resolved = folder.GetVertexXYZ(s, start, element.startE, element.startN, element.startH) &&
                       folder.GetVertexXYZ(s, centre, element.centreE, element.centreN, centreH) &&
                       folder.GetVertexXYZ(s, end, element.endE, element.endN, element.endH);
    if (!element.resolved)
        return element;
    element.radius = DistanceBetween(element.centreE, element.centreN, element.startE, element.startN);
    element.startBearing = BearingBetween(element.centreE, element.centreN, element.startE, element.startN);
    const double endBearing = BearingBetween(element.centreE, element.centreN, element.endE, element.endN);
    const double turn = element.direction == kArcClockwise ? endBearing - element.startBearing
                                                           : element.startBearing - endBearing;
    element.sweep = ReduceToTurn(turn, kTwoPi);
    if (element.sweep < kFullCircleSweep)
        element.sweep = kTwoPi;
    element.length = element.radius * element.sweep;
    return element;
}

}  // namespace

double StringElement::TangentAtStart() const
{
    if (!IsArc())
        return bearing;
    return startBearing + direction * kHalfPi;
}

double StringElement::TangentAtEnd() const
{
    if (!IsArc())
        return bearing;
    return startBearing + direction * (sweep + kHalfPi);
}

bool VertexPosition(CStringFolder& folder, int s, int i, double& easting, double& northing)
{
    double height = 0;
    return folder.GetVertexXYZ(s, i, easting, northing, height);
}

void PlainVertexPositions(CStringFolder& folder, int s, int count, std::vector<double>& eastings,
                          std::vector<double>& northings)
{
    eastings.clear();
    northings.clear();
    for (int i = 0; i < count; ++i) {
        double e = 0;
        double n = 0;
        if (!folder.GetStore().IsArcCentre(s, i) && VertexPosition(folder, s, i, e, n)) {
            eastings.push_back(e);
            northings.push_back(n);
        }
    }
}

double StartChainage(CStringFolder& folder, int s)
{
    CPointStore* store = folder.GetPointStore();
    const std::uint16_t record = folder.GetVertexRecord(s, 0);
    if (!store || record == 0xFFFF)
        return 0;
    const double chainage = store->GetChainage(record);
    return IsNullValue(chainage) ? 0 : chainage;
}

std::vector<StringElement> StringElementsOf(CStringFolder& folder, int s)
{
    const CStringStore& strings = folder.GetStore();
    const int count = strings.GetVertexCount(s);
    std::vector<StringElement> elements;
    double chainage = StartChainage(folder, s);
    int start = 0;
    int i = 1;
    while (i < count) {
        if (strings.IsArcCentre(s, i)) {
            if (i + 1 >= count)
                break;
            elements.push_back(MakeArc(folder, s, start, i, i + 1));
            start = i + 1;
            i += 2;
        } else {
            elements.push_back(MakeStraight(folder, s, start, i));
            start = i;
            ++i;
        }
        elements.back().startChainage = chainage;
        chainage = elements.back().EndChainage();
    }
    return elements;
}

double AngleApart(double bearingA, double bearingB)
{
    const double angle = ReduceToTurn(bearingA - bearingB, kTwoPi);
    return angle > std::numbers::pi ? kTwoPi - angle : angle;
}

}  // namespace qm
