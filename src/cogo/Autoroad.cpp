/*
 * Sets out points at offsets along a centreline. RangeChainages and RoadOffsets turn table texts
 * into numbers, AlignmentChainages reads the centreline's vertices and MergeChainages joins two
 * chainage lists; RunAutoroad then stores a point for each offset and chainage that has a position
 * and can join each offset's points into a string. The two table readers return a failure naming
 * the cell, while a run reports trouble through its result. ChainagesNotSetOutMessage words the
 * chainages that found no position.
 */
#include "cogo/Autoroad.h"

#include "cogo/NewPoints.h"
#include "common/NullValue.h"
#include "common/Units.h"
#include "common/ValueExchange.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringChainageWalk.h"
#include "jobdb/StringFolder.h"
#include "jobdb/StringStore.h"

#include <cmath>
#include <memory>
#include <optional>

namespace qm {

namespace {

// Serves three tests: the least interval, the slack at the end of a range and the distance at
// which two chainages count as one.
constexpr double kChainageTolerance = 0.001;
// Stored as the height where the centreline has none.
constexpr double kMissing = 1e15;

std::string CellMessage(int row, const char* column)
{
    return "Row " + std::to_string(row) + ": enter a length for \"" + column + "\"";
}

// The cell's length; none with the message for a cell that holds none.
std::optional<double> ReadCell(const std::string& text, int distanceUnit, int row, const char* column,
                               std::string& failure)
{
    std::optional<double> value = ReadRequiredDistanceField(text, distanceUnit);
    if (!value)
        failure = CellMessage(row, column);
    return value;
}

}  // namespace

Calculated<std::vector<double>> RangeChainages(const std::vector<ChainageRangeCells>& rows, int distanceUnit)
{
    using Result = Calculated<std::vector<double>>;
    std::vector<double> chainages;
    std::string failure;
    for (std::size_t r = 0; r < rows.size() && !IsBlankDistanceField(rows[r].from); ++r) {
        const int row = static_cast<int>(r) + 1;
        const ChainageRangeCells& cells = rows[r];
        const std::optional<double> from = ReadCell(cells.from, distanceUnit, row, "From", failure);
        if (!from)
            return Result::Failed(failure);
        const bool hasTo = !IsBlankDistanceField(cells.to);
        const bool hasInterval = !IsBlankDistanceField(cells.interval);
        if (!hasTo && !hasInterval) {
            chainages.push_back(*from);
            continue;
        }
        if (!hasTo || !hasInterval)
            continue;
        const std::optional<double> to = ReadCell(cells.to, distanceUnit, row, "To", failure);
        // Interval is read only after To was good, so the message names the first bad cell.
        const std::optional<double> interval =
            to ? ReadCell(cells.interval, distanceUnit, row, "Interval", failure) : std::nullopt;
        if (!to || !interval)
            return Result::Failed(failure);
        // An interval of zero or less would keep the loop below from ever ending.
        if (*interval < kChainageTolerance || *to < *from)
            continue;
        // Each chainage is worked out from From, so rounding errors do not add up. From 0 to 100
        // by 30 gives 0, 30, 60 and 90; by 25 it also gives 100, since the tolerance lets To
        // itself in.
        for (int i = 0;; ++i) {
            const double chainage = *from + i * *interval;
            if (chainage >= *to + kChainageTolerance)
                break;
            chainages.push_back(chainage);
        }
    }
    return Result::Found(chainages);
}

// Merging 20.0005 and 30 into 0, 20, 40 drops the first, being within 0.001 of 20, and puts 30
// before 40. The result is in order only if the list came in ascending. The search starts afresh
// for each vertex because an insert invalidates the iterator.
std::vector<double> MergeChainages(std::vector<double> list, const std::vector<double>& vertexChainages)
{
    for (const double c : vertexChainages) {
        auto at = list.begin();
        bool dropped = false;
        for (; at != list.end(); ++at) {
            if (std::fabs(*at - c) <= kChainageTolerance) {
                dropped = true;
                break;
            }
            if (*at - kChainageTolerance > c)
                break;
        }
        if (!dropped)
            list.insert(at, c);
    }
    return list;
}

std::vector<double> AlignmentChainages(CStringFolder& folder, int s)
{
    std::vector<double> chainages;
    const StringChainageWalk walk(folder, s);
    const int count = folder.GetStore().GetVertexCount(s);
    for (int i = 0; i < count; ++i) {
        // An arc centre lies off the line, so its chainage is no place to set out from.
        if (!folder.GetStore().IsArcCentre(s, i))
            chainages.push_back(walk.VertexChainage(i));
    }
    return chainages;
}

Calculated<std::vector<RoadOffset>> RoadOffsets(const std::vector<RoadOffsetCells>& columns, int distanceUnit)
{
    using Result = Calculated<std::vector<RoadOffset>>;
    std::vector<RoadOffset> offsets;
    std::string failure;
    for (std::size_t c = 0; c < columns.size() && !IsBlankDistanceField(columns[c].offset); ++c) {
        const int column = static_cast<int>(c) + 1;
        const std::optional<double> offset =
            ReadCell(columns[c].offset, distanceUnit, column, "Off", failure);
        // ReadCell's text begins with Row; cutting three characters turns Row 2: into Column 2:.
        if (!offset)
            return Result::Failed("Column" + failure.substr(3));
        RoadOffset read{*offset, 0.0};
        if (!IsBlankDistanceField(columns[c].heightAdjustment)) {
            const auto adjustment =
                ReadCell(columns[c].heightAdjustment, distanceUnit, column, "Ht Adj", failure);
            if (!adjustment)
                return Result::Failed("Column" + failure.substr(3));
            read.heightAdjustment = *adjustment;
        }
        offsets.push_back(read);
    }
    return Result::Found(offsets);
}

std::string RoadFolderName(bool tagRoad)
{
    return tagRoad ? "lotrd1" : "lotrd0";
}

// The offsets form the outer loop, so one string is finished before the next begins and its points
// are stored in the order of the chainages given.
AutoroadRun RunAutoroad(CQm1Doc& document, CStringFolder& centreline, int s,
                        const std::vector<double>& chainages, const std::vector<RoadOffset>& offsets,
                        const AutoroadOptions& options, int nextPoint,
                        const std::function<void(int number)>& stored)
{
    AutoroadRun run;
    std::unique_ptr<CStringFolder> roadFolder;
    if (options.storeStrings) {
        roadFolder = std::make_unique<CStringFolder>();
        roadFolder->SetName(RoadFolderName(options.tagRoad));
        roadFolder->SetPointStore(&document.m_pointStore);
    }
    // One flag for each chainage, cleared by any offset that finds no position, so a chainage is
    // reported once however many offsets fail there.
    std::vector<bool> positioned(chainages.size(), true);
    // The centreline is walked once for all the points set out along it.
    centreline.UpdateClosedFlags();
    const StringChainageWalk walk(centreline, s);
    {
        // The inner scope ends the batch before the road folder is handed to the document; numbers
        // is made after the batch and so is destroyed before it.
        const PointBatch batch(document.m_pointStore);
        NewPointNumbers numbers(document, nextPoint, stored);
        for (std::size_t k = 0; k < offsets.size() && !run.refused; ++k) {
            const RoadOffset& offset = offsets[k];
            if (roadFolder)
                roadFolder->AddString(std::to_string(k + 1), 1, 1);
            for (std::size_t c = 0; c < chainages.size(); ++c) {
                const double chainage = chainages[c];
                PointValues values;
                if (walk.PositionAtChainage(chainage, offset.offset, values.easting, values.northing,
                                            false) != 1) {
                    positioned[c] = false;
                    continue;
                }
                if (options.copyHeights) {
                    const double centre = walk.HeightAtDistance(chainage);
                    // The null test comes first, because adding the adjustment to a null value
                    // would hide it. A centre height of 52.30 with an adjustment of -0.15 gives
                    // 52.15.
                    const double height = IsNullValue(centre) ? kMissing : centre + offset.heightAdjustment;
                    (options.asDesignHeights ? values.designHeight : values.height) = height;
                }
                values.road = options.tagRoad ? options.roadNumber : 0;
                values.chainage = options.tagRoad ? chainage : 0.0;
                values.offset = options.tagRoad ? offset.offset : 0.0;
                const int number = numbers.Store(values);
                // 0 is the sign of a refused store; it ends this loop, and run.refused ends the
                // outer one.
                if (number == 0) {
                    run.refused = true;
                    break;
                }
                if (roadFolder) {
                    int centrePoint = 0;
                    const int direction = walk.ArcAtChainage(chainage, centrePoint);
                    // On an arc the centre point goes in ahead of the set-out point, flagged with
                    // the direction of the turn.
                    if ((direction == 1 || direction == -1) && centrePoint != 0)
                        roadFolder->AppendVertex(centrePoint, VertexFlagsOfArcDirection(direction));
                    roadFolder->AppendVertex(number, 0);
                }
            }
        }
        run.nextPoint = numbers.NextPoint();
    }
    for (std::size_t c = 0; c < chainages.size(); ++c) {
        if (!positioned[c])
            run.withoutPosition.push_back(chainages[c]);
    }
    // A refused run drops its partly filled folder; otherwise the document is handed the folder.
    if (roadFolder && !run.refused)
        document.FindOrCreateStringFolder(std::move(roadFolder), 0, 1);
    return run;
}

std::string ChainagesNotSetOutMessage(const std::vector<double>& chainages, int distanceUnit)
{
    std::string list;
    for (const double chainage : chainages)
        list += (list.empty() ? "" : ", ") + FormatDistanceString(distanceUnit, chainage, 0, 3);
    return "No position on the centreline at chainage " + list + "; nothing was stored there.";
}

}  // namespace qm
