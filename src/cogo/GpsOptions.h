#pragma once

#include "document/GpsReadouts.h"

namespace qm {

// When a plan view stores a GPS fix as a point and how it follows the receiver: by time (whole
// seconds since the last stored point), by distance (metres from the last stored position), and
// the view's following (0 nothing, 1 auto zoom, 2 auto pan).
inline constexpr int kGpsAutoZoom = 1;
inline constexpr int kGpsAutoPan = 2;

struct GpsStoreOptions {
    bool byTime = true;
    int interval = 20;
    bool byDistance = false;
    double distance = 10.0;
    int viewFollow = 0;
    friend bool operator==(const GpsStoreOptions&, const GpsStoreOptions&) = default;
};

// What the GPS Options dialog shows and edits. Its own defaults: checks off, numbers 0, no display
// mode, local coordinates 1000.0 each.
struct GpsOptionsValues {
    int startPoint = 0;
    bool byTime = false;
    int interval = 0;
    bool byDistance = false;
    double distance = 0;
    bool localCoords = false;
    double localNorth = 1000.0;
    double localEast = 1000.0;
    double localHeight = 1000.0;
    int displayMode = -1;
    int warningSatellites = 0;
    int alarmSatellites = 0;
    double warningDeviation1 = 0;
    double alarmDeviation1 = 0;
    double warningDeviation2 = 0;
    double alarmDeviation2 = 0;
};

// The dialog's values for a view's options and the toolbar's thresholds, with the local origin shown
// as 1000.0, 1000.0 and 10.0 and the next point number.
GpsOptionsValues GpsOptionsForDialog(const GpsStoreOptions& options, const GpsThresholds& thresholds,
                                     int nextPointNumber);
// Takes back what OK hands back: the switches, the interval, the distance, the display mode and the
// six thresholds; the start point and the local coordinates are only shown.
void TakeGpsOptions(const GpsOptionsValues& values, GpsStoreOptions& options, GpsThresholds& thresholds);

}  // namespace qm
