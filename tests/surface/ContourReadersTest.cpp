/*
 * Checks how a contour file is read back, line by line through ReadContourLine and through the
 * queries a contour set answers about its closed lines. The tests write small files whose lines
 * differ in level, vertex count and easting, so that a result shows which line it came from. One
 * reading keeps its file, position and arrays from call to call, and the reader closes the file
 * when no further whole line can be read. The trace listing and the results without a usable file
 * are checked as well.
 */
#include "ContourJobFixture.h"
#include "common/DoubleArray.h"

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

// A contour line record with one label, its vertices at (e, n + k) for k from 0.
void Line(FixtureBytes& bytes, int closed, double level, int vertexCount, double e, double n,
          bool label = false)
{
    // The third field, the major flag, stays 0. A label is a pair of doubles, its position 2.5 and
    // then 1e15.
    bytes.U16(static_cast<std::uint16_t>(closed)).F64(level).U16(0).U16(label ? 1 : 0);
    if (label)
        bytes.F64(2.5).F64(1e15);
    bytes.U16(static_cast<std::uint16_t>(vertexCount));
    for (int k = 0; k < vertexCount; ++k)
        bytes.F64(e).F64(n + k);
}

// The contour file of surface 1 opened for ReadContourLine, and what it read.
struct LineReading {
    ContourFileReader file;
    long position = 0;
    CDoubleArray eastings;
    CDoubleArray northings;
    // A vertex count is read as an unsigned number, so -1 cannot be mistaken for one that came
    // from the file.
    int major = -1;
    int count = -1;
    double level = 0.0;
    // The same arrays and position go into every call, so vertices pile up over the lines and the
    // reading goes on where it stopped.
    int Next() { return ReadContourLine(file, position, major, level, count, eastings, northings); }
};

