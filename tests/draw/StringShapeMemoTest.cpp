#include "draw/StringShapeMemo.h"

#include "StringPaintFixture.h"
#include "jobdb/PointStore.h"
#include "jobdb/StringFolder.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm::test {
namespace {

// Lots of eight points, each an irregular octagon of its own size, in rows well away from the
// points of the other tests of this thread, whose shapes the memo may keep.
constexpr int kLots = 400;
constexpr int kLotPoints = 8;
constexpr double kWest = 731000.0;
constexpr double kSouth = 4170000.0;

std::vector<CPointRecord> LotPoints()
{
    constexpr double kUnitE[kLotPoints] = {0.0, 0.5, 1.0, 1.1, 1.0, 0.5, 0.0, -0.2};
    constexpr double kUnitN[kLotPoints] = {0.0, -0.1, 0.0, 0.5, 1.0, 1.3, 1.0, 0.5};
    std::vector<CPointRecord> records;
    for (int lot = 0; lot < kLots; ++lot) {
        const double size = 10.0 + lot % 7;
        const double west = kWest + (lot % 20) * 40.0;
        const double south = kSouth + (lot / 20) * 40.0;
        for (int k = 0; k < kLotPoints; ++k)
            records.push_back(MakeRecord(static_cast<int>(records.size()) + 1, west + kUnitE[k] * size,
                                         south + kUnitN[k] * size * (1.0 + k * 0.01)));
    }
    return records;
}

class StringShapeMemoTest : public StringPaintFixture {
protected:
    void SetUp() override
    {
        StringPaintFixture::SetUp();
        OpenJob(LotPoints());
    }

    // Every lot closed on its first point; the last also with an arc on its third point.
    CStringFolder& AddLots()
    {
        CStringFolder& folder = AddFolder("lots");
        for (int lot = 0; lot < kLots; ++lot) {
            std::vector<TestVertex> vertices;
            for (int k = 0; k < kLotPoints; ++k)
                vertices.push_back(
                    {lot * kLotPoints + k + 1, lot == kLots - 1 && k == 2 ? kArcClockwise : kArcNone});
            vertices.push_back({lot * kLotPoints + 1});
            AddString(folder, vertices);
        }
        return folder;
    }

    // The folder's own label point of string s against the memo's.
    static void ExpectLabelPointOfFolder(StringShapeMemo& memo, CStringFolder& folder, int s)
    {
        WorldPoint expected;
        const bool found = folder.FindLabelPoint(s, expected.easting, expected.northing) != 0;
        WorldPoint remembered;
        ASSERT_EQ(memo.Find(folder, s).LabelPoint(folder, s, remembered), found) << "string " << s;
        if (found) {
            EXPECT_EQ(remembered.easting, expected.easting) << "string " << s;
            EXPECT_EQ(remembered.northing, expected.northing) << "string " << s;
        }
    }
};

TEST_F(StringShapeMemoTest, LabelPointsFoundTogetherAreEachStringsOwn)
{
    CStringFolder& folder = AddLots();
    // A lot's copy (the same shape), a lot through a point the job lacks, and two points only.
    AddString(folder, {{1}, {2}, {3}, {4}, {5}, {6}, {7}, {8}, {1}});
    AddString(folder, {{9}, {10}, {99999}, {12}, {13}, {9}});
    AddString(folder, {{17}, {18}});
    std::vector<int> strings;
    for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
        strings.push_back(s);
    StringShapeMemo& memo = StringShapeMemo::OfThisThread();
    // The first lot's label point is known beforehand, the rest are found on the threads.
    ExpectLabelPointOfFolder(memo, folder, 0);
    const std::vector<StringShapeMemo::Shape*> shapes = memo.FindLabelPoints(folder, strings);
    ASSERT_EQ(shapes.size(), strings.size());
    for (const int s : strings) {
        EXPECT_EQ(shapes[static_cast<std::size_t>(s)], &memo.Find(folder, s)) << "string " << s;
        ExpectLabelPointOfFolder(memo, folder, s);
    }
}

TEST_F(StringShapeMemoTest, AStringWhosePointMovedHasItsNewShapesValues)
{
    CStringFolder& folder = AddLots();
    const int lot = 5;
    StringShapeMemo& memo = StringShapeMemo::OfThisThread();
    double areaBefore = 0.0;
    memo.FindLabelPoints(folder, {lot}).front()->Area(folder, lot, areaBefore);
    // The lot's north-east corner goes 30 m east: its label point and area change.
    CPointStore& points = document_.m_pointStore;
    const int corner = lot * kLotPoints + 4;
    points.SetEasting(corner, points.GetEasting(corner) + 30.0, true);
    ExpectLabelPointOfFolder(memo, folder, lot);
    double expectedArea = 0.0;
    const int expectedResult = folder.GetArea(lot, expectedArea);
    double area = 0.0;
    EXPECT_EQ(memo.Find(folder, lot).Area(folder, lot, area), expectedResult);
    EXPECT_EQ(area, expectedArea);
    EXPECT_NE(area, areaBefore);
}

}  // namespace
}  // namespace qm::test
