/*
 * Turns a stake-out request into report lines, with messages for the user beside them.
 * StakeOutReportLines makes one StakeOutWriter for the whole report, writes the heading and then
 * takes one of two paths: radial distance and selected points share a list of set-ups, while the
 * two range kinds go through the grid rows, each with its own set-up. On both paths a set-up line
 * comes first, records are picked from the store, and PointLine works out bearing and distance.
 * The writer keeps its sort ranks between set-ups, so the store's order must not change while a
 * report is written.
 */
#include "cogo/StakeOutReport.h"

#include "cogo/PointListText.h"
#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "document/PointSelection.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string_view>

namespace qm {

namespace {

// The record value taken here to mean that no point was found; results of FindByNumber are
// compared with it.
constexpr std::uint16_t kNoRecord = 0xFFFF;
// In metres. Widens the radius and both ends of a chainage range, so that a point on the limit is
// not lost to rounding.
constexpr double kTolerance = 0.001;
// An extra margin for the search through the chainage order only; the final test of each point
// still uses kTolerance.
constexpr double kOrderSlack = 0.01;

// Writes the report's lines for one store, request and job.
class StakeOutWriter {
public:
    // Keeps references only, so the store, the request and the job must outlive the writer.
    StakeOutWriter(CPointStore& store, const StakeOutRequest& request, const StakeOutJob& job)
        : store_(store), request_(request), job_(job)
    {
    }

    void Heading(CReportLines& lines) const
    {
        lines.AddLiteral("JOB NAME: " + job_.name);
        lines.Add("Date:  " + job_.today);
        // The coordinate titles swap on the same flag as InCoordinateOrder, so titles and columns
        // must be changed together.
        if (request_.format == StakeOutFormat::ChainageOffset)
            lines.Add("POINT       CHAINAGE       OFFSET         BEARING           DISTANCE");
        else
            lines.Add(FormatC("POINT       %s       %s       BEARING           DISTANCE",
                              job_.northingFirst ? "NORTHING" : "EASTING ",
                              job_.northingFirst ? "EASTING " : "NORTHING"));
        lines.Add(std::string(73, '_'));
    }

    void SetupLine(CReportLines& lines, std::uint16_t setup) const
    {
        const auto [first, second] = InCoordinateOrder(setup);
        lines.Add(FormatC("Setup Station %1d at %13.3f %13.3f", store_.GetNumber(setup), first, second));
    }

    // The line of a point set out from the set-up; none for the set-up itself.
    void PointLine(CReportLines& lines, std::uint16_t setup, std::uint16_t record) const
    {
        // The set-up can be among the points chosen; its line would show a distance of 0 and a
        // bearing without meaning.
        if (record == setup)
            return;
        std::string line = FormatC("%6d", store_.GetNumber(record));
        if (request_.format == StakeOutFormat::ChainageOffset) {
            const double chainage = store_.GetChainage(record);
            const double offset = store_.GetOffset(record);
            // One missing value makes both columns Null. Each is padded to 13 characters, the
            // width the numbers use, so the bearing column stays in place.
            if (IsNullValue(chainage) || IsNullValue(offset))
                line += "         Null         Null";
            else
                line += Length(chainage, 13) + Length(offset, 13);
        } else {
            const auto [first, second] = InCoordinateOrder(record);
            line += FormatC("%13.3f%13.3f", first, second);
        }
        // The set-up comes first in both calls below: the bearing runs from it to the point, not
        // back.
        const double e1 = store_.GetEasting(setup);
        const double n1 = store_.GetNorthing(setup);
        const double e2 = store_.GetEasting(record);
        const double n2 = store_.GetNorthing(record);
        std::string bearing;
        FormatAngle(job_.angleUnit, BearingBetween(e1, n1, e2, n2), bearing, 19);
        line += bearing + Length(DistanceBetween(e1, n1, e2, n2), 15);
        lines.Add(std::move(line));
    }

