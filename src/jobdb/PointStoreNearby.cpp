// Finding points near a position. The searches go through the grid of the records' positions and
// give what a walk along the easting order gives, its order among equally near points too; that
// walk itself serves while a batch leaves the easting order unsorted, and for what the grid cannot
// rank.

#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/OrderPositions.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <span>
#include <utility>

namespace qm {

namespace {

// The easting of the point at a position of the easting order.
double EastingAt(const PointRecordView& records, int position)
{
    return records.Easting(records.OrderEntry(kFieldEastingOrder, position));
}

// The last position whose easting is not above the easting (the first position when every point
// lies east of it), so that the positions below it lie west and those above it east; -1 when the
// store is empty.
int EastingStart(const PointRecordView& records, int count, double easting)
{
    if (count == 0)
        return -1;
    const int east = FirstPositionAfter(count, [&](int p) { return EastingAt(records, p) <= easting; });
    return std::max(east - 1, 0);
}

// No point farther than this from a position counts as coincident with it (distance 0).
constexpr double kBeyondCoincidence = 1.0;

// One direction of a walk along the easting order from a position, standing on one live point at
// a time. The walk's reads scatter over the records, so it reads the order entries a run of
// positions at a time, in one tight loop, and asks for the memory of the records they name a few
// points before it reads them. The runs grow as the walk goes on, so that a short walk reads few
// entries it does not need.
class EastingCursor {
public:
    EastingCursor(const PointRecordView& records, int count, int first, int step)
        : records_(records), count_(count), position_(first), step_(step)
    {
        Settle();
    }

    // False once the walk has passed the last position of its direction.
    bool OnPoint() const { return position_ >= 0 && position_ < count_; }
    int Position() const { return position_; }
    std::uint16_t Record() const { return record_; }
    const PointPlace& Point() const { return point_; }
    void Next()
    {
        Step();
        Settle();
    }

private:
    static constexpr int kFirstRun = 32;
    static constexpr int kLongestRun = 256;
    static constexpr int kPointsAhead = 16;

    // Reads the entries of the next run of positions and fetches the first of their records.
    void ReadRun()
    {
        const int left = step_ > 0 ? count_ - position_ : position_ + 1;
        runLength_ = std::min(nextRun_, left);
        nextRun_ = std::min(2 * nextRun_, kLongestRun);
        records_.OrderEntries(kFieldEastingOrder, position_, step_, runLength_, run_.data());
        for (int k = 0; k < std::min(kPointsAhead, runLength_); ++k)
            addresses_[static_cast<std::size_t>(k)] = records_.FetchRecord(run_[static_cast<std::size_t>(k)]);
        taken_ = 0;
    }
    // Reads the point at the position, moving on past deleted points.
    void Settle()
    {
        for (; OnPoint(); Step()) {
            if (taken_ == runLength_)
                ReadRun();
            const auto k = static_cast<std::size_t>(taken_);
            if (taken_ + kPointsAhead < runLength_)
                addresses_[k + kPointsAhead] = records_.FetchRecord(run_[k + kPointsAhead]);
            record_ = run_[k];
            point_ = records_.PlaceAt(addresses_[k]);
            if (point_.number >= 0)
                return;
        }
    }
    void Step()
    {
        ++taken_;
        position_ += step_;
    }

