/*
 * Computes a point by angle and distance from a station and then moves the run on to its next
 * point.
 */
#include "cogo/AngleDistance.h"

#include "cogo/Directions.h"
#include "common/NumberText.h"

#include <climits>

namespace qm {

namespace {

constexpr char kBacksightOnStation[] = "Error Backsight Point %d is at the position of From Point %d";

}  // namespace

CalculatedPoint AngleDistancePoint(const NumberedPoint& backsight, const NumberedPoint& station,
                                   const AngleDistanceValues& values)
{
    const double backsightDirection = BearingBetween(station.position, backsight.position);
    if (backsightDirection < 0.0)
        return CalculatedPoint::Failed(FormatC(kBacksightOnStation, backsight.number, station.number));
    // A bearing of 90 degrees to the backsight and an angle of 45.3000 give 135 degrees 30
    // minutes.
    const double direction = backsightDirection + DmsToDirection(values.angleDms);
    return CalculatedPoint::Found(PointAtBearing(station.position, direction, values.distance));
}

void AdvanceAfterStoredPoint(AngleDistanceRun& run, int storedNumber)
{
    // The old station is saved before it is overwritten: from 2 with backsight 1, storing 3 gives
    // station 3 and backsight 2.
    if (run.mode == StationMode::Traverse) {
        run.backsightPoint = run.fromPoint;
        run.fromPoint = storedNumber;
    }
    // At INT_MAX the number stays, as adding 1 would overflow.
    run.newPoint = storedNumber < INT_MAX ? storedNumber + 1 : storedNumber;
}

}  // namespace qm
