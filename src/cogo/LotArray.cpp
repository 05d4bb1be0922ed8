/*
 * Turns typed grid rows into blocks of four-cornered lots. A row is read and checked whole before
 * its first point is stored, so a bad cell leaves nothing of that row behind. The layout then
 * walks along the front bearing, stores the corners and joins them into strings. The point number
 * reached passes from lot to lot, array to array and, through an "L" row, to the next row; string
 * IDs and point numbers run on likewise and are handed back.
 */
#include "cogo/LotArray.h"

#include "cogo/Directions.h"
#include "cogo/NewPoints.h"
#include "common/ValueExchange.h"
#include "document/Qm1Doc.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"

#include <numbers>
#include <optional>
#include <variant>

namespace qm {

namespace {

// A road this wide or less counts as none: no point is stored for it and the next array starts at
// the last front corner.
constexpr double kNoRoad = 0.005;

// One row read from its cells.
struct LotArrayRow {
    bool continues = false;  // "L": from the point the previous row reached
    int startPoint = 0;
    double frontBearing = 0.0;  // radians
    double sideBearing = 0.0;
    int fronts = 0;
    double front = 0.0;
    double depth = 0.0;
    int deep = 1;
    double road = 0.0;
    int arrays = 1;
};

std::string RowMessage(int row, const std::string& text)
{
    return "Row " + std::to_string(row) + ": " + text;
}

std::string NeedsValue(int row, const char* column)
{
    return RowMessage(row, std::string("enter a value for \"") + column + "\"");
}

// The row, or the message that refuses it.
std::variant<LotArrayRow, std::string> ReadRow(const LotArrayCells& cells, int row,
                                               const LotArrayStart& start)
{
    LotArrayRow read;
    std::string point = cells.point;
    // The start point is left for RunLotArrays to fill in, as it holds the point the previous row
    // reached; the first row has none to go on from.
    if (point == "L" || point == "l") {
        if (row == 1)
            return std::string(kFirstRowNeedsPoint);
        read.continues = true;
    } else {
        const std::optional<int> number = ReadPointNumberField(point);
        if (!number)
            return RowMessage(row, kPointNumberMessage);
        read.startPoint = *number;
    }
    const auto frontBearing = ReadRequiredBearingField(cells.frontBearing, start.angleUnit, false);
    if (!frontBearing)
        return NeedsValue(row, "Front Brg");
    const auto sideBearing = ReadRequiredBearingField(cells.sideBearing, start.angleUnit, false);
    if (!sideBearing)
        return NeedsValue(row, "Side Brg");
    const auto fronts = ReadIntField(cells.fronts);
    if (!fronts)
        return NeedsValue(row, "# Front's");
    const auto front = ReadRequiredDistanceField(cells.front, start.distanceUnit);
    if (!front)
        return NeedsValue(row, "Front");
    const auto depth = ReadRequiredDistanceField(cells.depth, start.distanceUnit);
    if (!depth)
        return NeedsValue(row, "Depth");
    const auto deep = ReadIntField(cells.deep);
    if (!deep)
        return NeedsValue(row, "1/2");
    // RunArray treats whatever is not 2 as one lot deep, so other values must be stopped here.
    if (*deep != 1 && *deep != 2)
        return std::string(kOneOrTwoDeep);
    const auto road = ReadRequiredDistanceField(cells.road, start.distanceUnit);
    if (!road)
        return NeedsValue(row, "Road");
    const auto arrays = ReadIntField(cells.arrays);
    if (!arrays)
        return NeedsValue(row, "# Arrays");
    read.frontBearing = DmsToDirection(*frontBearing);
    read.sideBearing = DmsToDirection(*sideBearing);
    read.fronts = *fronts;
    read.front = *front;
    read.depth = *depth;
    read.deep = *deep;
    read.road = *road;
    read.arrays = *arrays;
    return read;
}

// Lays out the arrays of one row from the start point; false (with the message) when a point could
// not be stored.
class RowLayout {
public:
    RowLayout(CQm1Doc& document, CStringFolder& folder, const LotStyle& style, NewPointNumbers& numbers,
              int& firstId)
        : store_(document.m_pointStore), folder_(folder), style_(style), numbers_(numbers), firstId_(firstId)
    {
    }

