/*
 * Computes new points from a known one by bearing, distance and grade, and repeats that step to
 * store a run of them. RunBearingDistance reads the from-point out of the document's point store,
 * leaves the arithmetic to PolarStep, hands the result to the caller's store callback and then
 * advances the run state, which belongs to the caller. That state moves on only after a point was
 * stored, so a run that stops early leaves it at the step that did not succeed.
 */
#include "cogo/BearingDistance.h"

#include "cogo/Directions.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "document/PointLookup.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <algorithm>
#include <climits>

namespace qm {

namespace {

double HeightByGrade(bool byGrade, double fromHeight, const BearingDistanceValues& values)
{
    // A missing height is passed on as the marker before any sum is made. Otherwise a height of 10
    // with a grade of 2 over 50 m gives 10 + 2 * 50 * 0.01 = 11.
    if (!byGrade || IsNullValue(fromHeight))
        return kNullValue;
    return fromHeight + values.gradePercent * values.distance * 0.01;
}

// The several-points flag of the point store for the lifetime of the object: set while a run of
// points is stored, so the duplicate-number question offers Apply Remaining.
class SeveralPointsScope {
public:
    SeveralPointsScope(CPointStore& store, bool several) : store_(store), previous_(store.m_batchMode)
    {
        // The flag is only ever switched on here: one already set by an outer scope survives a
        // single-step run, and the destructor puts the earlier state back on every way out.
        store_.m_batchMode = previous_ || several;
    }
    ~SeveralPointsScope() { store_.m_batchMode = previous_; }
    SeveralPointsScope(const SeveralPointsScope&) = delete;
    SeveralPointsScope& operator=(const SeveralPointsScope&) = delete;

private:
    CPointStore& store_;
    bool previous_;
};

}  // namespace

PolarPosition PolarStep(const PolarPosition& from, const BearingDistanceValues& values,
                        const GradeSwitches& grades)
{
    // Each angle is converted before adding, because d.mmss digits do not carry at 60: 10.5000 +
    // 20.5000 would read as 31°, while the angles make 31°40'.
    const double direction = DmsToDirection(values.bearingDms) + DmsToDirection(values.addedAngleDms);
    double dE = 0.0;
    double dN = 0.0;
    PolarOffset(direction, values.distance, dE, dN);
    PolarPosition to;
    to.easting = from.easting + dE;
    to.northing = from.northing + dN;
    to.height = HeightByGrade(grades.height, from.height, values);
    to.designHeight = HeightByGrade(grades.designHeight, from.designHeight, values);
    return to;
}

RunEnd RunBearingDistance(CQm1Doc& document, const BearingDistanceValues& values, BearingDistanceRun& run,
                          const StoreComputedPoint& store, const PointStoredNotice& stored)
{
    CPointStore& points = document.m_pointStore;
    const GradeSwitches grades{document.m_modes.heightByGrade != 0,
                               document.m_modes.designHeightByGrade != 0};
    const int steps = std::clamp(run.multiple, kMinMultiple, kMaxMultiple);
    const SeveralPointsScope several(points, steps > 1);
    for (int step = 0; step < steps; ++step) {
        // Looked up anew on each pass, because a traverse has moved on to the point stored in the
        // pass before.
        const std::uint16_t fromRecord = points.FindByNumber(run.fromPoint);
        if (fromRecord == kNotFound) {
            UiServices::Current().Message(FormatC(kPointNotInDatabase, run.fromPoint), MessageIcon::Warning);
            return RunEnd::FromPointMissing;
        }
        PolarPosition from;
        from.easting = points.GetEasting(fromRecord);
        from.northing = points.GetNorthing(fromRecord);
        from.height = points.GetHeight(fromRecord);
        from.designHeight = points.GetDesignHeight(fromRecord);
        const PolarPosition to = PolarStep(from, values, grades);

        // The callback may change its number, so it gets a copy and run.newPoint stays as it was
        // when nothing is stored.
        int number = run.newPoint;
        const std::uint16_t record = store(number, to.easting, to.northing, static_cast<float>(to.height),
                                           static_cast<float>(to.designHeight));
        if (record == kNotFound)
            return RunEnd::NotStored;
        const int storedNumber = points.GetNumber(record);
        // Traversing from point 1 with new point 10 and three steps, 10 is worked out from 1, 11
        // from 10 and 12 from 11, as long as the store keeps the numbers asked for.
        if (!run.radiate)
            run.fromPoint = storedNumber;
        // The largest int is kept as it is, since adding 1 to it would overflow.
        run.newPoint = storedNumber < INT_MAX ? storedNumber + 1 : storedNumber;
        stored(storedNumber);
    }
    return RunEnd::Completed;
}

}  // namespace qm
