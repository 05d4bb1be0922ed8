/*
 * Tests job-wide conversions that work directly on the point store or the document: changing
 * height units, turning soundings into levels, copying string IDs to point codes, and selecting a
 * thinned set of points. Most tests mix live points, points without a height and deleted points,
 * because the conversions must change the first and pass over the others. Expected heights are
 * narrowed to float or given a tolerance where the stored float cannot hold the exact result.
 */
#include "edit/DataUtilities.h"
#include "EditingJob.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr float kNull = 1e15f;

class DataUtilitiesTest : public EditingJob {
protected:
    double HeightOf(int number, bool includeDeleted = false)
    {
        return Store().GetHeight(Store().FindByNumber(number, includeDeleted));
    }
    double DesignHeightOf(int number) { return Store().GetDesignHeight(Store().FindByNumber(number)); }
};

// Works on its own copy and returns it, so it can wrap MakeRecord inside a list of records.
CPointRecord WithDesignHeight(CPointRecord record, float designHeight)
{
    record.designHeight = designHeight;
    return record;
}

TEST_F(DataUtilitiesTest, HeightUnitsAreConvertedThroughMetresAndNullsStay)
{
    OpenJob({WithDesignHeight(MakeRecord(1, 0.0, 0.0, 1000.0f), 10.0f), MakeRecord(2, 0.0, 0.0, kNull),
             MakeRecord(-3, 0.0, 0.0, 1000.0f)});
    // The choice lists the existing unit, the new unit, then whether heights and design heights
    // are converted. Here just the heights are, so the design height stays 10.
    ConvertHeightUnits(Store(), {0, 1, true, false});
    // The expected product is narrowed to float as well, since heights are stored in that
    // precision.
    EXPECT_FLOAT_EQ(static_cast<float>(HeightOf(1)), static_cast<float>(1000.0 * 3.280839895013123));
    EXPECT_EQ(DesignHeightOf(1), 10.0);
    EXPECT_EQ(HeightOf(2), kNull);
    EXPECT_EQ(HeightOf(3, true), 1000.0);
}

TEST_F(DataUtilitiesTest, DecimalFeetToUsSurveyFeetShrinksAThousandByTwoThousandths)
{
    OpenJob({WithDesignHeight(MakeRecord(1, 0.0, 0.0, 1000.0f), 1000.0f)});
    ConvertHeightUnits(Store(), {1, 4, false, true});
    EXPECT_EQ(HeightOf(1), 1000.0);
    // A foot of 0.3048 m divided by a survey foot of 1200/3937 m is 0.999998, so 1000 becomes
    // 999.998. The tolerance is a quarter of that 0.002 change, so an unconverted 1000 still
    // fails.
    EXPECT_NEAR(DesignHeightOf(1), 999.998, 0.0005);
}

TEST_F(DataUtilitiesTest, TheHeightUnitsChoiceIsCheckedAndKeptInTheProfile)
{
    // The job is empty and opened for its side effect: OpenJob points the profile at the temporary
    // folder, so the test starts without stored settings.
    OpenJob({});
    // The check returns the message to show, or nullptr when the choice can be used.
    EXPECT_STREQ(CheckHeightUnitsChoice({2, 2, true, true}), kSameUnitsMessage);
    EXPECT_STREQ(CheckHeightUnitsChoice({0, 1, false, false}), kNoHeightsChosenMessage);
    EXPECT_EQ(CheckHeightUnitsChoice({0, 5, false, true}), nullptr);

    const HeightUnitsChoice fresh = HeightUnitsChoice::FromProfile();
    EXPECT_EQ(fresh.existingUnit, 0);
    EXPECT_EQ(fresh.newUnit, 0);
    EXPECT_FALSE(fresh.heights);
    HeightUnitsChoice{3, 5, false, true}.WriteToProfile();
    // The unit is stored by its name, not its index, and reading it back has to find index 5
    // again.
    EXPECT_EQ(Profile::Instance().GetProfileString("Convert Height Units", "New Units", ""), "Spanish Vara");
    EXPECT_EQ(Profile::Instance().GetProfileInt("Convert Height Units", "Design Heights", 0), 1);
    const HeightUnitsChoice kept = HeightUnitsChoice::FromProfile();
    EXPECT_EQ(kept.existingUnit, 3);
    EXPECT_EQ(kept.newUnit, 5);
    EXPECT_FALSE(kept.heights);
    EXPECT_TRUE(kept.designHeights);
}

