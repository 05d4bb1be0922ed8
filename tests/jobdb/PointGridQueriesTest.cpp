// A job of surveyed points on a regular grid, a third of its cells filled, so that a thousand
// points share each easting and rows share their northings, with points surveyed twice: the sort
// orders and the searches near a position against a brute force over every record.

#include "testing/PointStoreTesting.h"

#include "common/NullValue.h"
#include "common/PolarGeometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <random>
#include <tuple>
#include <vector>

namespace qm::test {
namespace {

constexpr double kWest = 300000.0;
constexpr double kSouth = 6000000.0;
constexpr double kSpacing = 2.0;
constexpr int kColumns = 6;
constexpr int kRows = 3000;
constexpr double kRunWidth = 0.0005;

// The element of a vector at an int index, as the records and positions are counted.
template <typename T>
const T& Of(const std::vector<T>& values, int index)
{
    return values[static_cast<std::size_t>(index)];
}

// What the brute force needs of a record, read through the store's getters.
struct RecordValues {
    int number;
    double easting;
    double northing;
    double chainage;
    double offset;
};

class PointGridQueriesTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        std::vector<CPointRecord> records;
        // Row by row, as a grid of heights is exported.
        for (int row = 0; row < kRows; ++row) {
            for (int column = 0; column < kColumns; ++column) {
                if (Chance(1.0 / 3.0))
                    records.push_back(GridRecord(column, row));
            }
        }
        const std::size_t surveyed = records.size();
        // Points surveyed twice: at the very position of an earlier one, some of them deleted, and
        // deleted copies that keep the number of a live point.
        for (int i = 0; i < 300; ++i) {
            CPointRecord twice = records[static_cast<std::size_t>(Pick(0, static_cast<int>(surveyed) - 1))];
            twice.number = Chance(0.3) ? -1 : 1;
            records.push_back(twice);
        }
        std::vector<int> numbers(records.size());
        std::iota(numbers.begin(), numbers.end(), 1);
        std::shuffle(numbers.begin(), numbers.end(), random_);
        for (std::size_t i = 0; i < records.size(); ++i) {
            const bool deleted = records[i].number < 0 || Chance(0.1);
            records[i].number = deleted ? -numbers[i] : numbers[i];
        }
        for (int i = 0; i < 40; ++i) {
            CPointRecord copy = records[static_cast<std::size_t>(Pick(0, static_cast<int>(surveyed) - 1))];
            copy.number = -std::abs(copy.number);
            copy.easting = kWest + kSpacing * Pick(0, kColumns - 1);
            records.push_back(copy);
        }
        WriteBytes(JobFile("db.job"), RecordBytes(records));
        Reopen();
        ASSERT_EQ(store_.GetCount(), static_cast<int>(records.size()));
    }

