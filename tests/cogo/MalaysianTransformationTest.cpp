/*
 * Checks the conversion between Cassini and RSO coordinates on the selected points of a metre job,
 * on typed coordinates in either unit, and through the settings kept in the profile. The job tests
 * get their expected positions by calling ConvertRsoCassini directly, so they test selection,
 * units and report more than the formula; the typed test compares with fixed figures. Report lines
 * gather in one list that each transformation appends to, with the title added before the first.
 */
#include "cogo/MalaysianTransformation.h"

#include "cogo/RsoCassini.h"
#include "common/TodayText.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"
#include "testing/PointStoreTesting.h"
#include "testing/RecordingShellOpen.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qm::test {
namespace {

// A metre job holding points 5 and 7, and 9 at the far end of the store.
class MalaysianTransformationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(doc_.OnOpenDocument(WriteJob(
            folder_.Path(), "job",
            {MakeRecord(5, 1000.0, 2000.0), MakeRecord(7, -3000.0, 4000.0), MakeRecord(9, 10.0, 20.0)})));
        ui_.ClearRecords();
    }
    void TearDown() override { EXPECT_TRUE(doc_.OnCloseDocument()); }

    double NorthingOf(int number)
    {
        return doc_.m_pointStore.GetNorthing(doc_.m_pointStore.FindByNumber(number));
    }
    double EastingOf(int number)
    {
        return doc_.m_pointStore.GetEasting(doc_.m_pointStore.FindByNumber(number));
    }

    // The RSO position in metres of a Cassini position in metres, by the chain conversion.
    static std::pair<double, double> RsoMetres(double northing, double easting, int zone)
    {
        double north = 0, east = 0;
        // The conversion works in chains, so metres are divided on the way in and multiplied on
        // the way out. The leading 0 selects Cassini to RSO, the same value as in the settings.
        ConvertRsoCassini(0, northing / kMetresPerChain, easting / kMetresPerChain, zone, &north, &east);
        return {north * kMetresPerChain, east * kMetresPerChain};
    }

    ScriptedUiServices ui_;
    TempFolder folder_;
    CQm1Doc doc_;
};

TEST_F(MalaysianTransformationTest, EachSelectedPointMovesOnceInMetresWhateverTheTypedUnits)
{
    // Point 42 is not in the job and is passed over, and 5 is listed twice. Converting 5 again
    // would start from its already converted position, so the count has to be 2.
    doc_.GetSelectedPoints() = {7, 5, 42, 5};
    MalaysianTransformationSettings settings;
    settings.zone = 6;  // typed units stay at their default, chains
    CReportLines lines;
    EXPECT_EQ(TransformSelectedPoints(doc_, settings, lines), 2);

    // The helper takes the northing first, while MakeRecord takes the easting first.
    const auto [north5, east5] = RsoMetres(2000.0, 1000.0, 6);
    const auto [north7, east7] = RsoMetres(4000.0, -3000.0, 6);
    EXPECT_NEAR(NorthingOf(5), north5, 1e-6);
    EXPECT_NEAR(EastingOf(5), east5, 1e-6);
    EXPECT_NEAR(NorthingOf(7), north7, 1e-6);
    EXPECT_NEAR(EastingOf(7), east7, 1e-6);
    // 14918.998 chains north of the Cassini grid is about 300 km.
    EXPECT_NEAR(NorthingOf(5), 14918.998 * kMetresPerChain + 2000.0 + 47.152 * kMetresPerChain, 5.0);
    // Exact equality, because point 9 is not selected and must not be touched at all.
    EXPECT_EQ(NorthingOf(9), 20.0);

    // Six heading lines and one line for each converted point, in the order of the selection: 7
    // before 5.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0].text, "Carsini to RSO");
    EXPECT_EQ(lines[1].text, "Zone: Negeri Sembilan && Malacca");
    EXPECT_EQ(lines[2].text, "Input Units:  Metres");
    EXPECT_EQ(lines[3].text, "Output Units: Metres");
    EXPECT_EQ(lines[4].text, "");
    EXPECT_EQ(lines[5].text, "Point    North     East   R.S.O. North R.S.O. East");
    EXPECT_TRUE(lines[6].text.starts_with("    7   4000.000  -3000.000 ")) << lines[6].text;
    EXPECT_TRUE(lines[7].text.starts_with("    5   2000.000   1000.000 ")) << lines[7].text;

    // The sort orders follow the new positions: point 9 is now the most southerly.
    EXPECT_EQ(doc_.m_pointStore.GetNumber(doc_.m_pointStore.GetNorthingOrder(0)), 9);
}

TEST_F(MalaysianTransformationTest, RsoToCassiniTakesTheStoredPointsBack)
{
    doc_.GetSelectedPoints() = {5};
    CReportLines lines;
    MalaysianTransformationSettings settings;
    settings.zone = 11;
    TransformSelectedPoints(doc_, settings, lines);
    // The selection is kept from the first run, so the second starts from the RSO position just
    // stored.
    settings.rsoToCassini = 1;
    TransformSelectedPoints(doc_, settings, lines);
    // The two directions are not exact inverses to the last digit, so the round trip is held to 2
    // cm.
    EXPECT_NEAR(NorthingOf(5), 2000.0, 0.02);
    EXPECT_NEAR(EastingOf(5), 1000.0, 0.02);
    // The first run left seven lines, six of heading and one point, so the second begins at index
    // 7 and its column heading is at 7 + 5 = 12.
    EXPECT_EQ(lines[7].text, "RSO to Carsini");
    EXPECT_EQ(lines[12].text, "Point    R.S.O.North   R.S.O.East   North   East");
}