    const PointRecordView& records_;
    int count_;
    int position_;
    int step_;
    int nextRun_ = kFirstRun;
    int runLength_ = 0;
    int taken_ = 0;
    std::array<std::uint16_t, kLongestRun> run_;
    std::array<std::uint8_t*, kLongestRun> addresses_;
    std::uint16_t record_ = kNotFound;
    PointPlace point_{};
};

// A point farther off in northing alone than the limit lies farther than it, unless it is near
// enough to count as coincident (distance 0), which no point a metre off is.
bool BeyondInNorthing(const PointPlace& point, double northing, double limit)
{
    const double northingOff = std::fabs(point.northing - northing);
    return northingOff > limit && northingOff > kBeyondCoincidence;
}

// Walks the easting order west from the start position, then east from the one after it, over the
// live points, giving each that may lie within limit() (asked at each point) to meet with its
// distance from the position. A direction ends at the first point whose easting alone lies farther
// from the position than the limit. The positions at or below the start lie west of the position
// or at it, those above it east, so no point within the limit is passed.
template <typename Limit, typename Meet>
void WalkEastingBand(const PointRecordView& records, int count, int start, double easting, double northing,
                     Limit limit, Meet meet)
{
    for (const int step : {-1, 1}) {
        for (EastingCursor cursor(records, count, step < 0 ? start : start + 1, step); cursor.OnPoint();
             cursor.Next()) {
            const PointPlace& point = cursor.Point();
            if (std::fabs(point.easting - easting) > limit())
                break;
            if (!BeyondInNorthing(point, northing, limit()))
                meet(cursor.Position(), cursor.Record(),
                     DistanceBetween(easting, northing, point.easting, point.northing));
        }
    }
}

// The position in the easting order of the live point nearest the position; of equally near
// points, the one WalkEastingBand would meet first (west of the start before east, nearer the
// start first). Both directions are walked at once, each step taking the point nearer the
// position in easting, so that the nearest distance found so far shrinks as fast as it can and
// ends the walk early. Each direction ends at a point whose easting alone lies farther than the
// nearest distance found, as the single walk ends it; but while that distance is 0 by coincidence
// with a point to the east, points to the west that may be coincident too still come first.
int NearestByBothDirections(const PointRecordView& records, int count, int start, double easting,
                            double northing)
{
    EastingCursor west(records, count, start, -1);
    EastingCursor east(records, count, start + 1, 1);
    int nearest = -1;
    bool nearestIsEast = false;
    double best = kNullValue;
    for (;;) {
        const double westLimit = best == 0.0 && nearestIsEast ? kBeyondCoincidence : best;
        const double westOff = west.OnPoint() ? std::fabs(west.Point().easting - easting) : kNullValue;
        const double eastOff = east.OnPoint() ? std::fabs(east.Point().easting - easting) : kNullValue;
        const bool westOn = west.OnPoint() && westOff <= westLimit;
        const bool eastOn = east.OnPoint() && eastOff <= best;
        if (!westOn && !eastOn)
            return nearest;
        const bool fromWest = westOn && (!eastOn || westOff <= eastOff);
        EastingCursor& cursor = fromWest ? west : east;
        const PointPlace& point = cursor.Point();
        if (!BeyondInNorthing(point, northing, fromWest ? westLimit : best)) {
            const double distance = DistanceBetween(easting, northing, point.easting, point.northing);
            if (distance < best || (distance == best && fromWest && nearestIsEast)) {
                best = distance;
                nearest = cursor.Position();
                nearestIsEast = !fromWest;
            }
        }
        cursor.Next();
    }
}

// The position of the record in the easting order, among the positions of its easting; -1 when
// it is not there. A rebuilt order lists equal eastings in record order, where the record is found
// by halving; otherwise the positions of its easting are tried one by one.
int EastingPositionOf(const PointRecordView& records, int count, int record, double easting)
{
    const auto entryAt = [&](int p) { return static_cast<int>(records.OrderEntry(kFieldEastingOrder, p)); };
    int low = 0;
    int high = count;
    while (low < high) {
        const int middle = low + (high - low) / 2;
        const double at = EastingAt(records, middle);
        if (at < easting || (at == easting && entryAt(middle) < record))
            low = middle + 1;
        else
            high = middle;
    }
    if (low < count && entryAt(low) == record)
        return low;
    int position = FirstPositionAfter(count, [&](int p) { return EastingAt(records, p) < easting; });
    for (; position < count && EastingAt(records, position) == easting; ++position) {
        if (entryAt(position) == record)
            return position;
    }
    return -1;
}

// When the walk from the start meets a position: the positions at or below the start first, going
// west, then those above it, going east.
int WalkRank(int position, int start)
{
    return position <= start ? start - position : position;
}

// A point the grid found near a position.
struct NearPoint {
    double distance;
    int record;
    double easting;
    int position = -1;
    int rank = 0;
};

// Equally near points are put in the order the walk meets them; a run of more than this many is
// left to the walk itself.
constexpr std::size_t kMostTies = 16;

// Gives each point its walk rank; false when a point is not in the easting order (the walk then
// goes its own way).
bool RankByWalk(const PointRecordView& records, int count, int start, std::span<NearPoint> points)
{
    for (NearPoint& point : points) {
        const int position = EastingPositionOf(records, count, point.record, point.easting);
        if (position < 0)
            return false;
        point.position = position;
        point.rank = WalkRank(position, start);
    }
    return true;
}

// The live points nearest the position, all equally near (at most kMostTies + 1 of them), as the
// grid gives them; none when no live point lies nearer than kNullValue.
std::vector<NearPoint> NearestInGrid(const PointStoreGrid& grid, const PointRecordView& records,
                                     double easting, double northing)
{
    std::vector<NearPoint> nearest;
    double best = kNullValue;
    grid.VisitOutward(
        easting, northing, [&] { return best; },
        [&](int record) {
            const PointPlace point = records.Place(record);
            if (point.number < 0)
                return;
            const double distance = DistanceBetween(easting, northing, point.easting, point.northing);
            if (distance < best) {
                best = distance;
                nearest.clear();
            }
            if (distance == best && nearest.size() <= kMostTies)
                nearest.push_back({distance, record, point.easting});
        });
    return nearest;
}

}  // namespace

PointStoreGrid& CPointStore::PlaceGrid(const PointRecordView& records, int count)
{
    const std::uint64_t changes = m_pointChanges ? m_pointChanges->count.load(std::memory_order_acquire) : 0;
    if (!m_grid.IsBuilt() || changes != m_gridChanges || m_grid.IsWorn() || m_grid.Records() > count) {
        m_grid.Build(records, count);
        m_gridChanges = changes;
    }
    // Records another process has added and not yet placed.
    for (int record = m_grid.Records(); record < count; ++record)
        m_grid.Place(record, records.Easting(record), records.Northing(record));
    return m_grid;
}

void CPointStore::NotePointChanged(int index, bool moved)
{
    NotePointsChanged(moved ? std::span<const int>(&index, 1) : std::span<const int>());
}

void CPointStore::NotePointsChanged(std::span<const int> moved)
{
    if (!m_pointChanges)
        return;
    const std::uint64_t before = m_pointChanges->count.fetch_add(1, std::memory_order_acq_rel);
    if (!m_grid.IsBuilt())
        return;
    // Another process changed points since the grid was brought up to date.
    if (before != m_gridChanges) {
        m_grid.Clear();
        return;
    }
    m_gridChanges = before + 1;
    for (const int index : moved)
        m_grid.Place(index, GetEasting(index), GetNorthing(index));
}

std::uint64_t CPointStore::GetPointsStamp() const
{
    const std::uint64_t changes = m_pointChanges ? m_pointChanges->count.load(std::memory_order_acquire) : 0;
    return m_openingSerial << 40 ^ changes;
}

void CPointStore::NoteRecordsLaidOut()
{
    m_grid.Clear();
    if (m_pointChanges)
        m_pointChanges->count.fetch_add(1, std::memory_order_acq_rel);
}

std::uint16_t CPointStore::SearchEastingOrder(double easting)
{
    const int start = EastingStart(Records(), GetCount(), easting);
    return start < 0 ? kNotFound : static_cast<std::uint16_t>(start);
}

// The first of equally near points met keeps its place. While a batch runs the easting order
// waits for its end, and the single walk keeps its way through it.
int CPointStore::FindNearest(double easting, double northing)
{
    const PointRecordView records = Records();
    const int count = GetCount();
    const int start = EastingStart(records, count, easting);
    if (start < 0)
        return -1;
    if (m_deferResort) {
        int nearest = -1;
        double best = kNullValue;
        WalkEastingBand(
            records, count, start, easting, northing, [&] { return best; },
            [&](int position, std::uint16_t, double distance) {
                if (distance < best) {
                    best = distance;
                    nearest = position;
                }
            });
        return nearest;
    }
    if (std::isfinite(easting) && std::isfinite(northing)) {
        std::vector<NearPoint> nearest = NearestInGrid(PlaceGrid(records, count), records, easting, northing);
        if (nearest.empty())
            return -1;
        if (nearest.size() <= kMostTies && RankByWalk(records, count, start, nearest)) {
            return std::ranges::min_element(nearest, {}, &NearPoint::rank)->position;
        }
    }
    return NearestByBothDirections(records, count, start, easting, northing);
}

// Lists the points within the radius and orders them by distance, equal distances as the walk
// meets them.
void CPointStore::FindWithinRadius(double easting, double northing, double radius, std::vector<int>& records)
{
    records.clear();
    const PointRecordView view = Records();
    const int count = GetCount();
    const int start = EastingStart(view, count, easting);
    if (start < 0)
        return;
    if (!m_deferResort && std::isfinite(easting) && std::isfinite(northing) && std::isfinite(radius) &&
        FindWithinRadiusInGrid(view, count, start, easting, northing, radius, records))
        return;
    std::vector<std::pair<double, int>> found;
    WalkEastingBand(
        view, count, start, easting, northing, [&] { return radius; },
        [&](int, std::uint16_t record, double distance) {
            if (distance <= radius)
                found.emplace_back(distance, record);
        });
    std::ranges::stable_sort(found, {}, &std::pair<double, int>::first);
    records.reserve(found.size());
    for (const auto& [distance, record] : found)
        records.push_back(record);
}

// The walk ends a direction at the first point farther off in easting than the radius, and passes
// over points farther off in northing; the grid takes the points the walk would meet within it.
bool CPointStore::FindWithinRadiusInGrid(const PointRecordView& view, int count, int start, double easting,
                                         double northing, double radius, std::vector<int>& records)
{
    std::vector<NearPoint> found;
    PlaceGrid(view, count).VisitAround(easting, northing, radius, [&](int record) {
        const PointPlace point = view.Place(record);
        if (point.number < 0 || std::fabs(point.easting - easting) > radius ||
            BeyondInNorthing(point, northing, radius))
            return;
        const double distance = DistanceBetween(easting, northing, point.easting, point.northing);
        if (distance <= radius)
            found.push_back({distance, record, point.easting});
    });
    std::ranges::sort(found, {}, &NearPoint::distance);
    for (auto run = found.begin(); run != found.end();) {
        const auto runEnd = std::ranges::find_if(
            run, found.end(), [&](const NearPoint& point) { return point.distance != run->distance; });
        if (runEnd - run > 1) {
            if (static_cast<std::size_t>(runEnd - run) > kMostTies ||
                !RankByWalk(view, count, start, std::span(run, runEnd)))
                return false;
            std::ranges::sort(run, runEnd, {}, &NearPoint::rank);
        }
        run = runEnd;
    }
    records.reserve(found.size());
    for (const NearPoint& point : found)
        records.push_back(point.record);
    return true;
}

int CPointStore::FindEastingPosition(int number)
{
    const std::uint16_t record = FindByNumber(number);
    if (record == kNotFound)
        return -1;
    const PointRecordView records = Records();
    return EastingPositionOf(records, GetCount(), record, records.Easting(record));
}

}  // namespace qm
