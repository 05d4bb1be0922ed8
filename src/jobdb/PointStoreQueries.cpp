// Finding points by number and by position, the ranges the selection pages offer as defaults, and
// renumbering.

#include "common/CompareNatural.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/PointStore.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdint>
#include <ranges>
#include <unordered_map>
#include <utility>

namespace qm {

namespace {

// The first position of 0 to count - 1 at which isBefore turns false; isBefore must hold for a
// leading run of the positions and for none after it.
template <typename IsBefore>
int FirstPositionAfter(int count, IsBefore isBefore)
{
    const auto positions = std::views::iota(0, count);
    return static_cast<int>(std::ranges::partition_point(positions, isBefore) - positions.begin());
}

// Lowest road number when the store holds records but no live point.
constexpr int kNoLiveRoad = 9999;
// ScanMaxHeight gives no height when the largest lies below this.
constexpr double kLowestPlausibleHeight = -100000.0;

}  // namespace

// During a batch the number order is sorted up to the batch's first record, and each point of the
// batch stands at the position of its record index.
std::uint16_t CPointStore::SearchNumberOrder(int number, bool includeDeleted)
{
    const int count = GetCount();
    if (number < 0 || count == 0)
        return kNotFound;
    const int sorted = m_batchNumbers.Active() ? std::min(m_batchNumbers.FirstRecord(), count) : count;
    const PointRecordView records = Records();
    const auto numberAt = [&records](int position) {
        return records.Number(records.OrderEntry(kFieldNumberOrder, position));
    };
    const auto counts = [&](std::int32_t found) {
        return NumberMagnitude(found) == number && (includeDeleted || found >= 0);
    };
    // The number order sorts by magnitude, so a deleted point and a live one of the same number
    // can stand side by side in either order.
    int position = FirstPositionAfter(sorted, [&](int p) { return NumberMagnitude(numberAt(p)) < number; });
    for (; position < sorted; ++position) {
        const std::int32_t found = numberAt(position);
        if (NumberMagnitude(found) != number)
            break;
        if (counts(found))
            return static_cast<std::uint16_t>(position);
    }
    if (sorted == count)
        return kNotFound;
    const int record = m_batchNumbers.Find(number, [&](int filed) { return counts(records.Number(filed)); });
    return record < 0 ? kNotFound : static_cast<std::uint16_t>(record);
}

std::uint16_t CPointStore::FindByNumber(int number, bool includeDeleted)
{
    const std::uint16_t position = SearchNumberOrder(number, includeDeleted);
    return position == kNotFound ? kNotFound : GetNumberOrder(position);
}

int CPointStore::GetHighestNumber()
{
    const PointRecordView records = Records();
    const int count = GetCount();
    int highest = 0;
    if (m_batchNumbers.Active() && m_batchNumbers.FirstRecord() < count) {
        const int record =
            m_batchNumbers.Largest([&records](int filed) { return records.Number(filed) > 0; });
        if (record >= 0)
            highest = records.Number(record);
    }
    const int sorted = m_batchNumbers.Active() ? std::min(m_batchNumbers.FirstRecord(), count) : count;
    for (int position = sorted - 1; position >= 0; --position) {
        const std::int32_t number = records.Number(records.OrderEntry(kFieldNumberOrder, position));
        if (number > 0)
            return std::max(number, highest);
    }
    return highest;
}

int CPointStore::GetLowestNumber()
{
    SettleNumberOrder();
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const std::int32_t number = records.Number(records.OrderEntry(kFieldNumberOrder, position));
        if (number > 0)
            return number;
    }
    return 0;
}

// Walks the number order upward from the start, moving the candidate past every live number that
// falls inside the run. Numbers below 1 are never valid and a run shorter than 1 is a run of 1.
// Gives 0 when no run of that length fits below the largest number.
int CPointStore::NextFreeNumber(int start, int runLength)
{
    SettleNumberOrder();
    std::int64_t candidate = std::max(start, 1);
    const std::int64_t length = std::max(runLength, 1);
    const PointRecordView records = Records();
    const auto numberAt = [&records](int position) {
        return records.Number(records.OrderEntry(kFieldNumberOrder, position));
    };
    const int count = GetCount();
    int position = FirstPositionAfter(count, [&](int p) { return NumberMagnitude(numberAt(p)) < candidate; });
    for (; position < count; ++position) {
        const std::int32_t number = numberAt(position);
        if (number < candidate)
            continue;  // deleted, or a second point of a number already passed
        if (number - candidate >= length)
            break;
        candidate = static_cast<std::int64_t>(number) + 1;
    }
    return candidate + length - 1 <= INT_MAX ? static_cast<int>(candidate) : 0;
}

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

}  // namespace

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
    if (!m_deferResort)
        return NearestByBothDirections(records, count, start, easting, northing);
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