TEST_F(MalaysianTransformationTest, TheReportGoesIntoTheJobFolderAndIsOpened)
{
    // Has to exist before the report is opened, as it records the path that would be handed to the
    // shell.
    RecordingShellOpen shell;
    doc_.GetSelectedPoints() = {5};
    MalaysianTransformationSettings settings;
    settings.zone = 6;
    CReportLines lines;
    // Added before the transformation because the report prints the lines in list order.
    AddMalaysianTransformationTitle(lines, FormatToday('/'));
    TransformSelectedPoints(doc_, settings, lines);
    ASSERT_TRUE(OpenMalaysianTransformationReport(doc_, lines));

    const std::filesystem::path report = folder_.Path() / "MalaysianTransformation.rtf";
    EXPECT_EQ(shell.OpenedPaths(), std::vector<std::string>{report.string()});
    const std::string text = UnrtfText(report);
    // Compared only up to the column heading, which leaves the converted figures to the other
    // tests.
    EXPECT_EQ(text.substr(0, text.find("Point")),
              AsUnrtfWrites("Malaysian Transformations\nDate: " + FormatToday('/') +
                            "\n\nCarsini to RSO\nZone: Negeri Sembilan && Malacca\nInput Units:  Metres\n"
                            "Output Units: Metres\n\n"));
}

TEST(MalaysianTypedCoordinatesTest, UnitsScaleTheInputAndTheOutput)
{
    MalaysianTransformationSettings settings;
    settings.zone = 5;
    // Both units are at their default, chains. In the printed line X is the northing and Y the
    // easting.
    const RsoCassiniTypedResult chains = ConvertTypedRsoCassini(settings, 2781.802, -1081.656);
    EXPECT_NEAR(chains.north, 20245.21454, 1e-9);
    EXPECT_NEAR(chains.east, 19407.04986, 1e-9);
    EXPECT_EQ(chains.line, "X 2781.802 Y -1081.656 R.S.O.N 20245.215 R.S.O.E 19407.050");

    // 0 means metres. Scaling the input by kMetresPerChain has to scale the result by the same
    // factor, since the position is the same.
    settings.inputUnits = 0;
    settings.outputUnits = 0;
    const RsoCassiniTypedResult metres =
        ConvertTypedRsoCassini(settings, 2781.802 * kMetresPerChain, -1081.656 * kMetresPerChain);
    EXPECT_NEAR(metres.north, 20245.21454 * kMetresPerChain, 1e-6);
    EXPECT_NEAR(metres.east, 19407.04986 * kMetresPerChain, 1e-6);

    // Mixed units in the reverse direction: metres go in and chains come out, which shows that
    // each unit is applied to its own side.
    settings.outputUnits = 1;
    settings.rsoToCassini = 1;
    const RsoCassiniTypedResult back =
        ConvertTypedRsoCassini(settings, 20245.21454 * kMetresPerChain, 19407.04986 * kMetresPerChain);
    EXPECT_NEAR(back.north, 2781.802, 0.001);
    EXPECT_NEAR(back.east, -1081.656, 0.001);
    // Only the beginning is compared, because the decimals of the converted values can differ
    // slightly from the starting figures.
    EXPECT_TRUE(back.line.starts_with("R.S.O.N 407268.577 R.S.O.E. 390407.401 X 2781.")) << back.line;
}

TEST(MalaysianTransformationSettingsTest, TheChoicesAreKeptInTheProfile)
{
    // Relies on a profile that holds no other values for these settings; the last statement of the
    // test restores that state for later readers.
    const MalaysianTransformationSettings fresh = MalaysianTransformationSettings::FromProfile();
    EXPECT_EQ(fresh.zone, 1);
    EXPECT_EQ(fresh.rsoToCassini, 0);
    EXPECT_EQ(fresh.inputUnits, 1);
    EXPECT_EQ(fresh.outputUnits, 1);

    // The order is zone, direction, input units, output units. Each value differs from its default
    // except the last.
    MalaysianTransformationSettings{12, 1, 0, 1}.WriteToProfile();
    // Reads the stored key itself; the fallback of -1 would show that it is missing. The spelling
    // of the key is part of what is stored, so changing it would lose saved choices.
    EXPECT_EQ(Profile::Instance().GetProfileInt("Malaysian Transformations", "RSOtoCarsini", -1), 1);
    const MalaysianTransformationSettings kept = MalaysianTransformationSettings::FromProfile();
    EXPECT_EQ(kept.zone, 12);
    EXPECT_EQ(kept.rsoToCassini, 1);
    EXPECT_EQ(kept.inputUnits, 0);
    EXPECT_EQ(kept.outputUnits, 1);

    // A zone of 15 is not accepted when read back, and the default of 1 takes its place.
    Profile::Instance().WriteProfileInt("Malaysian Transformations", "Zone", 15);
    EXPECT_EQ(MalaysianTransformationSettings::FromProfile().zone, 1);
    // The profile is one shared instance, so the defaults are written back before the test ends.
    MalaysianTransformationSettings{}.WriteToProfile();
}

}  // namespace
}  // namespace qm::test