class ContourReadersTest : public ContourJobTest {
protected:
    void SetUp() override
    {
        ContourJobTest::SetUp();
        MakeSurface(1.0, 5.0, 0.0, 20.0);
    }
    // Open at 14, closed at 12 (a label), closed at 15, closed at 15.0005, open at 20, closed at 11.
    void WriteLines()
    {
        FixtureBytes bytes;
        // 2 bytes, four doubles and 222 zeros make the 256 bytes after which the first line
        // begins.
        bytes.U16(1).F64(5.0).F64(1.0).F64(0.0).F64(20.0).Zeros(222);
        Line(bytes, 0, 14.0, 2, 100, 200);
        Line(bytes, 1, 12.0, 4, 101, 200, true);
        Line(bytes, 1, 15.0, 3, 102, 200);
        Line(bytes, 1, 15.0005, 5, 103, 200);
        Line(bytes, 0, 20.0, 2, 104, 200);
        Line(bytes, 1, 11.0, 6, 105, 200);
        WriteBytes(folder_ / "job.C01", bytes.Bytes());
    }
    void Open(LineReading& reading)
    {
        ASSERT_EQ(contours_.OpenContourFile(1, reading.file, reading.position), 1);
    }
    std::string Trace() const
    {
        std::ifstream in(folder_ / "trace");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

TEST_F(ContourReadersTest, ReadContourLineAppendsEachLinesVerticesToFilledArrays)
{
    WriteLines();
    LineReading r;
    Open(r);
    EXPECT_EQ(r.position, 256);
    // One value put in beforehand shows that reading appends: after lines of 2 and 4 vertices the
    // arrays hold 1 + 2 + 4 = 7. The second line therefore starts at index 3, and index 6 is its
    // last vertex, at 200 + 3.
    r.eastings.Add(-1.0);
    r.northings.Add(-2.0);
    ASSERT_EQ(r.Next(), 1);
    EXPECT_EQ(r.level, 14.0);
    EXPECT_EQ(r.count, 2);
    ASSERT_EQ(r.Next(), 1);
    EXPECT_EQ(r.level, 12.0);
    EXPECT_EQ(r.count, 4);
    ASSERT_EQ(r.eastings.GetSize(), 7);
    EXPECT_EQ(r.eastings[0], -1.0);
    EXPECT_EQ(r.northings[0], -2.0);
    EXPECT_EQ(r.eastings[1], 100.0);
    EXPECT_EQ(r.northings[2], 201.0);
    EXPECT_EQ(r.eastings[3], 101.0);
    EXPECT_EQ(r.northings[6], 203.0);
    int lines = 2;
    while (r.Next() == 1)
        ++lines;
    EXPECT_EQ(lines, 6);
    // The call that finds no further line also closes the file.
    EXPECT_FALSE(r.file.IsOpen());
}

TEST_F(ContourReadersTest, VertexCountsAreReadUnsigned)
{
    FixtureBytes bytes;
    bytes.U16(1).F64(5.0).F64(1.0).F64(0.0).F64(20.0).Zeros(222);
    // 40000 is above 32767, the most a signed 16-bit number holds; read as signed it would turn
    // negative.
    Line(bytes, 0, 10.0, 40000, 100, 200);
    WriteBytes(folder_ / "job.C01", bytes.Bytes());
    LineReading r;
    Open(r);
    ASSERT_EQ(r.Next(), 1);
    EXPECT_EQ(r.count, 40000);
    EXPECT_EQ(r.northings[39999], 200.0 + 39999);
    EXPECT_EQ(r.Next(), 0);
}

TEST_F(ContourReadersTest, ALineCutShortEndsTheReading)
{
    WriteLines();
    auto bytes = FileBytes(folder_ / "job.C01");
    // Keeps the header, the 14 bytes of closed flag, level, major flag and label count, the 2 of
    // the vertex count, the first vertex and half of the second. The whole first vertex must not
    // reach the arrays either.
    bytes.resize(256 + 14 + 2 + 16 + 8);
    WriteBytes(folder_ / "job.C01", bytes);
    LineReading r;
    Open(r);
    EXPECT_EQ(r.Next(), 0);
    EXPECT_EQ(r.eastings.GetSize(), 0);
    EXPECT_FALSE(r.file.IsOpen());
}

TEST_F(ContourReadersTest, TheClosedLineQueries)
{
    WriteLines();
    double level = 0.0;
    // The line at 11 is the sixth in the file. HighestClosedContour below counts from 0 instead:
    // its 2 means the third line.
    EXPECT_EQ(contours_.LowestClosedLevel(level), 6);
    EXPECT_EQ(level, 11.0);
    EXPECT_EQ(Trace(), "");

    // 15.0005 is not higher than 15 by more than 0.001: the first stays. Open lines count in the
    // position.
    int count = 0;
    EXPECT_EQ(contours_.HighestClosedContour(count, level), 2);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(level, 15.0);

    double low = 0.0, high = 0.0;
    // The range applies no tolerance, so 15.0005 is the top here although the query above stays
    // with 15. The open line at 20 is left out.
    contours_.ClosedLevelRange(low, high);
    EXPECT_EQ(low, 11.0);
    EXPECT_EQ(high, 15.0005);

    std::vector<double> eastings, northings;
    // Line numbers start at 0 here too, so 1 is the closed line at level 12 with its four
    // vertices.
    contours_.ReadLineVertices(1, eastings, northings);
    EXPECT_THAT(eastings, ElementsAre(101, 101, 101, 101));
    EXPECT_THAT(northings, ElementsAre(200, 201, 202, 203));
    EXPECT_THAT(ui_.Messages(), IsEmpty());
}

TEST_F(ContourReadersTest, TheTraceListingGoesIntoTheJobFolder)
{
    FixtureBytes bytes;
    bytes.U16(1).F64(5.0).F64(1.0).F64(0.0).F64(20.0).Zeros(222);
    Line(bytes, 1, 12.0, 2, 101, 200, true);
    WriteBytes(folder_ / "job.C01", bytes.Bytes());
    int count = 0;
    double level = 0.0;
    contours_.HighestClosedContour(count, level);
    // The label's position is listed, but not the 1e15 stored after it.
    EXPECT_EQ(Trace(), "****************************************\n"
                       "Closed   1\n"
                       "Height   12.000\n"
                       "Text Pos    2.500\n"
                       "  2\n"
                       "   101.000 ,    200.000\n"
                       "   101.000 ,    201.000\n");
}

TEST_F(ContourReadersTest, WithoutAContourFile)
{
    double level = 0.0;
    EXPECT_EQ(contours_.LowestClosedLevel(level), 0);
    EXPECT_EQ(level, 1e15);
    int count = 5;
    // 0 would be a valid line number, so the failure is -1. The count is reset as well, and the
    // level is left at an extreme that no real height reaches.
    EXPECT_EQ(contours_.HighestClosedContour(count, level), -1);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(level, -1e15);
    double low = 0.0, high = 0.0;
    contours_.ClosedLevelRange(low, high);
    EXPECT_EQ(low, 1e15);
    EXPECT_EQ(high, 1e15);
    std::vector<double> eastings{7.0}, northings;
    contours_.ReadLineVertices(0, eastings, northings);
    // The arrays passed in keep what they held when there is nothing to read.
    EXPECT_THAT(eastings, ElementsAre(7.0));
    EXPECT_THAT(ui_.Messages(), ElementsAre("Form contours (under windows) before running this option",
                                            "Form contours (under windows) before running this option",
                                            "Form contours (under windows) before running this option"));
    ContourFileReader file;
    long position = 0;
    EXPECT_EQ(contours_.OpenContourFile(1, file, position), 0);
    // A file that exists but is empty is refused just like a missing one.
    WriteBytes(folder_ / "job.C01", {});
    EXPECT_EQ(contours_.OpenContourFile(1, file, position), 0);
}

}  // namespace
}  // namespace qm::test
