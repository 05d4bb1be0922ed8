#pragma once

#include "common/ReportLines.h"
#include "edit/PointListSettings.h"
#include "platform/ServiceSlot.h"

#include <optional>
#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CQm1Doc;

// The report the point listing writes into the job folder.
inline constexpr const char* kPointListReportName = "ptlist.rtf";

// How chainages print: as stations ("12+34.500") when the road parameters say so, else as lengths.
struct StationForm {
    bool useStations = false;
    double interval = 100.0;  // metres
};

// What the listed values are printed in.
struct PointListFormat {
    int distanceUnit = 0;
    StationForm stations;
};

// The "Points Listing" dialog: the settings as the user left them at OK, none on Cancel. The
// editing subsystem's window installs it; while none is installed the command is disabled.
class PointListingPrompt : public ServiceSlot<PointListingPrompt> {
public:
    virtual ~PointListingPrompt() = default;
    // Shown with the settings given, the coordinates in the coordinate order; OK refuses columns
    // that clash (said) and gives the settings.
    virtual std::optional<PointListSettings> Ask(const PointListSettings& settings, int coordinateOrder) = 0;

    static PointListingPrompt& Fallback();
};

// The heading: each printed item's title right-aligned and cut to its width, in column order.
std::string PointListHeading(const PointListSettings& settings);
// The line of the point at a record: each printed item's field in column order.
std::string PointListRow(CPointStore& store, int record, const PointListSettings& settings,
                         const PointListFormat& format);
// A chainage (in display units) as a station of the interval (display units, 100 below 1), padded
// to the width as the listing pads it.
std::string StationText(double chainage, double interval, int width);
// The records of the points to list: the selected numbers that exist, in the order of the selection
// (by number after SortPointSelection), or the points of the chainage order whose number is
// selected.
std::vector<int> PointListRecords(CPointStore& store, const std::vector<std::int32_t>& selection,
                                  PointListOrder order);
// The whole report: job name, date, heading and one line a listed point.
CReportLines PointListingLines(CQm1Doc& document, const PointListSettings& settings,
                               const PointListFormat& format, const std::string& date);
// How the job's road parameters print chainages.
StationForm StationFormOf(CQm1Doc& document);

// The command: asks for the settings (read from and written back to pointlst.dat; a settings file
// that cannot be written is said and the listing still made), sorts the selection by number and
// writes ptlist.rtf into the job folder, which is opened.
void ListSelectedPoints(CQm1Doc& document);

}  // namespace qm