    // The live points within the radial distance of the set-up, in number or chainage order.
    std::vector<std::uint16_t> WithinRadius(std::uint16_t setup)
    {
        const double e = store_.GetEasting(setup);
        const double n = store_.GetNorthing(setup);
        // With a radial distance of 50 the limit is 50.001: a point at 50.0005 is listed, one at
        // 50.002 is not.
        const double reach = request_.radialDistance + kTolerance;
        std::vector<int> hits;
        store_.FindWithinRadius(e, n, reach, hits);
        std::vector<std::uint16_t> records;
        for (const int hit : hits) {
            const auto record = static_cast<std::uint16_t>(hit);
            // Each hit is tested again: a number of 0 or below marks a point that is not live, and
            // the distance must be strictly below the limit.
            if (store_.GetNumber(record) > 0 &&
                DistanceBetween(e, n, store_.GetEasting(record), store_.GetNorthing(record)) < reach)
                records.push_back(record);
        }
        // The table has one entry for each record of the store, so a hit must be below the store's
        // count to be looked up.
        const std::vector<int>& rank = OrderRanks();
        std::sort(records.begin(), records.end(),
                  [&rank](std::uint16_t a, std::uint16_t b) { return rank[a] < rank[b]; });
        return records;
    }

    // The live points of the chainage order whose chainage lies within the range text's items.
    std::vector<std::uint16_t> InChainageRanges(std::string_view text)
    {
        std::vector<std::uint16_t> records;
        std::size_t start = 0;
        // For "100~200,350" start goes 0, 8, 12 against a length of 11. Empty text or a trailing
        // comma gives an empty item, which adds nothing. Items are taken in the order typed, and a
        // point inside two overlapping items is listed twice.
        while (start <= text.size()) {
            const std::size_t comma = std::min(text.find(',', start), text.size());
            AddChainageItem(text.substr(start, comma - start), records);
            start = comma + 1;
        }
        return records;
    }

private:
    std::pair<double, double> InCoordinateOrder(std::uint16_t record) const
    {
        const double e = store_.GetEasting(record);
        const double n = store_.GetNorthing(record);
        return job_.northingFirst ? std::pair{n, e} : std::pair{e, n};
    }

    std::string Length(double metres, int width) const
    {
        return FormatDistanceString(job_.distanceUnit, MetresToDisplayValue(job_.distanceUnit, metres), width,
                                    3);
    }

    // Each record's position in the order the radial points are listed in.
    const std::vector<int>& OrderRanks()
    {
        // Built on the first call and kept, so a report with many set-ups reads the order once.
        if (ranks_)
            return *ranks_;
        const int count = store_.GetCount();
        // Each rank starts as count, one past the last position, so a record the order does not
        // name sorts after the others.
        ranks_.emplace(static_cast<std::size_t>(count), count);
        // The order "Selected" falls to number order here, just as PointNumber does.
        const bool byChainage = request_.order == StakeOutOrder::Chainage;
        for (int position = 0; position < count; ++position) {
            const std::uint16_t record =
                byChainage ? store_.GetChainageOrder(position) : store_.GetNumberOrder(position);
            if (record < count)
                (*ranks_)[record] = position;
        }
        return *ranks_;
    }

    // Adds the points of one item, "from~to" or a single chainage, to the end of records in
    // chainage order.
    void AddChainageItem(std::string_view item, std::vector<std::uint16_t>& records)
    {
        if (item.find_first_not_of(' ') == std::string_view::npos)
            return;
        const std::size_t tilde = item.find('~');
        // Without a tilde the whole item is read and both ends are equal: "150" covers 149.999 to
        // 150.001, the limits themselves excluded.
        double from = ReadLeadingDouble(item.substr(0, tilde));
        double to = tilde == std::string_view::npos ? from : ReadLeadingDouble(item.substr(tilde + 1));
        // A range typed backwards, such as "200~100", is turned round; otherwise low would lie
        // above high and nothing would match.
        if (to + kTolerance < from)
            std::swap(from, to);
        const double low = from - kTolerance;
        const double high = to + kTolerance;
        // The chainage order runs chainages within half a millimetre by offset, so it may step back
        // by that much: the window is searched with a margin and each point in it tested.
        const int count = store_.GetCount();
        // Halves the window down to the first position whose chainage is above low - 0.01, which
        // is 149.989 for "150". If there is none, first ends at count and the walk below does not
        // run.
        int first = 0;
        int last = count;
        while (first < last) {
            const int middle = first + (last - first) / 2;
            if (store_.GetChainage(store_.GetChainageOrder(middle)) <= low - kOrderSlack)
                first = middle + 1;
            else
                last = middle;
        }
        for (int position = first; position < count; ++position) {
            const std::uint16_t record = store_.GetChainageOrder(position);
            const double chainage = store_.GetChainage(record);
            // The walk ends only beyond the margin: a chainage just above high may be followed by
            // one that is still inside.
            if (!(chainage < high + kOrderSlack))
                break;
            if (chainage > low && chainage < high && store_.GetNumber(record) > 0)
                records.push_back(record);
        }
    }

