/*
 * Copies settings between a view's storing options, the toolbar thresholds and the flat set of
 * values the dialog edits. One function fills the dialog, the other takes its values back into the
 * same two structures. The two are not mirror images: the start point and the local coordinates go
 * out but are not read back.
 */
#include "cogo/GpsOptions.h"

namespace qm {

GpsOptionsValues GpsOptionsForDialog(const GpsStoreOptions& options, const GpsThresholds& thresholds,
                                     int nextPointNumber)
{
    GpsOptionsValues values;
    values.startPoint = nextPointNumber;
    values.byTime = options.byTime;
    values.interval = options.interval;
    values.byDistance = options.byDistance;
    values.distance = options.distance;
    values.displayMode = options.viewFollow;
    // Fixed figures, not read from the session: they are the local coordinates its origin gives
    // the first fix.
    values.localNorth = 1000.0;
    values.localEast = 1000.0;
    values.localHeight = 10.0;
    values.warningSatellites = static_cast<int>(thresholds.warningSatellites);
    values.alarmSatellites = static_cast<int>(thresholds.alarmSatellites);
    values.warningDeviation1 = thresholds.warningDeviation1;
    values.alarmDeviation1 = thresholds.alarmDeviation1;
    values.warningDeviation2 = thresholds.warningDeviation2;
    values.alarmDeviation2 = thresholds.alarmDeviation2;
    return values;
}

void TakeGpsOptions(const GpsOptionsValues& values, GpsStoreOptions& options, GpsThresholds& thresholds)
{
    options.byTime = values.byTime;
    options.interval = values.interval;
    options.byDistance = values.byDistance;
    options.distance = values.distance;
    // A display mode outside 0 to 2, such as the dialog default of -1 for none chosen, leaves the
    // view's following as it was.
    if (values.displayMode >= 0 && values.displayMode <= 2)
        options.viewFollow = values.displayMode;
    thresholds.warningSatellites = values.warningSatellites;
    thresholds.alarmSatellites = values.alarmSatellites;
    thresholds.warningDeviation1 = values.warningDeviation1;
    thresholds.alarmDeviation1 = values.alarmDeviation1;
    thresholds.warningDeviation2 = values.warningDeviation2;
    thresholds.alarmDeviation2 = values.alarmDeviation2;
}

}  // namespace qm