// Lists the points as the walk meets them, then orders them by distance keeping that order among
// equal distances.
void CPointStore::FindWithinRadius(double easting, double northing, double radius, std::vector<int>& records)
{
    records.clear();
    const PointRecordView view = Records();
    const int count = GetCount();
    const int start = EastingStart(view, count, easting);
    if (start < 0)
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

int CPointStore::FindEastingPosition(int number)
{
    const std::uint16_t record = FindByNumber(number);
    if (record == kNotFound)
        return -1;
    const PointRecordView records = Records();
    const double easting = records.Easting(record);
    const int count = GetCount();
    int position = FirstPositionAfter(count, [&](int p) { return EastingAt(records, p) < easting; });
    for (; position < count && EastingAt(records, position) == easting; ++position) {
        if (records.OrderEntry(kFieldEastingOrder, position) == record)
            return position;
    }
    return -1;
}

namespace {

// The code of the live points that sorts first when `sortsFirst` compares two codes.
template <typename SortsFirst>
std::string ExtremeCode(CPointStore& store, SortsFirst sortsFirst)
{
    std::string extreme;
    bool any = false;
    const int count = store.GetCount();
    for (int index = 0; index < count; ++index) {
        if (store.GetNumber(index) < 0)
            continue;
        std::string code = store.GetCode(index);
        if (!any || sortsFirst(code, extreme))
            extreme = std::move(code);
        any = true;
    }
    return extreme;
}

}  // namespace

std::string CPointStore::GetLowestCode()
{
    return ExtremeCode(
        *this, [](const std::string& a, const std::string& b) { return CompareNatural(false, a, b) < 0; });
}

std::string CPointStore::GetHighestCode()
{
    return ExtremeCode(
        *this, [](const std::string& a, const std::string& b) { return CompareNatural(false, a, b) > 0; });
}

// Points without a chainage (including those whose unreadable chainage the re-indexing set to
// -1e15) offer no default.
double CPointStore::GetFirstChainage()
{
    const int count = GetCount();
    for (int position = 0; position < count; ++position) {
        const std::uint16_t record = GetChainageOrder(position);
        const double chainage = GetChainage(record);
        if (GetNumber(record) > 0 && !IsNullValue(chainage))
            return chainage;
    }
    return 0.0;
}

double CPointStore::GetLastChainage()
{
    for (int position = GetCount() - 1; position >= 0; --position) {
        const std::uint16_t record = GetChainageOrder(position);
        const double chainage = GetChainage(record);
        if (GetNumber(record) > 0 && !IsNullValue(chainage))
            return chainage;
    }
    return 0.0;
}

double CPointStore::ScanMinHeight()
{
    double lowest = kNullValue;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const double height = records.Height(index);
        if (records.Number(index) > 0 && !IsNullValue(height))
            lowest = std::min(lowest, height);
    }
    return lowest;
}

double CPointStore::ScanMaxHeight()
{
    double highest = -kNullValue;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const double height = records.Height(index);
        if (records.Number(index) > 0 && height < kExtentHeightLimit)
            highest = std::max(highest, height);
    }
    return highest < kLowestPlausibleHeight ? kNullValue : highest;
}

int CPointStore::GetLowestRoadNumber()
{
    const int count = GetCount();
    if (count == 0)
        return 0;
    int lowest = kNoLiveRoad;
    const PointRecordView records = Records();
    for (int index = 0; index < count; ++index) {
        if (records.Number(index) > 0)
            lowest = std::min(lowest, records.Road(index));
    }
    return lowest;
}

int CPointStore::GetHighestRoadNumber()
{
    int highest = 0;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        if (records.Number(index) > 0)
            highest = std::max(highest, records.Road(index));
    }
    return highest;
}

// Every record is matched by the number it had before the call, so chains such as 1 -> 2, 2 -> 3
// move each point once. A new number below 1 would not be a valid live number and is skipped.
void CPointStore::RenumberPoints(const std::vector<int>& oldNumbers, const std::vector<int>& newNumbers)
{
    SettleNumberOrder();
    WritingScope writing(*this);
    if (!writing.Held())
        return;
    const std::size_t pairs = std::min(oldNumbers.size(), newNumbers.size());
    std::unordered_map<int, int> newNumberOf;
    for (std::size_t j = 0; j < pairs; ++j) {
        if (oldNumbers[j] >= 0 && newNumbers[j] > 0)
            newNumberOf.try_emplace(oldNumbers[j], newNumbers[j]);
    }
    std::vector<std::pair<int, int>> changes;  // record index, new number
    for (const auto& [oldNumber, newNumber] : newNumberOf) {
        const std::uint16_t first = SearchNumberOrder(oldNumber, false);
        if (first == kNotFound)
            continue;
        for (int position = first; position < GetCount(); ++position) {
            const std::uint16_t record = GetNumberOrder(position);
            const std::int32_t number = GetNumber(record);
            if (NumberMagnitude(number) != oldNumber)
                break;
            if (number >= 0)
                changes.emplace_back(record, newNumber);
        }
    }
    // One point is moved to its place; many are renumbered first and the orders rebuilt once,
    // since each single move may walk the whole order.
    if (changes.size() == 1) {
        SetNumber(changes.front().first, changes.front().second, true);
        return;
    }
    for (const auto& [record, newNumber] : changes)
        SetNumber(record, newNumber, false);
    if (!changes.empty())
        ReindexPointStore();
}

int CPointStore::ChangeNumber(int oldNumber, int newNumber)
{
    WritingScope writing(*this);
    if (!writing.Held() || newNumber <= 0 || FindByNumber(newNumber) != kNotFound)
        return 0;
    const std::uint16_t record = FindByNumber(oldNumber);
    if (record == kNotFound)
        return 0;
    SetNumber(record, newNumber, true);
    return 1;
}

}  // namespace qm