    bool Chance(double p) { return std::bernoulli_distribution(p)(random_); }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }

    // A grid point along a road that runs up the grid: its chainage is the distance from the
    // south row and its offset that from the middle column, so that each row is a run of equal
    // chainages. Some points have no chainage, or one that cannot be read.
    CPointRecord GridRecord(int column, int row)
    {
        CPointRecord record = MakeRecord(1, kWest + kSpacing * column, kSouth + kSpacing * row);
        record.chainage = static_cast<float>(kSpacing * row);
        record.offset = static_cast<float>(kSpacing * (column - kColumns / 2));
        if (Chance(0.05))
            record.chainage = 1e15f;
        else if (Chance(0.01))
            record.chainage = std::numeric_limits<float>::quiet_NaN();
        else if (Chance(0.01))
            record.offset = -3e15f;
        return record;
    }

    std::vector<RecordValues> Snapshot()
    {
        std::vector<RecordValues> values;
        for (int record = 0; record < store_.GetCount(); ++record)
            values.push_back({store_.GetNumber(record), store_.GetEasting(record), store_.GetNorthing(record),
                              store_.GetChainage(record), store_.GetOffset(record)});
        return values;
    }

    std::vector<int> Order(std::uint16_t (CPointStore::*entry)(int))
    {
        std::vector<int> records;
        for (int position = 0; position < store_.GetCount(); ++position)
            records.push_back((store_.*entry)(position));
        return records;
    }

    // The records by key, equal keys in record order: the order a rebuild gives.
    template <typename KeyOf>
    static std::vector<int> RecordsByKey(const std::vector<RecordValues>& values, KeyOf keyOf)
    {
        std::vector<int> records(values.size());
        std::iota(records.begin(), records.end(), 0);
        std::stable_sort(records.begin(), records.end(),
                         [&](int a, int b) { return keyOf(Of(values, a)) < keyOf(Of(values, b)); });
        return records;
    }

    // By chainage; the chainages within the run width of a run's first are a run, ordered by
    // offset, equal offsets in chainage order.
    static std::vector<int> ChainageOrderOf(const std::vector<RecordValues>& values)
    {
        std::vector<int> records = RecordsByKey(values, [](const RecordValues& v) { return v.chainage; });
        for (auto runStart = records.begin(); runStart != records.end();) {
            const double runChainage = Of(values, *runStart).chainage;
            const auto runEnd = std::find_if(runStart, records.end(), [&](int record) {
                return Of(values, record).chainage > runChainage + kRunWidth;
            });
            std::stable_sort(runStart, runEnd,
                             [&](int a, int b) { return Of(values, a).offset < Of(values, b).offset; });
            runStart = runEnd;
        }
        return records;
    }

    void ExpectOrdersAsRebuilt()
    {
        const std::vector<RecordValues> values = Snapshot();
        EXPECT_EQ(Order(&CPointStore::GetNumberOrder),
                  RecordsByKey(values, [](const RecordValues& v) { return std::abs(v.number); }));
        EXPECT_EQ(Order(&CPointStore::GetEastingOrder),
                  RecordsByKey(values, [](const RecordValues& v) { return v.easting; }));
        EXPECT_EQ(Order(&CPointStore::GetNorthingOrder),
                  RecordsByKey(values, [](const RecordValues& v) { return v.northing; }));
        EXPECT_EQ(Order(&CPointStore::GetChainageOrder), ChainageOrderOf(values));
    }

    // A position this near a point in northing counts as on it (distance 0).
    static constexpr double kCoincidentNudge = 4e-7;

    // Positions on points and next to them, between two neighbours, amid four, anywhere near the
    // grid and far off.
    std::vector<std::pair<double, double>> QueryPositions()
    {
        std::vector<std::pair<double, double>> positions;
        for (int i = 0; i < 150; ++i) {
            const double easting = kWest + kSpacing * Pick(-1, kColumns);
            const double northing = kSouth + kSpacing * Pick(-1, kRows);
            const double half = kSpacing / 2;
            positions.insert(positions.end(), {{easting, northing},
                                               {easting, northing + kCoincidentNudge},
                                               {easting + half, northing},
                                               {easting, northing + half},
                                               {easting + half, northing + half}});
        }
        for (int i = 0; i < 200; ++i)
            positions.emplace_back(Uniform(kWest - 20, kWest + kColumns * kSpacing + 20),
                                   Uniform(kSouth - 50, kSouth + kRows * kSpacing + 50));
        positions.insert(positions.end(), {{kWest - 1000, kSouth + 3000},
                                           {kWest + 1000, kSouth + 3000},
                                           {kWest + 5, kSouth - 1000},
                                           {kWest + 5, kSouth + 1e5}});
        return positions;
    }

    // The searches walk the easting order west from the last position not east of the easting
    // (the first position when every point lies east of it), then east from the one after it; of
    // equally near points the one met first comes first.
    static std::vector<int> WalkRanks(const std::vector<RecordValues>& values, const std::vector<int>& order,
                                      double easting)
    {
        const auto east = std::partition_point(
            order.begin(), order.end(), [&](int record) { return Of(values, record).easting <= easting; });
        const int start = std::max(static_cast<int>(east - order.begin()) - 1, 0);
        std::vector<int> ranks(order.size());
        for (int position = 0; position < static_cast<int>(order.size()); ++position)
            ranks[static_cast<std::size_t>(position)] = position <= start ? start - position : position;
        return ranks;
    }

    // Each search is compared with the nearest point and the points within the radius over all
    // records, ties broken by the walk.
    void ExpectSearchesAsBruteForce(const std::vector<RecordValues>& values, const std::vector<int>& order)
    {
        std::vector<int> found;
        for (const auto& [easting, northing] : QueryPositions()) {
            const std::vector<int> ranks = WalkRanks(values, order, easting);
            // Radius 0 takes the points at the position, those coincident with it too.
            const double radius = Chance(0.1)   ? 0.0
                                  : Chance(0.3) ? kSpacing * Pick(1, 3)
                                                : Uniform(0.01, 3 * kSpacing);
            // Distance, walk rank and position of every live point, and those within the radius.
            std::vector<std::tuple<double, int, int>> live;
            std::vector<std::tuple<double, int, int>> near;
            for (int position = 0; position < static_cast<int>(order.size()); ++position) {
                const RecordValues& point = Of(values, Of(order, position));
                if (point.number < 0)
                    continue;
                const double distance = DistanceBetween(easting, northing, point.easting, point.northing);
                live.emplace_back(distance, ranks[static_cast<std::size_t>(position)], position);
                if (distance <= radius)
                    near.push_back(live.back());
            }
            std::sort(near.begin(), near.end());
            std::vector<int> within;
            for (const auto& [distance, rank, position] : near)
                within.push_back(Of(order, position));
            SCOPED_TRACE(::testing::Message()
                         << std::fixed << easting << ", " << northing << " r " << radius);
            ASSERT_FALSE(live.empty());
            ASSERT_EQ(store_.FindNearest(easting, northing),
                      std::get<2>(*std::min_element(live.begin(), live.end())));
            store_.FindWithinRadius(easting, northing, radius, found);
            ASSERT_EQ(found, within);
        }
    }

    // Moves points onto the grid's lines one at a time, re-sorting each, and deletes some.
    void MovePoints(bool deleting)
    {
        for (int change = 0; change < 400; ++change) {
            const int record = Pick(0, store_.GetCount() - 1);
            switch (change % 3) {
            case 0: store_.SetEasting(record, kWest + kSpacing * Pick(0, kColumns - 1), true); break;
            case 1: store_.SetNorthing(record, kSouth + kSpacing * Pick(0, kRows - 1), true); break;
            default:
                if (deleting)
                    store_.SetNumber(record, -store_.GetNumber(record), true);
                break;
            }
        }
    }

    std::vector<std::vector<int>> AllOrders()
    {
        return {Order(&CPointStore::GetNumberOrder), Order(&CPointStore::GetChainageOrder),
                Order(&CPointStore::GetEastingOrder), Order(&CPointStore::GetNorthingOrder)};
    }

    std::mt19937 random_{1861};
};

