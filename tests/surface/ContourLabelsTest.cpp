/*
 * Checks the two ways of placing labels on contour lines, at an even spacing and where stored
 * label lines cross them, together with the file that holds those label lines. A test writes a
 * contour file field by field, runs a labelling on the contour set, then compares the rewritten
 * file byte for byte or parses it back into lines. The set is given a job path and no surface
 * list, so the input has to be on disk before the labelling is called. The messages to the user,
 * or their absence, are part of the expected results.
 */
#include "surface/ContourLabels.h"

#include "ContourLinesFixture.h"
#include "surface/ContourFile.h"
#include "testing/ChildProcess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace qm::test {
namespace {

namespace fs = std::filesystem;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class ContourLabelsTest : public ContourLinesTest {
protected:
    // A major line at 10 east for 10 m from (100, 200) with an old label at 7; a minor one at 11 of
    // 2 m north from (100, 205).
    FixtureBytes TwoLines(const std::vector<double>& firstLabels = {7.0},
                          const std::vector<double>& secondLabels = {})
    {
        // The labels are parameters so that the input and the expected file can be built from the
        // same two lines and differ in nothing else. The minor line has its vertices 1 m apart,
        // which lets a label position run past a join of segments.
        FixtureBytes bytes = ContourFileStart();
        ContourLineRecord(bytes, 0, 10.0, true, firstLabels, {{100, 200}, {110, 200}});
        ContourLineRecord(bytes, 1, 11.0, false, secondLabels, {{100, 205}, {100, 206}, {100, 207}});
        return bytes;
    }
    std::vector<std::uint8_t> ContourBytes() const { return FileBytes(folder_ / "job.C01"); }
    std::vector<ContourLine> ContourLines() const { return ContourLinesOf(ContourBytes()); }
    void WriteLabelLines(const std::vector<ContourLabelLine>& lines)
    {
        WriteBytes(folder_ / "job.ncl", LabelLineFileBytes(lines));
    }
};

TEST_F(ContourLabelsTest, AutoLabelsAreSpacedAlongEveryLineReplacingTheOldOnes)
{
    WriteContourFile(TwoLines());
    // The result is not the number of labels, as three are written here. A position of 9 would
    // still lie on the 10 m line but is not expected: 6 leaves room for another 3 m, 9 does not.
    EXPECT_EQ(contours_.AutoLabel(3.0), 1);
    // 10 m: labels at 0, 3 and 6; the line of 2 m is shorter than the spacing and gets none.
    EXPECT_EQ(ContourBytes(), TwoLines({0.0, 3.0, 6.0}, {}).Bytes());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ContourLabelsTest, AutoLabelsStopAtTwoHundredALine)
{
    FixtureBytes bytes = ContourFileStart();
    // At a spacing of 1 this line has room for far more than 200 labels. The first sits at 0, so
    // the last one kept is at 199.
    ContourLineRecord(bytes, 0, 10.0, true, {}, {{0, 0}, {1000, 0}});
    WriteContourFile(bytes);
    EXPECT_EQ(contours_.AutoLabel(1.0), 1);
    const std::vector<ContourLine> lines = ContourLines();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0].labels.size(), 200u);
    EXPECT_EQ(lines[0].labels.back(), 199.0);
}

TEST_F(ContourLabelsTest, ASpacingBelowOneSaysSoAndChangesNothing)
{
    WriteContourFile(TwoLines());
    // 0.999 lies just under the limit; a spacing of exactly 1 is accepted in the test above.
    for (double spacing : {0.999, 0.0, -5.0}) {
        ui_.ClearRecords();
        EXPECT_EQ(contours_.AutoLabel(spacing), 0);
        EXPECT_THAT(ui_.Messages(), ElementsAre("Distance between labels appears too small - doing nothing"));
        EXPECT_EQ(ContourBytes(), TwoLines().Bytes());
    }
}

