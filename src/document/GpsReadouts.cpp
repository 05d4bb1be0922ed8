/*
 * Turns GPS values into read-out colours and texts, keeping no state between calls.
 */
#include "document/GpsReadouts.h"

#include "common/NumberText.h"

namespace qm {

namespace {

// Deviations above this are missing values.
constexpr double kLargestDeviation = 1e10;

}  // namespace

Rgb GpsReadoutColour(double value, double alarm, double warning)
{
    // Tested first, so the alarm wins where the thresholds overlap. With thresholds 4 and 6, a
    // value of 3 is alarm, 5 is warning and 6 is good.
    if (value < alarm)
        return kGpsAlarmColour;
    if (value < warning)
        return kGpsWarningColour;
    return kGpsGoodColour;
}

std::string GpsCoordinateText(double coordinate)
{
    return FormatC("%12.3f", coordinate);
}

std::string GpsDeviationText(double deviation)
{
    if (deviation > kLargestDeviation)
        return kGpsNullText;
    return FormatC("%1.3f", deviation);
}

std::string GpsSatellitesText(int satellites)
{
    return FormatC("%1d", satellites);
}

}  // namespace qm
