#pragma once

#include "platform/DrawingTypes.h"

#include <string>

namespace qm {

// What the GPS toolbar shows for a missing deviation, and its text fields before the first record.
inline constexpr const char* kGpsNullText = "Null";

// The alarm and warning thresholds of the three coloured GPS read-outs (edited by GPS Options).
struct GpsThresholds {
    double alarmSatellites = 4.0;
    double warningSatellites = 6.0;
    double alarmDeviation1 = 0.2;
    double warningDeviation1 = 1.2;
    double alarmDeviation2 = 0.2;
    double warningDeviation2 = 1.2;
    friend constexpr bool operator==(const GpsThresholds&, const GpsThresholds&) = default;
};

inline constexpr Rgb kGpsAlarmColour{255, 0, 0};
inline constexpr Rgb kGpsWarningColour{255, 128, 0};
inline constexpr Rgb kGpsGoodColour{0, 255, 0};

// The fill of a coloured read-out: red below the alarm threshold, orange from it to below the
// warning threshold, green at or above the warning threshold. The one rule serves the satellite
// count and both deviations, so a missing deviation (1e15) shows green.
Rgb GpsReadoutColour(double value, double alarm, double warning);

// A GPS easting, northing or height: "%12.3f" with a decimal point whatever the locale.
std::string GpsCoordinateText(double coordinate);
// A deviation with three decimals, or kGpsNullText when it is above 1e10 (missing).
std::string GpsDeviationText(double deviation);
// The satellite count as a plain whole number.
std::string GpsSatellitesText(int satellites);

}  // namespace qm