TEST_F(ContourLabelsTest, WithoutAContourFileNeitherLabellingRuns)
{
    EXPECT_EQ(contours_.AutoLabel(5.0), 0);
    // There is no label line file either, yet the complaint is about the contour file, so the lack
    // of that one is what gets reported.
    EXPECT_EQ(contours_.BuildLabelsFromLines(), 0);
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("Sorted contour file not created", "Sorted contour file not created"));
    EXPECT_FALSE(fs::exists(folder_ / "job.C01"));
}

TEST_F(ContourLabelsTest, TheLabelLineFileIsLaidOutAsDocumented)
{
    const std::vector<ContourLabelLine> lines = {{1.5, 2.5, 3.5, 4.5}, {-1.0, 0.0, 1e6, 2e6}};
    FixtureBytes expected;
    // Two 16-bit fields, the second being the number of lines, and 252 zeros make a header of 256
    // bytes. After it a line takes four doubles, 32 bytes.
    expected.U16(1).U16(2).Zeros(252);
    expected.F64(1.5).F64(2.5).F64(3.5).F64(4.5).F64(-1.0).F64(0.0).F64(1e6).F64(2e6);
    EXPECT_EQ(LabelLineFileBytes(lines), expected.Bytes());
    std::vector<ContourLabelLine> read;
    ASSERT_TRUE(ReadLabelLineFileBytes(expected.Bytes(), read));
    EXPECT_EQ(read, lines);
}

TEST_F(ContourLabelsTest, ALabelLineFileReadsNoMoreThanItsCountAndNoMoreThanItHolds)
{
    FixtureBytes tooMany;
    // The header promises 500 lines, but one whole line and 8 bytes of a second follow. The
    // incomplete one is dropped without failing the read.
    tooMany.U16(1).U16(500).Zeros(252).F64(1).F64(2).F64(3).F64(4).F64(9);
    std::vector<ContourLabelLine> read;
    ASSERT_TRUE(ReadLabelLineFileBytes(tooMany.Bytes(), read));
    EXPECT_THAT(read, ElementsAre(ContourLabelLine{1, 2, 3, 4}));

    FixtureBytes fewer;
    fewer.U16(1).U16(1).Zeros(252).F64(1).F64(2).F64(3).F64(4).F64(5).F64(6).F64(7).F64(8);
    ASSERT_TRUE(ReadLabelLineFileBytes(fewer.Bytes(), read));
    EXPECT_THAT(read, ElementsAre(ContourLabelLine{1, 2, 3, 4}));

    FixtureBytes shortHeader;
    shortHeader.U16(1).U16(1).Zeros(10);
    // These 14 bytes are less than a header. The vector still holds the line of the previous read,
    // so a failed read has to empty it.
    EXPECT_FALSE(ReadLabelLineFileBytes(shortHeader.Bytes(), read));
    EXPECT_THAT(read, IsEmpty());
}

TEST_F(ContourLabelsTest, ASecondEntryOfLabelLinesReplacesTheFirst)
{
    const std::string path = LabelLineFilePath("", folder_.Folder(), "job");
    EXPECT_EQ(path, folder_.Folder() + "job.ncl");
    // The last argument marks a first entry: true starts the file anew, false appends to what is
    // there.
    ASSERT_TRUE(AddLabelLine(path, {1, 2, 3, 4}, true));
    ASSERT_TRUE(AddLabelLine(path, {5, 6, 7, 8}, false));
    EXPECT_EQ(FileBytes(path), LabelLineFileBytes({{1, 2, 3, 4}, {5, 6, 7, 8}}));
    ASSERT_TRUE(AddLabelLine(path, {9, 9, 9, 9}, true));
    EXPECT_EQ(FileBytes(path), LabelLineFileBytes({{9, 9, 9, 9}}));
}

