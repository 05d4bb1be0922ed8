/*
 * Checks how selected points become the lines of a points listing, and how the complete command
 * turns them into a report on disk. The first fixture fills a small job and calls the heading, row
 * and ordering functions directly. The second adds a scripted prompt, recorded messages and opened
 * paths, and a settings folder of its own, then runs ListSelectedPoints. Control goes from the
 * settings shown, through the answer, to the settings file, the sorted selection, the RTF report
 * and the opened path; an empty answer stops it before anything is written.
 */
#include "edit/PointListing.h"

#include "../document/OpenTestJob.h"
#include "common/NumberText.h"
#include "common/TodayText.h"
#include "common/UnitTables.h"
#include "common/Units.h"
#include "platform/FileReading.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScopedEnvironment.h"
#include "testing/ScriptedUiServices.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

using Item = PointListItem;
namespace fs = std::filesystem;

std::vector<std::string> Texts(const CReportLines& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The Points Listing dialog answering with set settings, keeping what it was shown.
class ScriptedPointListingPrompt final : public PointListingPrompt {
public:
    std::optional<PointListSettings> Ask(const PointListSettings& settings, int coordinateOrder) override
    {
        shown = settings;
        shownOrder = coordinateOrder;
        return answer;
    }

    // Empty until a test sets it, and an empty answer is how a cancelled dialog looks to the
    // caller.
    std::optional<PointListSettings> answer;
    std::optional<PointListSettings> shown;
    int shownOrder = -1;

private:
    ScopedInstall<PointListingPrompt> install_{*this};
};

// Points 5 (full), 3 (no heights, chainage or offset) and 9, selected out of order with 7, which
// does not exist.
class PointListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PointValues full;
        full.layer = "KERB";
        full.height = 12.3456;
        full.code = "TK";
        full.description = "top of kerb";
        full.road = 2;
        full.chainage = 1234.5;
        full.offset = -3.25;
        full.designHeight = 12.0;
        full.attribute = 0x80;
        job_.Add(5, 1000.125, 2000.5, full);
        job_.Add(3, 10.0, 20.0);
        PointValues ninth;
        ninth.chainage = 56.25;
        ninth.height = 1.0;
        job_.Add(9, 30.0, 40.0, ninth);
        job_.Doc().GetSelectedPoints() = {9, 7, 3, 5};
    }

    std::string Row(int number, const PointListSettings& settings, const PointListFormat& format = {})
    {
        return PointListRow(job_.Store(), job_.Store().FindByNumber(number), settings, format);
    }

    test::OpenTestJob job_;
};

TEST_F(PointListingTest, TheDefaultHeadingIsFiftyOneCharacters)
{
    // The default widths add up to the 51: Point 8, Easting 12, Northing 12, Height 9 and Code 10.
    // With coordinate order 1 the two coordinate titles change places.
    const std::string heading = PointListHeading(PointListSettings::Defaults(0));
    EXPECT_EQ(heading, "   Point     Easting    Northing   Height      Code");
    EXPECT_EQ(heading.size(), 51u);
    EXPECT_EQ(PointListHeading(PointListSettings::Defaults(1)),
              "   Point    Northing     Easting   Height      Code");
}

TEST_F(PointListingTest, TitlesAreCutToTheirWidthAndColumnZeroHidesAnItem)
{
    PointListSettings settings = PointListSettings::Defaults(0);
    // A setting reads on, column, width, decimals. Width 4 cuts the title to Desc, and column 6
    // still places it ahead of Code, directly after Northing once Height is hidden.
    settings[Item::Description] = {true, 6, 4, 0};
    settings[Item::Height].column = 0;
    EXPECT_EQ(PointListHeading(settings), "   Point     Easting    NorthingDesc      Code");
    // A field is not cut to its width.
    EXPECT_EQ(Row(5, settings), "       5    1000.125    2000.500top of kerb        TK");
}

TEST_F(PointListingTest, EachItemPrintsItsField)
{
    PointListSettings settings;
    // One item is on at a time, so each text is exactly one padded field. Chainage and Offset
    // print three decimals although their setting says 0, and Attribute prints in hexadecimal.
    // Absent values become Null for heights, chainage and offset, blanks for code and description,
    // and 0 for layer, road and attribute.
    const struct {
        Item item;
        PointListItemSetting setting;
        const char* full;     // point 5
        const char* missing;  // point 3
    } cases[] = {
        {Item::Point, {true, 1, 4, 0}, "   5", "   3"},
        {Item::Layer, {true, 1, 6, 0}, "  KERB", "     0"},
        {Item::Easting, {true, 1, 10, 1}, "    1000.1", "      10.0"},
        {Item::Northing, {true, 1, 9, 1}, "   2000.5", "     20.0"},
        {Item::Height, {true, 1, 9, 3}, "   12.346", "     Null"},
        {Item::DesignHeight, {true, 1, 7, 1}, "   12.0", "   Null"},
        {Item::HeightDifference, {true, 1, 7, 2}, "   0.35", "   Null"},
        {Item::Road, {true, 1, 3, 0}, "  2", "  0"},
        {Item::Chainage, {true, 1, 10, 0}, "  1234.500", "      Null"},
        {Item::Offset, {true, 1, 8, 0}, "  -3.250", "    Null"},
        {Item::Code, {true, 1, 4, 0}, "  TK", "    "},
        {Item::Description, {true, 1, 12, 0}, " top of kerb", "            "},
        {Item::Attribute, {true, 1, 4, 0}, "  80", "   0"},
    };
    for (const auto& c : cases) {
        PointListSettings one;
        one[c.item] = c.setting;
        EXPECT_EQ(Row(5, one), c.full) << PointListTitle(c.item);
        EXPECT_EQ(Row(3, one), c.missing) << PointListTitle(c.item);
    }
}

