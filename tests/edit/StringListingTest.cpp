#include "edit/StringListing.h"

#include "../document/OpenTestJob.h"
#include "testing/FakeSurfaceModel.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScriptedUiServices.h"
#include "testing/UnrtfText.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace qm {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

Lines Texts(const CReportLines& lines)
{
    Lines texts;
    for (const ReportLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The width of the bearing and distance columns together, 19 and 15 characters, so that the
// coordinates stay in line when a vertex has no leg.
const std::string kNoLeg(34, ' ');
// Kept apart from the text that follows, because a hexadecimal escape takes in every hex digit
// after it: "\xB0" written directly before "00" would be read as one number.
const std::string kDeg = "\xB0";

class ScriptedStringListFormatPrompt final : public StringListFormatPrompt {
public:
    // An answer that was never set stands for a cancelled prompt.
    std::optional<StringListOptions> Ask() override { return answer; }
    std::optional<StringListOptions> answer;

private:
    // Installs the prompt for as long as this object lives, which is how ListSelectedStrings
    // reaches it without being passed one.
    ScopedInstall<StringListFormatPrompt> install_{*this};
};

// A triangle 1 (1000, 1000), 2 (1100, 1000), 3 (1000, 1100); an arc from 11 (100, 0) about 12
// (100, 50) clockwise to 13 (50, 50), entered from 10 (0, 0).
class StringListingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        job_.Add(1, 1000.0, 1000.0);
        job_.Add(2, 1100.0, 1000.0);
        job_.Add(3, 1000.0, 1100.0);
        job_.Add(10, 0.0, 0.0);
        job_.Add(11, 100.0, 0.0);
        job_.Add(12, 100.0, 50.0);
        job_.Add(13, 50.0, 50.0);
    }

    // The full listing of string 0 of a folder of that one string.
    Lines Full(const std::vector<int>& vertices, const StringListOptions& options = {},
               const WorkingSurfaceModel* surface = nullptr)
    {
        CStringFolder* folder = job_.AddFolder("lots", {vertices});
        CReportLines lines;
        AppendFullStringListing(lines, *folder, 0, options, {}, surface);
        return Texts(lines);
    }

    test::OpenTestJob job_;
};

TEST_F(StringListingTest, AClosedTriangleListsFourVerticesItsPerimeterAndItsArea)
{
    // The leg from 2 to 3 goes 100 west and 100 north, giving 315 degrees and 141.421. The
    // perimeter is 100 + 141.421 + 100 and the area 100 * 100 / 2. A leg is listed with the vertex
    // it starts from, so the last vertex has none.
    EXPECT_EQ(Full({1, 2, 3, 1}),
              (Lines{"", "Folder: lots    String ID: s0",
                     "       1          90" + kDeg + "00'00\"        100.000       1000.000       1000.000",
                     "       2         315" + kDeg + "00'00\"        141.421       1100.000       1000.000",
                     "       3         180" + kDeg + "00'00\"        100.000       1000.000       1100.000",
                     "       1" + kNoLeg + "       1000.000       1000.000", "PERIMETER      341.421 m",
                     "AREA          5000.000   sq.m"}));
}

TEST_F(StringListingTest, AnOpenTraverseWithTheMiscloseReportIsClosedForItsAreaAndReportsItsMisclose)
{
    StringListOptions options;
    options.misclose = true;
    const Lines lines = Full({1, 2, 3}, options);
    ASSERT_EQ(lines.size(), 9u);
    // The perimeter covers only the two legs that exist, 100 + 141.421, while the area is that of
    // the closed triangle.
    EXPECT_EQ(lines[5], "PERIMETER      241.421 m");
    EXPECT_EQ(lines[6], "AREA          5000.000   sq.m");
    // The misclose is the way from the last vertex, 3, back to 1: due south over 100. The accuracy
    // is the perimeter divided by it, 241.421 / 100, shown as 1:2.
    EXPECT_EQ(lines[7], "MISCLOSE:     Bearing     180" + kDeg + "00'00\" DISTANCE:        100.000");
    EXPECT_EQ(lines[8], "ACCURACY:     1:2");
    // The temporary closing vertex is gone again.
    EXPECT_EQ(job_.Doc().FindStringFolder("lots")->GetStore().GetVertexCount(0), 3);
}

TEST_F(StringListingTest, ATraverseEndingOnItsStartHasAPerfectMisclose)
{
    StringListOptions options;
    options.misclose = true;
    const Lines lines = Full({1, 2, 3, 1}, options);
    // The single line takes the place of both the bearing and the accuracy line, so the area comes
    // directly before it.
    EXPECT_EQ(lines.back(), "MISCLOSE: Perfect misclose");
    EXPECT_EQ(lines[lines.size() - 2], "AREA          5000.000   sq.m");
}