    // The run of the row's arrays from the start point; the point reached, or 0 with the message.
    int Run(const LotArrayRow& row, int startPoint, int rowNumber, std::string& failure)
    {
        row_ = &row;
        rowNumber_ = rowNumber;
        failure_ = &failure;
        start_ = startPoint;
        // Each array leaves its end point in start_, where the next one begins. With no arrays the
        // start point itself is returned.
        for (int a = 0; a < row.arrays; ++a) {
            if (!RunArray())
                return 0;
        }
        return start_;
    }

private:
    bool RunArray()
    {
        const LotArrayRow& row = *row_;
        const std::uint16_t record = store_.FindByNumber(start_);
        if (record == kNotFound) {
            *failure_ = RowMessage(rowNumber_, "point " + std::to_string(start_) + " is not in the job");
            return false;
        }
        WorldPoint p{store_.GetEasting(record), store_.GetNorthing(record)};
        const bool twoDeep = row.deep == 2;
        const double back = row.frontBearing + std::numbers::pi;
        int rear = 0;
        int rear2 = 0;
        // The loop takes one turn more than there are lots, and that last turn only crosses the
        // road. With 3 fronts of 20 and a road of 15, the front corners fall at 20, 40 and 60 and
        // the next array starts at 75.
        for (int j = 0; j <= row.fronts; ++j) {
            if (j == row.fronts) {
                if (row.road > kNoRoad) {
                    p = PointAtBearing(p, row.frontBearing, row.road);
                    if (!Store(p, start_))
                        return false;
                }
                break;
            }
            p = PointAtBearing(p, row.frontBearing, row.front);
            const WorldPoint b1 = PointAtBearing(p, row.sideBearing, row.depth);
            const WorldPoint b2 = PointAtBearing(b1, row.sideBearing, row.depth);
            int f = 0;
            int n1 = 0;
            int n2 = 0;
            if (!Store(p, f) || !Store(b1, n1) || (twoDeep && !Store(b2, n2)))
                return false;
            // The first lot has to make its own near rear corners, one front back from the far
            // ones; later lots take them over. Two deep with 3 fronts thus stores 5 + 3 + 3
            // corners, besides a road point.
            if (j == 0) {
                if (twoDeep) {
                    const WorldPoint k = PointAtBearing(b2, back, row.front);
                    if (!Store(k, rear2) ||
                        !Store(PointAtBearing(k, row.sideBearing + std::numbers::pi, row.depth), rear))
                        return false;
                } else if (!Store(PointAtBearing(b1, back, row.front), rear)) {
                    return false;
                }
            }
            AddLot(firstId_++, {start_, f, n1, rear, start_});
            if (twoDeep) {
                // Staggered alternates front and rear: 1 and 2, then 3 and 4. Straight numbers the
                // whole front first: from ID 1 with 3 fronts, firstId_ is already 2 after the
                // first front lot, so its rear lot gets 2 + 3 - 1 = 4.
                const int id =
                    style_.numbering == LotNumbering::Staggered ? firstId_++ : firstId_ + row.fronts - 1;
                AddLot(id, {n1, n2, rear2, rear, n1});
            }
            // The far corners of this lot are the near corners of the next, so neighbours share
            // point numbers instead of storing a corner twice.
            start_ = f;
            rear = n1;
            rear2 = n2;
        }
        // firstId_ has counted the front lots alone; this steps over the rear ones, from 4 to 7 in
        // the case of 3 fronts begun at 1.
        if (twoDeep && style_.numbering == LotNumbering::Straight)
            firstId_ += row.fronts;
        return true;
    }

    bool Store(const WorldPoint& position, int& number)
    {
        // Read before storing, since a failed store gives 0 and the message has to name the point.
        const int wanted = numbers_.NextPoint();
        number = numbers_.Store(position);
        if (number == 0)
            *failure_ = RowMessage(rowNumber_, "point " + std::to_string(wanted) + " could not be stored");
        return number != 0;
    }

    void AddLot(int id, std::initializer_list<int> vertices)
    {
        const int s = folder_.AddStringRecord(std::to_string(id), style_.stringClass, style_.pen,
                                              style_.lineType, style_.lineWidth, 1);
        // AppendVertex takes no string index, so the new string must be made current first. The
        // vertex list ends with its first corner, which closes the lot.
        folder_.SetCurrentString(s);
        for (const int number : vertices)
            folder_.AppendVertex(number, 0);
    }

    CPointStore& store_;
    CStringFolder& folder_;
    const LotStyle& style_;
    NewPointNumbers& numbers_;
    int& firstId_;
    const LotArrayRow* row_ = nullptr;
    int rowNumber_ = 0;
    std::string* failure_ = nullptr;
    int start_ = 0;
};

}  // namespace

LotArrayRun RunLotArrays(CQm1Doc& document, CStringFolder& folder, const std::vector<LotArrayCells>& rows,
                         const LotStyle& style, const LotArrayStart& start,
                         const std::function<void(int number)>& stored)
{
    LotArrayRun run{start.firstId, start.nextPoint, {}};
    const PointBatch batch(document.m_pointStore);
    NewPointNumbers numbers(document, start.nextPoint, stored);
    // The layout counts up run.firstId through a reference, so the IDs go on from row to row.
    RowLayout layout(document, folder, style, numbers, run.firstId);
    int reached = 0;
    for (std::size_t r = 0; r < rows.size() && !rows[r].point.empty(); ++r) {
        const int rowNumber = static_cast<int>(r) + 1;
        auto read = ReadRow(rows[r], rowNumber, start);
        if (auto* message = std::get_if<std::string>(&read)) {
            run.failure = *message;
            break;
        }
        const LotArrayRow& row = std::get<LotArrayRow>(read);
        // ReadRow refuses "L" in row 1, so reached has been set by an earlier row whenever it is
        // used here.
        reached = layout.Run(row, row.continues ? reached : row.startPoint, rowNumber, run.failure);
        if (reached == 0)
            break;
    }
    run.nextPoint = numbers.NextPoint();
    return run;
}

}  // namespace qm