TEST_F(PointListingTest, LengthsPrintInTheDistanceUnit)
{
    PointListSettings settings;
    settings[Item::Height] = {true, 1, 9, 3};
    settings[Item::Easting] = {true, 2, 10, 1};
    EXPECT_EQ(Row(5, settings, {kDecimalFeet, {}}),
              FormatDistanceString(kDecimalFeet, MetresToDisplayValue(kDecimalFeet, 12.3456f), 9, 3) +
                  FormatC("%10.1f", MetresToDisplayValue(kDecimalFeet, 1000.125)));
    // Guards against both sides ignoring the unit: feet must differ from the metres that the
    // default format prints.
    EXPECT_NE(Row(5, settings, {kDecimalFeet, {}}), Row(5, settings));
}

TEST(StationText, PadsTheStationToTheWidth)
{
    // The station is the whole number of intervals, and the rest follows the plus sign: 150 at an
    // interval of 20 is 7 and 10, giving 7+10.000. The rest keeps two places before the point, so
    // 1205 gives 12+ 5.000 with a blank. A width too small for the text cuts nothing, as 0+56.250
    // at width 6 shows.
    const struct {
        double chainage;
        double interval;
        int width;
        const char* text;
    } cases[] = {
        {1234.5, 100.0, 9, "12+34.500"},      {56.25, 100.0, 9, " 0+56.250"},
        {56.25, 0.5, 9, " 0+56.250"},  // an interval below 1 is 100
        {123456.0, 100.0, 12, "1234+56.000"}, {12345.0, 100.0, 12, "  123+45.000"},
        {1205.0, 100.0, 9, "12+ 5.000"},      {56.25, 100.0, 6, "0+56.250"},  // no blanks below a width of 8
        {150.0, 20.0, 10, "  7+10.000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(StationText(c.chainage, c.interval, c.width), c.text) << c.chainage << " " << c.width;
}

TEST_F(PointListingTest, ChainagesPrintAsStationsWhenTheRoadsSaySo)
{
    PointListSettings settings;
    settings[Item::Chainage] = {true, 1, 9, 0};
    // Stations are switched on with an interval of 100. A missing chainage still prints Null,
    // padded to the width.
    const PointListFormat stations{kMetres, {true, 100.0}};
    EXPECT_EQ(Row(5, settings, stations), "12+34.500");
    EXPECT_EQ(Row(9, settings, stations), " 0+56.250");
    EXPECT_EQ(Row(3, settings, stations), "     Null");
}

TEST_F(PointListingTest, ByNumberListsTheSelectedPointsThatExistInSelectionOrder)
{
    job_.Doc().SortPointSelection(0, false);
    const std::vector<int> records =
        PointListRecords(job_.Store(), job_.Doc().GetSelectedPoints(), PointListOrder::ByNumber);
    std::vector<int> numbers;
    for (const int record : records)
        numbers.push_back(job_.Store().GetNumber(record));
    EXPECT_EQ(numbers, (std::vector<int>{3, 5, 9}));
}

TEST_F(PointListingTest, ByChainageListsTheSelectedPointsInChainageOrder)
{
    // Chainages 56.25 for point 9 and 1234.5 for point 5 put 9 first, where number order would put
    // 5 first.
    job_.Doc().GetSelectedPoints() = {9, 5, 7};
    const std::vector<int> records =
        PointListRecords(job_.Store(), job_.Doc().GetSelectedPoints(), PointListOrder::ByChainage);
    std::vector<int> numbers;
    for (const int record : records)
        numbers.push_back(job_.Store().GetNumber(record));
    EXPECT_EQ(numbers, (std::vector<int>{9, 5}));
}

TEST_F(PointListingTest, TheReportHasTheJobTheDateTheHeadingAndARowAPoint)
{
    job_.Doc().SortPointSelection(0, false);
    // The date is handed in as text, which keeps the expected lines fixed. Rows of points without
    // a code end in the ten blanks of the empty Code field, and these stay in the lines.
    const CReportLines lines =
        PointListingLines(job_.Doc(), PointListSettings::Defaults(0), {}, "19/12/2026");
    EXPECT_EQ(Texts(lines), (std::vector<std::string>{
                                "JOB NAME: " + job_.Folder().Folder() + "job",
                                "Date:  19/12/2026",
                                "   Point     Easting    Northing   Height      Code",
                                "       3      10.000      20.000     Null          ",
                                "       5    1000.125    2000.500   12.346        TK",
                                "       9      30.000      40.000    1.000          ",
                            }));
}

// Runs the complete command with QM_VARIABLE_DIR naming a temporary folder, so that no settings
// file is carried from one test to the next.
class ListSelectedPointsTest : public PointListingTest {
protected:
    void SetUp() override
    {
        PointListingTest::SetUp();
        variable_.emplace("QM_VARIABLE_DIR", variableFolder_.Folder());
    }

    fs::path Report() const { return job_.Folder() / "ptlist.rtf"; }

    ScriptedUiServices ui_;
    RecordingShellOpen shell_;
    ScriptedPointListingPrompt prompt_;
    test::TempFolder variableFolder_;
    // Held in an optional because it can be set only once the folder's name is known, and so that
    // a test can replace it. Being declared after the folder, it is destroyed before it.
    std::optional<test::ScopedEnvironment> variable_;
};

TEST_F(ListSelectedPointsTest, WritesTheReportIntoTheJobFolderOpensItAndKeepsTheSettings)
{
    PointListSettings settings = PointListSettings::Defaults(0);
    settings[Item::Code].on = false;
    prompt_.answer = settings;

    ListSelectedPoints(job_.Doc());

    ASSERT_TRUE(prompt_.shown.has_value());
    EXPECT_EQ(*prompt_.shown, PointListSettings::Defaults(0)) << "no settings file yet";
    EXPECT_EQ(shell_.OpenedPaths(), std::vector<std::string>{Report().string()});
    // The command leaves the job's selection sorted, and 7 remains in it although it has no record
    // and gets no row.
    EXPECT_EQ(job_.Doc().GetSelectedPoints(), (std::vector<std::int32_t>{3, 5, 7, 9}));
    EXPECT_EQ(test::UnrtfText(Report()), test::AsUnrtfWrites("JOB NAME: " + job_.Folder().Folder() + "job\n" +
                                                             "Date:  " + FormatToday('/') + "\n" +
                                                             "   Point     Easting    Northing   Height\n" +
                                                             "       3      10.000      20.000     Null\n" +
                                                             "       5    1000.125    2000.500   12.346\n" +
                                                             "       9      30.000      40.000    1.000\n"));
    EXPECT_EQ(ReadPointListSettings(variableFolder_.Folder() + "pointlst.dat", 0), settings);
    EXPECT_TRUE(ui_.Messages().empty());

    // The next listing shows what was kept.
    ListSelectedPoints(job_.Doc());
    EXPECT_EQ(*prompt_.shown, settings);
}

TEST_F(ListSelectedPointsTest, CancelWritesNothing)
{
    ListSelectedPoints(job_.Doc());
    EXPECT_TRUE(shell_.OpenedPaths().empty());
    EXPECT_FALSE(fs::exists(Report()));
    EXPECT_FALSE(fs::exists(variableFolder_ / "pointlst.dat"));
}

TEST_F(ListSelectedPointsTest, ASettingsFileThatCannotBeWrittenIsSaidAndTheListingStillMade)
{
    // The subfolder is not created, so the settings file cannot be opened for writing. emplace
    // destroys the earlier variable before it makes this one.
    variable_.emplace("QM_VARIABLE_DIR", (variableFolder_ / "missing").string());
    prompt_.answer = PointListSettings::Defaults(0);

    ListSelectedPoints(job_.Doc());

    const std::string path = (variableFolder_ / "missing" / "pointlst.dat").string();
    // Exactly one message: finding no settings to read beforehand is silent, and the failed write
    // alone is told.
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{"error opening file '" + path + "'"});
    EXPECT_EQ(shell_.OpenedPaths(), std::vector<std::string>{Report().string()});
}

TEST_F(ListSelectedPointsTest, CodesAndDescriptionsGoIntoTheReportAsTheyAre)
{
    PointValues marked;
    // Backslashes and braces are control characters in RTF, so they have to be escaped to come out
    // as text. The words between dollar signs must come through unchanged too. The code has 6
    // characters in a width of 8 and the description 11 in a width of 14, hence 2 and 3 blanks in
    // the expected row.
    marked.code = "$tab$\\";
    marked.description = "{\\par}$cf6$";
    job_.Add(20, 1.0, 2.0, marked);
    job_.Doc().GetSelectedPoints() = {20};
    PointListSettings settings;
    settings[Item::Code] = {true, 1, 8, 0};
    settings[Item::Description] = {true, 2, 14, 0};
    prompt_.answer = settings;

    ListSelectedPoints(job_.Doc());

    const std::string text = test::UnrtfText(Report());
    EXPECT_NE(text.find(test::AsUnrtfWrites("\n  $tab$\\   {\\par}$cf6$\n")), std::string::npos) << text;
}

}  // namespace
}  // namespace qm