TEST_F(StringListingTest, AnArcCentreGivesItsRadiusArcLengthAndCentreAndTheLegBeforeItIsTheChord)
{
    // The helper takes -12 for a centre that the listing shows as +12, clockwise. The leg from 11
    // skips the centre and is the chord to 13, 50 * sqrt(2) = 70.711. The quarter circle is 50 *
    // pi / 2 = 78.540 long, and the perimeter uses that and not the chord: 100 + 78.540.
    EXPECT_EQ(Full({10, 11, -12, 13}),
              (Lines{"", "Folder: lots    String ID: s0",
                     "      10          90" + kDeg + "00'00\"        100.000          0.000          0.000",
                     "      11         315" + kDeg + "00'00\"         70.711        100.000          0.000",
                     "     +12            50.000R         78.540A       100.000         50.000",
                     "      13" + kNoLeg + "         50.000         50.000", "PERIMETER      178.540 m"}));
}

TEST_F(StringListingTest, AStringStartingOnAnArcCentreGivesNoLineForIt)
{
    const Lines lines = Full({-12, 11, 13});
    // A blank line, the heading, two vertices and the perimeter; the leading centre has no arc
    // start before it.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2].substr(0, 8), "      11");
    EXPECT_EQ(lines[3].substr(0, 8), "      13");
}

TEST_F(StringListingTest, AMissingPointIsStarredAndItsLegsAreBlank)
{
    const Lines lines = Full({1, 99, 2});
    ASSERT_GE(lines.size(), 5u);
    // Point 99 does not exist, so the leg towards it cannot be calculated, though point 1 still
    // shows its own coordinates.
    EXPECT_EQ(lines[2], "       1" + kNoLeg + "       1000.000       1000.000");
    EXPECT_EQ(lines[3], "      99*");
}

TEST_F(StringListingTest, AStringWithoutVerticesStopsAfterItsPerimeter)
{
    // The folder starts without strings, so the one added next has index 0.
    CStringFolder* folder = job_.AddFolder("lots", {});
    folder->AddString("empty", 1, 1);
    StringListOptions options;
    options.misclose = true;
    options.surfaceArea = true;
    CReportLines lines;
    AppendFullStringListing(lines, *folder, 0, options, {}, nullptr);
    EXPECT_EQ(Texts(lines), (Lines{"", "Folder: lots    String ID: empty", "PERIMETER        0.000 m"}));
    // With the misclose asked for, an open string is closed for a while; an empty one must not be
    // left with a vertex from that.
    EXPECT_EQ(folder->GetStore().GetVertexCount(0), 0);
}

TEST_F(StringListingTest, TheSurfaceAreaComesFromTheModelAndWarnsWhenItsPlanAreaDisagrees)
{
    test::FakeSurfaceModel model;
    model.slopedAreaWithin = 5100.0;
    // Equal to the plan area of the triangle, 5000, so no warning is expected until it is changed
    // to 4000 below.
    model.planAreaWithin = 5000.0;
    StringListOptions options;
    options.surfaceArea = true;
    Lines lines = Full({1, 2, 3, 1}, options, &model);
    EXPECT_EQ(lines.back(), "AREA3D    5100.000   sq.m");
    // The model is asked with the closed outline, so the first point comes again at the end.
    EXPECT_EQ(model.askedEastings, (std::vector<double>{1000.0, 1100.0, 1000.0, 1000.0}));
    EXPECT_EQ(model.askedNorthings, (std::vector<double>{1000.0, 1000.0, 1100.0, 1000.0}));

    model.planAreaWithin = 4000.0;
    lines = Full({1, 2, 3, 1}, options, &model);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 3], "AREA3D    5100.000   sq.m");
    EXPECT_EQ(
        lines[lines.size() - 2],
        "Warning Calced area of triangles 4000.000 in string does not agree with closed area of string");
    EXPECT_EQ(lines.back(), "Warning Treat 3d area with caution");

    // Without a model the area on it is 0, with the warnings.
    lines = Full({1, 2, 3, 1}, options, nullptr);
    // The number is padded to eleven characters, so more blanks follow "0.000" than "5100.000".
    EXPECT_EQ(lines[lines.size() - 3], "AREA3D    0.000      sq.m");
    EXPECT_EQ(lines.back(), "Warning Treat 3d area with caution");
}

TEST_F(StringListingTest, PointsOnlyWritesALineOnceItPassesSeventyCharacters)
{
    job_.AddFolder("lots", {{1, 2, 3, 10, 11, -12, 13, 1, 2, 3}, {1, 99, 2}});
    CStringFolder* folder = job_.Doc().FindStringFolder("lots");
    CReportLines lines;
    AppendStringPointLabels(lines, *folder, 0);
    AppendStringPointLabels(lines, *folder, 1);
    // Each label takes 8 characters: eight of them make 64, which is not past 70, and the ninth
    // makes 72 and ends the line. The star of a missing point uses up the first blank of the next
    // label, so the columns behind it stay in place.
    EXPECT_EQ(Texts(lines), (Lines{
                                "       1       2       3      10      11     +12      13       1       2",
                                "       3",
                                "       1      99*      2",
                            }));
}