TEST_F(DataUtilitiesTest, SoundingsBecomeLevelsBelowTheDatum)
{
    OpenJob({MakeRecord(1, 0.0, 0.0, 12.5f), MakeRecord(2, 0.0, 0.0, kNull), MakeRecord(-3, 0.0, 0.0, 12.5f),
             MakeRecord(4, 0.0, 0.0, -3.0f)});
    // The missing height is left out of the range; otherwise its huge marker value would be the
    // upper end.
    EXPECT_EQ(HeightRangeTexts(Store()), (std::array<std::string, 2>{"-3.000", "12.500"}));
    std::vector<int> steps;
    // A level is the datum minus the sounding: 100 - 12.5 = 87.5, and the negative sounding gives
    // 100 + 3 = 103.
    ConvertSoundingsToLevels(Store(), 100.0f, [&](int done, int) { steps.push_back(done); });
    EXPECT_EQ(HeightOf(1), 87.5);
    EXPECT_EQ(HeightOf(2), kNull);
    EXPECT_EQ(HeightOf(3, true), 12.5);
    EXPECT_EQ(HeightOf(4), 103.0);
    // Progress is reported at the start and at the end; the total of 4 counts the deleted record
    // and the one without a height too.
    EXPECT_THAT(steps, ElementsAre(0, 4));
}

TEST_F(DataUtilitiesTest, StringIdsBecomeTheCodesOfTheirPointsTheLaterStringWinning)
{
    OpenJob(
        {MakeRecord(1, 0.0, 0.0), MakeRecord(2, 0.0, 0.0), MakeRecord(3, 0.0, 0.0), MakeRecord(4, 0.0, 0.0)});
    // Vertex 99 has no point, and the third string is left unselected so that point 4 must keep
    // its empty code.
    CStringFolder& folder = AddFolder("kerb", {{1, 2, 99}, {2, 3}, {4}});
    folder.GetStore().SetStringId(0, "Kerb1");
    folder.GetStore().SetStringId(1, "Fence12345");
    doc_.ToggleStringSelection(&folder, 0);
    doc_.ToggleStringSelection(&folder, 1);
    CopyStringIdsToCodes(doc_);
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(1)), "kerb1");
    // Point 2 is in both selected strings and takes the ID of the later one, in lower case and cut
    // to eight characters.
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(2)), "fence123");
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(3)), "fence123");
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(4)), "");
    EXPECT_EQ(Store().GetCount(), 4);
}

TEST_F(DataUtilitiesTest, ThinningTakesEvenlySpreadLivePointsOfTheOrder)
{
    std::vector<CPointRecord> records;
    // 1000 live points numbered 2, 4, ... 2000 backwards along the easting, and deleted ones between.
    for (int i = 1; i <= 1000; ++i) {
        // Eastings fall as numbers rise, so the two orders are exact opposites and a mix-up would
        // show in the first selected point.
        records.push_back(MakeRecord(2 * i, 5000.0 - i, static_cast<double>(i)));
        if (i % 7 == 0)
            records.push_back(MakeRecord(-(2 * i + 1), 5000.0 - i - 0.5, i + 0.5));
    }
    OpenJob(records);
    EXPECT_EQ(LivePointCount(Store()), 1000);
    // No point has this number. It stands for an earlier selection, to which thinning must add
    // instead of replacing it.
    doc_.SelectPoint(5000);
    ASSERT_TRUE(ThinPoints(doc_, 100, ThinningOrder::PointNumber));
    const std::vector<std::int32_t>& selected = doc_.GetSelectedPoints();
    ASSERT_EQ(selected.size(), 101u);
    EXPECT_EQ(selected.front(), 5000);
    // 100 out of 1000 means every tenth point, starting with the first: k = 1 gives 2, k = 2 gives
    // 22 and k = 100 gives 1982.
    for (std::size_t k = 1; k < selected.size(); ++k)
        EXPECT_EQ(selected[k], static_cast<int>(2 * (10 * (k - 1) + 1))) << k;

    doc_.ClearPointSelection();
    ASSERT_TRUE(ThinPoints(doc_, 100, ThinningOrder::Easting));
    ASSERT_EQ(doc_.GetSelectedPoints().size(), 100u);
    // The smallest easting, 4000, belongs to point 2000, and ten places further on comes 1980.
    EXPECT_EQ(doc_.GetSelectedPoints()[0], 2000);
    EXPECT_EQ(doc_.GetSelectedPoints()[1], 1980);

    doc_.ClearPointSelection();
    // Asking for more points than there are selects each live one once.
    ASSERT_TRUE(ThinPoints(doc_, 2000, ThinningOrder::Northing));
    EXPECT_EQ(doc_.GetSelectedPoints().size(), 1000u);
    for (const std::int32_t number : doc_.GetSelectedPoints())
        EXPECT_GT(number, 0);

    doc_.ClearPointSelection();
    // A refused call, here for the random order or a count of 0, must leave the selection empty.
    EXPECT_FALSE(ThinPoints(doc_, 100, ThinningOrder::Random));
    EXPECT_FALSE(ThinPoints(doc_, 0, ThinningOrder::Easting));
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
}

}  // namespace
}  // namespace qm::test
