/*
 * Turns a typed location list into pile positions by working through the text as a queue. Each
 * pass takes the first item off the front: a single item is looked up as a grid reference or a
 * point number, while a range is written out as single items and put back at the front for later
 * passes. Piles therefore come out in list order, and the limit on passes bounds the work.
 */
#include "cogo/PilingLocations.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <climits>
#include <string>

namespace qm {

namespace {

constexpr long kLongestPointRange = 10000;

// Where long is wider than int, the clamp stops a huge typed number from wrapping round to the
// number of some other point.
int ClampedNumber(std::string_view text)
{
    return static_cast<int>(std::clamp<long>(ReadLeadingLong(text), INT_MIN, INT_MAX));
}

// Runs through the rows within each column: columns 2 to 3 with rows 5 to 6 give 2/5, 2/6, 3/5,
// 3/6. An end column or row lower than its start gives an empty string.
std::string JoinedReferences(int column1, int row1, int column2, int row2)
{
    std::string joined;
    int made = 0;
    for (int c = column1; c <= column2 && made < kMaxRangeReferences; ++c)
        for (int r = row1; r <= row2 && made < kMaxRangeReferences; ++r, ++made)
            joined += (joined.empty() ? "" : ",") + FormatPilingGridRef(c, r);
    return joined;
}

// Counts up or down, both ends included: 3 and 5 give "3,4,5", 5 and 3 give "5,4,3". Equal ends
// give an empty string, as do ends 10000 or more apart, so 1 to 10000 is the longest run from 1.
std::string JoinedPointNumbers(long first, long last)
{
    std::string joined;
    const long step = first < last ? 1 : -1;
    const long span = (last - first) * step;
    if (first == last || span >= kLongestPointRange)
        return joined;
    for (long n = first;; n += step) {
        joined += (joined.empty() ? "" : ",") + std::to_string(n);
        if (n == last)
            break;
    }
    return joined;
}

// The list the rest of the passes read: the replacement of an item in front of what followed it.
void Splice(std::string& rest, const std::string& replacement)
{
    if (!replacement.empty())
        rest = rest.empty() ? replacement : replacement + "," + rest;
}

class LocationReader {
public:
    LocationReader(const PilingGridNodes& grid, double offX, double offY, CPointStore& store)
        : grid_(grid), offX_(offX), offY_(offY), store_(store)
    {
    }

    std::vector<PilePosition> Read(std::string_view list)
    {
        std::string rest(list);
        // A range uses up a pass of its own: "1~3,7" becomes "1,2,3,7" after the first pass and
        // needs four more.
        for (int pass = 0; pass < kMaxLocationPasses && !rest.empty(); ++pass) {
            const std::size_t comma = rest.find(',');
            // The item is a copy, so the views of its two ends stay valid while ExpandRange
            // rewrites rest.
            const std::string item = rest.substr(0, comma);
            rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
            const std::size_t tilde = item.find('~');
            if (tilde == std::string::npos)
                AddItem(item);
            else
                ExpandRange(std::string_view(item).substr(0, tilde), std::string_view(item).substr(tilde + 1),
                            rest);
        }
        // Moves the piles out, so a reader serves one list only.
        return std::move(piles_);
    }

private:
    void ExpandRange(std::string_view left, std::string_view right, std::string& rest)
    {
        int column1 = 0;
        int row1 = 0;
        int column2 = 0;
        int row2 = 0;
        // The left end decides how the range is read; only when it is not a grid reference are
        // both ends read as point numbers.
        if (ParsePilingGridRef(left, column1, row1)) {
            if (ParsePilingGridRef(right, column2, row2))
                Splice(rest, JoinedReferences(column1, row1, column2, row2));
            else
                AddItem(left);
            return;
        }
        Splice(rest, JoinedPointNumbers(ReadLeadingLong(left), ReadLeadingLong(right)));
    }

    void AddItem(std::string_view item)
    {
        int column = 0;
        int row = 0;
        if (ParsePilingGridRef(item, column, row)) {
            const std::optional<PilingNode> node = grid_.NodeOfReference(column, row);
            if (!node)
                return;
            // The offsets follow the grid's own axes, one step along each bearing, whereas a
            // numbered point below is moved along east and north.
            const WorldPoint alongFirst = PilingStep(grid_.NodePosition(*node), grid_.FirstBearing(), offX_);
            piles_.push_back(
                {PilingStep(alongFirst, grid_.SecondBearing(), offY_), grid_.FirstBearingDegrees()});
            return;
        }
        const int number = ClampedNumber(item);
        const std::uint16_t record = number >= 0 ? store_.FindByNumber(number) : kNotFound;
        if (record == kNotFound)
            return;
        piles_.push_back({{store_.GetEasting(record) + offX_, store_.GetNorthing(record) + offY_}, 90.0});
    }

    const PilingGridNodes& grid_;
    double offX_;
    double offY_;
    CPointStore& store_;
    std::vector<PilePosition> piles_;
};

}  // namespace

std::vector<PilePosition> ComputePilePositions(std::span<const PilingGridNodes> grids, int grid,
                                               std::string_view list, double offX, double offY,
                                               CPointStore& store)
{
    // Grid numbers start at 1, so 0 or a number past the last grid gives no piles, and the index
    // below is one less.
    if (grid < 1 || static_cast<std::size_t>(grid) > grids.size())
        return {};
    return LocationReader(grids[static_cast<std::size_t>(grid - 1)], offX, offY, store).Read(list);
}

}  // namespace qm