class ListSelectedStringsTest : public StringListingTest {
protected:
    void SetUp() override
    {
        StringListingTest::SetUp();
        lots_ = job_.AddFolder("lots", {{1, 2, 3, 1}, {10, 11, -12, 13}});
        // The second string is selected first, so that selection order and folder order differ and
        // a listing in the wrong order is noticed.
        job_.Doc().ToggleStringSelection(lots_, 1);
        job_.Doc().ToggleStringSelection(lots_, 0);
    }

    fs::path Report() const { return job_.Folder() / "lotlist.rtf"; }

    ScriptedUiServices ui_;
    RecordingShellOpen shell_;
    ScriptedStringListFormatPrompt prompt_;
    CStringFolder* lots_ = nullptr;
};

TEST_F(ListSelectedStringsTest, IdsOnlyListsTheStringsInSelectionOrder)
{
    StringListOptions options;
    options.form = StringListForm::IdsOnly;
    // The date is passed in as text, which keeps the expected lines independent of the day the
    // test runs.
    const Lines lines = Texts(StringListingLines(job_.Doc(), options, {}, "19/12/2026"));
    EXPECT_EQ(lines,
              (Lines{"JOB NAME: " + job_.Folder().Folder() + "job", "Date:  19/12/2026", std::string(67, '_'),
                     "Folder: lots    String ID: s1", "Folder: lots    String ID: s0"}));
}

TEST_F(ListSelectedStringsTest, TheFullFormsHeadingFollowsTheCoordinateOrder)
{
    const Lines eastFirst = Texts(StringListingLines(job_.Doc(), {}, {}, "d"));
    EXPECT_EQ(eastFirst[2], "POINT            BEARING          DISTANCE      EASTING         NORTHING");
    EXPECT_EQ(eastFirst[3], std::string(73, '_'));
    // The last of the three values puts the northing first.
    const Lines northFirst = Texts(StringListingLines(job_.Doc(), {}, {0, 0, 1}, "d"));
    EXPECT_EQ(northFirst[2], "POINT            BEARING          DISTANCE      NORTHING        EASTING ");
    // Four heading lines, a blank line, the folder line and point 10 come before this one. Point
    // 11 lies at easting 100, northing 0, so the 0.000 now stands in front.
    EXPECT_EQ(northFirst[7],
              "      11         315" + kDeg + "00'00\"         70.711          0.000        100.000");
}

TEST_F(ListSelectedStringsTest, TheCommandWritesLotlistIntoTheJobFolderAndOpensIt)
{
    StringListOptions options;
    options.form = StringListForm::PointsOnly;
    prompt_.answer = options;

    ListSelectedStrings(job_.Doc());

    EXPECT_EQ(shell_.OpenedPaths(), std::vector<std::string>{Report().string()});
    const std::string text = test::UnrtfText(Report());
    EXPECT_NE(
        text.find(test::AsUnrtfWrites("Folder: lots    String ID: s1\n      10      11     +12      13\n")),
        std::string::npos)
        << text;
}

TEST_F(ListSelectedStringsTest, TheFullListingReadsInTheReport)
{
    // Default options select the full form, so no form has to be set.
    prompt_.answer = StringListOptions{};
    ListSelectedStrings(job_.Doc());
    const std::string text = test::UnrtfText(Report());
    EXPECT_NE(text.find(test::AsUnrtfWrites(
                  "     +12            50.000R         78.540A       100.000         50.000\n")),
              std::string::npos)
        << text;
    EXPECT_NE(text.find(test::AsUnrtfWrites("AREA          5000.000   sq.m\n")), std::string::npos) << text;
}

TEST_F(ListSelectedStringsTest, CancelWritesNothing)
{
    // The prompt has no answer here, so the command must stop before it writes or opens anything.
    ListSelectedStrings(job_.Doc());
    EXPECT_FALSE(fs::exists(Report()));
    EXPECT_TRUE(shell_.OpenedPaths().empty());
}

TEST_F(ListSelectedStringsTest, FolderNamesAndIdsGoIntoTheReportAsTheyAre)
{
    // The name holds text between dollar signs and the ID holds braces and a backslash, which RTF
    // reads as a group and a control word. Both must come out of the report as plain characters.
    CStringFolder* marked = job_.AddFolder("a$tab$b", {{1, 2}});
    marked->GetStore().SetStringId(0, "{\\b x}");
    // The fixture's two selected strings are dropped, so that the report holds only this one.
    job_.Doc().ClearStringSelection();
    job_.Doc().ToggleStringSelection(marked, 0);
    StringListOptions options;
    options.form = StringListForm::IdsOnly;
    prompt_.answer = options;

    ListSelectedStrings(job_.Doc());

    const std::string text = test::UnrtfText(Report());
    EXPECT_NE(text.find(test::AsUnrtfWrites("Folder: a$tab$b    String ID: {\\b x}\n")), std::string::npos)
        << text;
}

}  // namespace
}  // namespace qm
