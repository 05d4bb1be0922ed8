// The searches near a position go through a grid of the records' positions that the store keeps
// beside the shared records. Whatever changes the points, here or in another process, the grid's
// searches must give what the walk along the easting order gives (the store walks while a batch
// runs, so a batch with nothing added shows the walk's answer).

#include "testing/ChildProcess.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <random>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

constexpr double kWest = 500000.0;
constexpr double kSouth = 7000000.0;
constexpr double kSide = 1000.0;

class PointStoreGridTest : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        store_.m_writeThrough = false;
        // Points over the square, some of them surveyed twice or in columns of one easting, and a
        // few strays far off, as a job with a point at the origin has.
        for (int number = 1; number <= 3000; ++number) {
            double easting = kWest + Uniform(0, kSide);
            double northing = kSouth + Uniform(0, kSide);
            if (number % 10 == 0 && number > 10) {
                easting = store_.GetEasting(number - 2);
                northing = number % 20 == 0 ? store_.GetNorthing(number - 2) : northing;
            }
            Append(number, easting, northing);
        }
        for (const auto& [easting, northing] :
             {std::pair{0.0, 0.0}, {kWest, 0.0}, {kWest + 1e6, kSouth + 1e6}})
            Append(store_.GetHighestNumber() + 1, easting, northing);
    }

    double Uniform(double low, double high)
    {
        return std::uniform_real_distribution<double>(low, high)(random_);
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

    // Positions inside the square and around it, on points, and far off.
    std::vector<std::pair<double, double>> QueryPositions()
    {
        std::vector<std::pair<double, double>> positions;
        for (int i = 0; i < 150; ++i)
            positions.emplace_back(kWest + Uniform(-50, kSide + 50), kSouth + Uniform(-50, kSide + 50));
        for (int i = 0; i < 50; ++i) {
            const int record = Pick(0, store_.GetCount() - 1);
            positions.emplace_back(store_.GetEasting(record), store_.GetNorthing(record));
        }
        positions.insert(positions.end(), {{0.0, 0.0}, {kWest - 5e4, kSouth}, {kWest + 2e6, kSouth + 2e6}});
        return positions;
    }

    struct Found {
        int nearest;
        std::vector<int> within;
        bool operator==(const Found&) const = default;
    };
    std::vector<Found> Search(const std::vector<std::pair<double, double>>& positions,
                              const std::vector<double>& radii)
    {
        std::vector<Found> found;
        for (std::size_t i = 0; i < positions.size(); ++i) {
            const auto& [easting, northing] = positions[i];
            Found& search = found.emplace_back();
            search.nearest = store_.FindNearest(easting, northing);
            store_.FindWithinRadius(easting, northing, radii[i], search.within);
        }
        return found;
    }

    void ExpectSearchesAsTheWalk()
    {
        const std::vector<std::pair<double, double>> positions = QueryPositions();
        std::vector<double> radii;
        for (std::size_t i = 0; i < positions.size(); ++i)
            radii.push_back(Pick(0, 3) == 0 ? Uniform(50, 200) : Uniform(0, 30));
        const std::vector<Found> throughGrid = Search(positions, radii);
        store_.BeginBatch();
        const std::vector<Found> walked = Search(positions, radii);
        store_.EndBatch();
        for (std::size_t i = 0; i < positions.size(); ++i) {
            SCOPED_TRACE(::testing::Message() << std::fixed << positions[i].first << ", "
                                              << positions[i].second << " r " << radii[i]);
            ASSERT_EQ(throughGrid[i].nearest, walked[i].nearest);
            ASSERT_EQ(throughGrid[i].within, walked[i].within);
        }
    }

    // Moves points one at a time, some far beyond the others, deletes some and restores some.
    void ChangePoints()
    {
        for (int change = 0; change < 300; ++change) {
            const int record = Pick(0, store_.GetCount() - 1);
            const double far = Pick(0, 9) == 0 ? 1e5 : 0.0;
            switch (change % 4) {
            case 0: store_.SetEasting(record, kWest + far + Uniform(0, kSide), true); break;
            case 1: store_.SetNorthing(record, kSouth - far + Uniform(0, kSide), true); break;
            case 2: store_.DeletePoint(store_.GetNumber(record), true); break;
            default: store_.UndeletePoint(-store_.GetNumber(record)); break;
            }
        }
    }

    std::mt19937 random_{2719};
};

TEST_F(PointStoreGridTest, SearchesFollowPointsMovedDeletedAndRestoredAfterTheFirstSearch)
{
    ExpectSearchesAsTheWalk();
    ChangePoints();
    ExpectSearchesAsTheWalk();
}

TEST_F(PointStoreGridTest, SearchesFindPointsAddedAfterTheFirstSearch)
{
    ExpectSearchesAsTheWalk();
    // Enough added, many of them beyond the points there were, that the grid no longer suits them.
    for (int i = 0; i < 2000; ++i) {
        const double spread = i % 2 == 0 ? kSide : 10 * kSide;
        Append(store_.GetHighestNumber() + 1, kWest + Uniform(0, spread), kSouth + Uniform(0, spread));
        if (i % 250 == 0) {
            const int last = store_.GetCount() - 1;
            ASSERT_EQ(
                store_.GetEastingOrder(store_.FindNearest(store_.GetEasting(last), store_.GetNorthing(last))),
                last);
        }
    }
    ExpectSearchesAsTheWalk();
}

TEST_F(PointStoreGridTest, SearchesSeePointsAnotherProcessMovedAndAdded)
{
    ExpectSearchesAsTheWalk();
    const double farEasting = kWest + 3e5;
    const double farNorthing = kSouth - 2e5;
    ChildProcess child([&](ChildProcess&) {
        CPointStore second;
        if (!second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0) || !second.IsAttached())
            return 1;
        second.m_writeThrough = false;
        second.SetEasting(7, farEasting, true);
        second.SetNorthing(7, farNorthing, true);
        PointValues added;
        added.easting = farEasting + 10;
        added.northing = farNorthing;
        const bool done = second.addpoints(0, 90000, added, true) != kNotFound;
        second.Release();
        return done ? 0 : 1;
    });
    ASSERT_EQ(child.Finish(), 0);
    EXPECT_EQ(store_.GetEastingOrder(store_.FindNearest(farEasting - 1, farNorthing)), 7);
    std::vector<int> within;
    store_.FindWithinRadius(farEasting, farNorthing, 20, within);
    EXPECT_EQ(within, (std::vector<int>{7, store_.GetCount() - 1}));
    ExpectSearchesAsTheWalk();
}

}  // namespace
}  // namespace qm::test
