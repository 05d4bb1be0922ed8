/*
 * Builds the points listing and opens it as an RTF report. ListSelectedPoints drives the command:
 * it gets the settings from the prompt, saves them, sorts the selection and hands the lines from
 * PointListingLines to the report. Heading and rows follow the same PrintedItems order with the
 * same widths and no separator, so a field stands under its title as long as it fits its width.
 * Heights, chainages and offsets are read in metres, tested for missing values and then converted
 * to the display unit.
 */
#include "edit/PointListing.h"

#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "common/TodayText.h"
#include "common/Units.h"
#include "document/ApplicationOptions.h"
#include "document/PointSelection.h"
#include "document/Qm1Doc.h"
#include "document/RoadServices.h"
#include "jobdb/PointStore.h"
#include "platform/UiServices.h"

#include <cmath>
#include <unordered_set>

namespace qm {

namespace {

using Item = PointListItem;

// Values beyond this either way are missing.
constexpr double kMissingBeyond = 1e10;
constexpr const char* kNullText = "Null";
// A chainage's decimals, whatever the accuracy.
constexpr int kChainageDecimals = 3;
constexpr const char* kSettingsErrorMessage = "error opening file '%s'";

// Answers as Cancel does, so ListSelectedPoints returns before it writes the settings file or the
// report.
class CancelledPointListing final : public PointListingPrompt {
public:
    std::optional<PointListSettings> Ask(const PointListSettings&, int) override { return std::nullopt; }
};

// Applied to values in metres, before conversion, because the display unit would scale the value
// against a fixed limit.
bool IsMissing(double value)
{
    return std::fabs(value) > kMissingBeyond;
}

// Right-aligned like the numbers: width 9 gives five spaces and "Null". The width pads but does
// not cut, so below 4 the text still takes 4 characters and pushes the rest of the row along.
std::string NullText(int width)
{
    return FormatC("%*s", width, kNullText);
}

// A height or other length in metres, or "Null".
std::string LengthField(double metres, int unit, int width, int decimals)
{
    if (IsMissing(metres))
        return NullText(width);
    return FormatDistanceString(unit, MetresToDisplayValue(unit, metres), width, decimals);
}

std::string ChainageField(double metres, const PointListItemSetting& item, const PointListFormat& format)
{
    if (IsMissing(metres))
        return NullText(item.width);
    const int unit = format.distanceUnit;
    // The interval is held in metres, so it is converted along with the chainage; StationText
    // divides one by the other and needs both in the same unit.
    if (format.stations.useStations)
        return StationText(MetresToDisplayValue(unit, metres),
                           MetresToDisplayValue(unit, format.stations.interval), item.width);
    return FormatDistanceString(unit, MetresToDisplayValue(unit, metres), item.width, kChainageDecimals);
}

std::string ItemField(CPointStore& store, int record, Item item, const PointListItemSetting& setting,
                      const PointListFormat& format)
{
    const int w = setting.width;
    const int a = setting.accuracy;
    const int unit = format.distanceUnit;
    switch (item) {
    case Item::Point: return FormatC("%*d", w, store.GetNumber(record));
    case Item::Layer: return FormatC("%*s", w, store.GetLayerName(record).c_str());
    case Item::Easting: return FormatC("%*.*f", w, a, MetresToDisplayValue(unit, store.GetEasting(record)));
    case Item::Northing: return FormatC("%*.*f", w, a, MetresToDisplayValue(unit, store.GetNorthing(record)));
    case Item::Height: return LengthField(store.GetHeight(record), unit, w, a);
    case Item::DesignHeight: return LengthField(store.GetDesignHeight(record), unit, w, a);
    case Item::HeightDifference: {
        const double height = store.GetHeight(record);
        const double design = store.GetDesignHeight(record);
        // Both are tested before the subtraction, since a difference with one missing value would
        // print as a huge number. The result is positive when the height is above the design
        // height: 101.250 less 101.000 gives 0.250.
        if (IsMissing(height) || IsMissing(design))
            return NullText(w);
        return FormatDistanceString(
            unit, MetresToDisplayValue(unit, height) - MetresToDisplayValue(unit, design), w, a);
    }
    case Item::Road: return FormatC("%*d", w, store.GetRoadNumber(record));
    case Item::Chainage: return ChainageField(store.GetChainage(record), setting, format);
    case Item::Offset: return LengthField(store.GetOffset(record), unit, w, kChainageDecimals);
    case Item::Code: return FormatC("%*s", w, store.GetCode(record).c_str());
    case Item::Description: return FormatC("%*s", w, store.GetDescription(record).c_str());
    // Printed in upper-case hexadecimal, so an attribute byte of 26 shows as 1A.
    case Item::Attribute: return FormatC("%*X", w, static_cast<unsigned>(store.GetAttribute(record)));
    }
    return std::string();
}

// Takes the printed items from the caller, so that a listing of many points works out the column
// order once and not for each row.
std::string RowOf(CPointStore& store, int record, const std::vector<Item>& printed,
                  const PointListSettings& settings, const PointListFormat& format)
{
    std::string row;
    for (const Item item : printed)
        row += ItemField(store, record, item, settings[item], format);
    return row;
}

}  // namespace

PointListingPrompt& PointListingPrompt::Fallback()
{
    static CancelledPointListing cancelled;
    return cancelled;
}

std::string PointListHeading(const PointListSettings& settings)
{
    std::string heading;
    for (const Item item : settings.PrintedItems()) {
        const int width = settings[item].width;
        // The first width pads and the second cuts: "Code" at width 10 gets six leading spaces,
        // "Description" at width 6 becomes "Descri".
        heading += FormatC("%*.*s", width, width, PointListTitle(item));
    }
    return heading;
}

std::string PointListRow(CPointStore& store, int record, const PointListSettings& settings,
                         const PointListFormat& format)
{
    return RowOf(store, record, settings.PrintedItems(), settings, format);
}

// Chainage 1234.5 with interval 100 is station 12 and remainder 34.5, giving "12+34.500". The 8, 9
// and 10 taken from the width are the text's length for stations of one, two and three digits: the
// digits, the plus sign and six characters of remainder. From station 1000 on there is no padding.
std::string StationText(double chainage, double interval, int width)
{
    if (interval < 1.0)
        interval = 100.0;
    const long station = static_cast<long>(chainage / interval);
    int padding = 0;
    if (station < 10)
        padding = width - 8;
    else if (station < 100)
        padding = width - 9;
    else if (station < 1000)
        padding = width - 10;
    // A width smaller than the text makes the padding negative; cast to size_t it would become an
    // enormous length, so it is held at 0.
    return std::string(static_cast<std::size_t>(std::max(padding, 0)), ' ') +
           FormatC("%ld+%6.3f", station, chainage - static_cast<double>(station) * interval);
}

std::vector<int> PointListRecords(CPointStore& store, const std::vector<std::int32_t>& selection,
                                  PointListOrder order)
{
    std::vector<int> records;
    // Keeps the order of the selection and drops numbers the store does not find: 7, 3, 99 without
    // a point 99 gives the records of 7 and 3.
    if (order == PointListOrder::ByNumber) {
        for (const std::int32_t number : selection) {
            const std::uint16_t record = store.FindByNumber(number);
            if (record != kNotFound)
                records.push_back(record);
        }
        return records;
    }
    // The loop below goes through the job's whole chainage order, so the selection is put in a
    // hash set for a quick test at each point. Here the selection's own order has no effect.
    const std::unordered_set<std::int32_t> selected(selection.begin(), selection.end());
    const int count = store.GetCount();
    for (int position = 0; position < count; ++position) {
        const std::uint16_t record = store.GetChainageOrder(position);
        if (record != kNotFound && selected.contains(store.GetNumber(record)))
            records.push_back(record);
    }
    return records;
}

CReportLines PointListingLines(CQm1Doc& document, const PointListSettings& settings,
                               const PointListFormat& format, const std::string& date)
{
    CReportLines lines;
    lines.AddLiteral(FormatC("JOB NAME: %s%s%s", document.GetJobDrive().c_str(),
                             document.GetJobFolder().c_str(), document.GetJobName().c_str()));
    lines.AddLiteral(FormatC("Date:  %s", date.c_str()));
    lines.AddLiteral(PointListHeading(settings));
    CPointStore& store = document.m_pointStore;
    const std::vector<Item> printed = settings.PrintedItems();
    for (const int record : PointListRecords(store, document.GetSelectedPoints(), settings.order))
        lines.AddLiteral(RowOf(store, record, printed, settings, format));
    return lines;
}

StationForm StationFormOf(CQm1Doc& document)
{
    // The cast gives null both when the job has no such part and when the part does not offer
    // RoadProfileStations. The empty form then returned prints chainages as lengths.
    const auto* stations =
        dynamic_cast<const RoadProfileStations*>(document.GetPart(JobPart::RoadParameters));
    if (stations == nullptr)
        return {};
    return {stations->GetProfileUseStations(), stations->GetProfileStationInterval()};
}

void ListSelectedPoints(CQm1Doc& document)
{
    const int coordinateOrder = ApplicationOptions::Current().coordinateOrder;
    const std::string settingsPath = PointListSettingsPath();
    const std::optional<PointListSettings> settings = PointListingPrompt::Current().Ask(
        ReadPointListSettings(settingsPath, coordinateOrder), coordinateOrder);
    if (!settings)
        return;
    // The settings are saved before the listing is made, and a failure is reported without
    // returning: the listing uses the settings in memory, not the file.
    if (!WritePointListSettings(settingsPath, *settings, nullptr))
        UiServices::Current().Message(FormatC(kSettingsErrorMessage, settingsPath.c_str()),
                                      MessageIcon::Error);
    WaitCursorScope wait;
    // Must come before PointListingLines, which reads the selection; a listing by number prints
    // the points in the order this leaves them.
    document.SortPointSelection(kSortByNumber, false);
    const PointListFormat format{document.m_modes.distanceOutputUnit, StationFormOf(document)};
    OpenRtfReport(PointListingLines(document, *settings, format, FormatToday('/')),
                  document.GetJobDrive() + document.GetJobFolder() + kPointListReportName, false);
}

}  // namespace qm