    CPointStore& store_;
    const StakeOutRequest& request_;
    const StakeOutJob& job_;
    std::optional<std::vector<int>> ranks_;
};

std::string MissingSetup(long number)
{
    return FormatC("setup point %ld was not found in the database", number);
}

// The set-up of a grid row, none when the row has none or no live point has it.
std::optional<std::uint16_t> RowSetup(CPointStore& store, const StakeOutRow& row)
{
    // A row with a blank or unknown set-up is dropped without a message, unlike the set-up list,
    // whose missing numbers are reported.
    if (row.setup.find_first_not_of(' ') == std::string::npos)
        return std::nullopt;
    const long number = ReadLeadingLong(row.setup);
    const std::uint16_t record = number > 0 ? store.FindByNumber(static_cast<int>(number)) : kNoRecord;
    if (record == kNoRecord)
        return std::nullopt;
    return record;
}

}  // namespace

StakeOutLines StakeOutReportLines(CPointStore& store, const StakeOutRequest& request, const StakeOutJob& job,
                                  std::vector<std::int32_t>& selection)
{
    StakeOutLines report;
    StakeOutWriter writer(store, request, job);
    const bool bySetupList =
        request.kind == StakeOutKind::RadialDistance || request.kind == StakeOutKind::SelectedPoints;
    // Radial distance stops before the heading, so the report has no lines and written stays
    // false. Selected points are not stopped by a blank list.
    if (request.kind == StakeOutKind::RadialDistance &&
        request.setupPoints.find_first_not_of(' ') == std::string::npos) {
        report.messages.emplace_back("You must enter at least one Setup Point");
        return report;
    }
    writer.Heading(report.lines);
    if (bySetupList) {
        const PointListReading setups = ReadPointList(store, request.setupPoints);
        for (const long missing : setups.missingNumbers)
            report.messages.push_back(MissingSetup(missing));
        // Sorting once before the loop gives each set-up the same order of points.
        if (request.kind == StakeOutKind::SelectedPoints && request.order != StakeOutOrder::Selected)
            SortPointSelection(
                selection, request.order == StakeOutOrder::Chainage ? kSortByChainageOffset : kSortByNumber,
                request.order == StakeOutOrder::Chainage, store);
        for (const std::uint16_t setup : setups.records) {
            writer.SetupLine(report.lines, setup);
            if (request.kind == StakeOutKind::RadialDistance) {
                for (const std::uint16_t record : writer.WithinRadius(setup))
                    writer.PointLine(report.lines, setup, record);
                continue;
            }
            // Starts empty for each set-up. An empty optional differs from any number, so the
            // first point found writes its road line; points on roads 1, 1, 2 give road lines
            // before the first and the third.
            std::optional<int> road;
            for (const std::int32_t number : selection) {
                const std::uint16_t record = number > 0 ? store.FindByNumber(number) : kNoRecord;
                if (record == kNoRecord)
                    continue;
                if (request.order == StakeOutOrder::Chainage && road != store.GetRoadNumber(record)) {
                    road = store.GetRoadNumber(record);
                    report.lines.Add(FormatC("Road Number %d", *road));
                }
                writer.PointLine(report.lines, setup, record);
            }
        }
    } else {
        for (const StakeOutRow& row : request.rows) {
            const std::optional<std::uint16_t> setup = RowSetup(store, row);
            if (!setup)
                continue;
            writer.SetupLine(report.lines, *setup);
            // The same text is read in two ways, as point numbers or as chainages, depending on
            // the kind.
            const std::vector<std::uint16_t> records = request.kind == StakeOutKind::PointRange
                                                           ? RecordsOfPointList(store, row.range)
                                                           : writer.InChainageRanges(row.range);
            for (const std::uint16_t record : records)
                writer.PointLine(report.lines, *setup, record);
            // Two blank lines close the row's block, even when its range found no point.
            report.lines.Add("");
            report.lines.Add("");
        }
    }
    // Set even when some set-ups were missing, so messages and a written report can come together.
    report.written = true;
    return report;
}

}  // namespace qm