TEST_F(PointGridQueriesTest, OrdersAndSearchesOfAFreshlyIndexedJob)
{
    ExpectOrdersAsRebuilt();
    ExpectSearchesAsBruteForce(Snapshot(), Order(&CPointStore::GetEastingOrder));
    for (int record = 0; record < store_.GetCount(); ++record) {
        const int number = store_.GetNumber(record);
        if (number < 0)
            continue;
        ASSERT_EQ(store_.GetEastingOrder(store_.FindEastingPosition(number)), record) << number;
    }
}

// Points moved one at a time take their places among equal keys as the moves leave them; the
// searches walk that order.
TEST_F(PointGridQueriesTest, SearchesAfterPointsAreMovedOneByOne)
{
    MovePoints(true);
    const std::vector<RecordValues> values = Snapshot();
    const std::vector<int> order = Order(&CPointStore::GetEastingOrder);
    std::vector<int> sorted = order;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> every(values.size());
    std::iota(every.begin(), every.end(), 0);
    ASSERT_EQ(sorted, every);
    ASSERT_TRUE(std::is_sorted(order.begin(), order.end(),
                               [&](int a, int b) { return Of(values, a).easting < Of(values, b).easting; }));
    ExpectSearchesAsBruteForce(values, order);
}

// A job saved in order opens with its orders as they stood, equal keys too, and searches as before.
TEST_F(PointGridQueriesTest, SavedOrdersAreKeptAsTheyStand)
{
    ASSERT_TRUE(store_.Reload());
    ExpectOrdersAsRebuilt();
    MovePoints(false);
    ASSERT_EQ(store_.Save(), -1);
    const auto orders = AllOrders();
    store_.Release();
    Reopen();
    EXPECT_EQ(AllOrders(), orders);
    ExpectSearchesAsBruteForce(Snapshot(), Order(&CPointStore::GetEastingOrder));
}

}  // namespace
}  // namespace qm::test