TEST_F(ContourLabelsTest, LabelLinesLabelWhereTheyCrossInSegmentAndFileOrder)
{
    WriteContourFile(TwoLines({7.0}, {1.0}));
    // Across the major line at 103 and at 101 (in that file order); one touching the minor line's
    // second segment at its end; one that misses both.
    WriteLabelLines({{103, 199, 103, 201}, {101, 199, 101, 201}, {99, 206.5, 100, 206.5}, {50, 50, 60, 60}});
    EXPECT_EQ(contours_.BuildLabelsFromLines(), 1);
    const std::vector<ContourLine> lines = ContourLines();
    ASSERT_EQ(lines.size(), 2u);
    ASSERT_EQ(lines[0].labels.size(), 2u);
    EXPECT_NEAR(lines[0].labels[0], 3.0, 1e-6);
    EXPECT_NEAR(lines[0].labels[1], 1.0, 1e-6);
    ASSERT_EQ(lines[1].labels.size(), 1u);
    EXPECT_NEAR(lines[1].labels[0], 1.5, 1e-6);
    // Everything else of the lines is as it was.
    EXPECT_EQ(ContourBytes().size(), TwoLines({3.0, 1.0}, {1.5}).Bytes().size());
    EXPECT_THAT(ui_.Messages(), IsEmpty());
    // The label lines stay; the header's levels go to the trace listing in the job folder.
    EXPECT_TRUE(fs::exists(folder_ / "job.ncl"));
    std::ifstream trace(folder_ / "trace");
    std::stringstream text;
    text << trace.rdbuf();
    EXPECT_EQ(text.str(), "major    5.000\nminor    1.000\nminlevel   -5.000\nmaxlevel   20.000\n");
}

TEST_F(ContourLabelsTest, ALineCrossedMoreThanNinetyNineTimesGetsNinetyNineLabels)
{
    FixtureBytes bytes = ContourFileStart();
    // The 150 segments swing between -1 and 1 north, so the label line along 0 crosses each of
    // them once, the first at 0.5 east.
    std::vector<std::pair<double, double>> zigzag;
    for (int i = 0; i <= 150; ++i)
        zigzag.emplace_back(i, i % 2 == 0 ? -1.0 : 1.0);
    ContourLineRecord(bytes, 0, 10.0, true, {}, zigzag);
    WriteContourFile(bytes);
    WriteLabelLines({{-1, 0, 151, 0}});
    EXPECT_EQ(contours_.BuildLabelsFromLines(), 1);
    const std::vector<ContourLine> lines = ContourLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].labels.size(), 99u);
}

TEST_F(ContourLabelsTest, WithoutLabelLinesNothingChanges)
{
    WriteContourFile(TwoLines());
    EXPECT_EQ(contours_.BuildLabelsFromLines(), 0);
    // A label line file with a count of zero is answered like a missing one.
    WriteLabelLines({});
    EXPECT_EQ(contours_.BuildLabelsFromLines(), 0);
    EXPECT_THAT(ui_.Messages(),
                ElementsAre("No contour Annotation defined", "No contour Annotation defined"));
    EXPECT_EQ(ContourBytes(), TwoLines().Bytes());
}

// Run as a user who may not write the job folder: the labelling says so and the contour file keeps
// every byte.
TEST_F(ContourLabelsTest, LabellingInAReadOnlyFolderReportsItAndLeavesTheContourFile)
{
    WriteContourFile(TwoLines());
    WriteLabelLines({{103, 199, 103, 201}});
    folder_.LetOthersOnlyRead();
    const std::string folder = folder_.Folder();
    ChildProcess child(
        [&](ChildProcess&) {
            ScriptedUiServices ui;
            CContourSet contours;
            contours.m_surfaceNumber = 1;
            contours.SetJobPath("", folder, "job", nullptr);
            // Each failed check returns its own code, so the result of Finish tells which one it
            // was. Both labellings must return 0 for both to run, which is why two messages are
            // then expected.
            if (contours.AutoLabel(2.0) != 0 || contours.BuildLabelsFromLines() != 0)
                return 2;
            if (ui.Messages().size() != 2)
                return 3;
            for (const std::string& message : ui.Messages())
                if (message.find("The contour file " + folder + "job.C01 could not be rewritten") != 0)
                    return 4;
            return 0;
        },
        true);
    EXPECT_EQ(child.Finish(), 0);
    EXPECT_EQ(ContourBytes(), TwoLines().Bytes());
}

}  // namespace
}  // namespace qm::test
