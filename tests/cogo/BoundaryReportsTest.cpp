/*
 * Runs the point list reader, the stake-out report and the monitoring report on a small store
 * filled by each fixture, and compares the resulting lines or point numbers. The helpers at the
 * top reduce a report to what a test is about: the plain texts, or the point numbers listed under
 * each set-up. Expected bearings and lengths go through FormatAngle and FormatDistance, so the
 * tests fix columns and values rather than number formatting. The last tests open a second job for
 * monitoring and check that its file stays untouched.
 */
#include "cogo/PointListText.h"
#include "cogo/PointMonitoring.h"
#include "cogo/StakeOutReport.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "testing/CaseName.h"
#include "testing/PointStoreTesting.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace qm::test {
namespace {

constexpr int kDegrees = 0;
constexpr int kMetres = 0;

// Turns record indexes into point numbers, so that expectations need not know where a point sits
// in the store.
std::vector<int> Numbers(CPointStore& store, const std::vector<std::uint16_t>& records)
{
    std::vector<int> numbers;
    for (const std::uint16_t record : records)
        numbers.push_back(store.GetNumber(record));
    return numbers;
}

std::vector<std::string> Texts(const CReportLines& lines)
{
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back(line.text);
    return texts;
}

// The numbers of the point lines under each "Setup Station" line, one list per set-up.
std::vector<std::vector<int>> ListedBySetup(const CReportLines& lines)
{
    // Lines before the first set-up are ignored. A point line starts with a space and has its
    // number in the first six characters, so blank lines and "Road Number" lines drop out. A
    // set-up without points still leaves an empty list.
    std::vector<std::vector<int>> listed;
    for (const ReportLine& line : lines) {
        if (line.text.starts_with("Setup Station"))
            listed.emplace_back();
        else if (!listed.empty() && line.text.size() > 6 && line.text[0] == ' ')
            listed.back().push_back(std::atoi(line.text.substr(0, 6).c_str()));
    }
    return listed;
}

std::string Bearing(double e1, double n1, double e2, double n2, int width)
{
    std::string text;
    FormatAngle(kDegrees, BearingBetween(e1, n1, e2, n2), text, width);
    return text;
}

// A bearing of -1 stands for none. The check on the words makes sure the expected text really says
// so, and is an EXPECT because ASSERT cannot be used in a function that returns a value.
std::string NoBearing(int width)
{
    std::string text;
    FormatAngle(kDegrees, -1.0, text, width);
    EXPECT_NE(text.find("NO BEARING."), std::string::npos);
    return text;
}

std::string Length(double metres, int width)
{
    std::string text;
    FormatDistance(kMetres, metres, text, width, 3);
    return text;
}

// --- Point lists ---------------------------------------------------------------------------------

class PointLists : public PointStoreTest {
protected:
    void SetUp() override
    {
        PointStoreTest::SetUp();
        for (const int number : {5, 10, 11, 12, 20})
            Append(number, number, 0);
    }
};

TEST_F(PointLists, WalkRangesInNumberOrderWhicheverWayTheyAreTyped)
{
    EXPECT_EQ(Numbers(store_, ReadPointList(store_, "5,10~12").records), (std::vector<int>{5, 10, 11, 12}));
    EXPECT_EQ(Numbers(store_, ReadPointList(store_, "12~10").records), (std::vector<int>{10, 11, 12}));
}

TEST_F(PointLists, NameTheMissingSingleNumbersButNotTheGapsOfARange)
{
    // 7 and 30 are asked for singly and reported; 6 to 9 are absent too, but lie inside a range.
    // The empty item between the two commas gives neither a point nor a missing number.
    const PointListReading reading = ReadPointList(store_, "7,5~12,30,,20");
    EXPECT_EQ(Numbers(store_, reading.records), (std::vector<int>{5, 10, 11, 12, 20}));
    EXPECT_EQ(reading.missingNumbers, (std::vector<long>{7, 30}));
}

TEST_F(PointLists, AHugeRangeCostsOnlyThePointsItHolds)
{
    // Trying two thousand million numbers one by one would not fit in the second allowed below, so
    // the walk has to go over the points held.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Numbers(store_, ReadPointList(store_, "1~2000000000").records),
              (std::vector<int>{5, 10, 11, 12, 20}));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    EXPECT_EQ(Numbers(store_, RecordsInNumberRange(store_, 11, 2000000000)), (std::vector<int>{11, 12, 20}));
}

TEST_F(PointLists, LeaveDeletedPointsOut)
{
    ASSERT_EQ(store_.DeletePoint(11, true), 0);
    // The same deleted point is asked for twice: the range passes over it silently, the single
    // number reports it as missing.
    const PointListReading reading = ReadPointList(store_, "10~12,11");
    EXPECT_EQ(Numbers(store_, reading.records), (std::vector<int>{10, 12}));
    EXPECT_EQ(reading.missingNumbers, (std::vector<long>{11}));
}

// --- Stake-out report ----------------------------------------------------------------------------

// A set-up at the origin and points around it, some on roads with chainages and offsets.
class StakeOut : public PointStoreTest {
protected:
    // Distances from point 1 are chosen around 50: point 2 at 50.0005, point 3 at 50.002, point 4
    // at exactly 50 (30, 40). Point 5 gets no road, chainage or offset, and point 6 is deleted
    // after it has been given all three.
    void SetUp() override
    {
        PointStoreTest::SetUp();
        Append(1, 0, 0);
        OnRoad(Append(2, 50.0005, 0), 2, 20.0, 1.5);
        OnRoad(Append(3, 0, 50.002), 1, 20.0005, -2.0);
        OnRoad(Append(4, 30, 40), 1, 10.0, 0.5);
        Append(5, -10, -10);
        OnRoad(Append(6, 10, 10), 2, 20.0, 3.0);
        ASSERT_EQ(store_.DeletePoint(6, true), 0);
        OnRoad(Append(7, 20, 0), 1, 30.0, 0.0);
    }

    void OnRoad(std::uint16_t record, int road, double chainage, double offset)
    {
        store_.SetRoadNumber(record, road);
        store_.SetChainage(record, chainage, true);
        store_.SetOffset(record, offset, true);
    }

    StakeOutLines Report(const StakeOutRequest& request)
    {
        return StakeOutReportLines(store_, request, job_, selection_);
    }

    StakeOutJob job_{"C:\\jobs\\job", "19/12/2026", kMetres, kDegrees, false};
    std::vector<std::int32_t> selection_;
};

TEST_F(StakeOut, RadialDistanceListsThePointsWithinTheRadiusAndItsTolerance)
{
    StakeOutRequest request;
    request.kind = StakeOutKind::RadialDistance;
    // Set-up 9 does not exist, which costs a message but not the report. Point 2 is half a
    // millimetre beyond the radius and still listed, point 3 is 2 mm beyond and left out. The
    // set-up point itself is not listed.
    request.setupPoints = "1,9";
    request.radialDistance = 50.0;
    const StakeOutLines report = Report(request);
    ASSERT_TRUE(report.written);
    EXPECT_EQ(ListedBySetup(report.lines), (std::vector<std::vector<int>>{{2, 4, 5, 7}}));
    EXPECT_EQ(report.messages, (std::vector<std::string>{"setup point 9 was not found in the database"}));

    // Chainages 10, 20 and 30 put 4, 2 and 7 in order although point 2 is on another road; point
    // 5, without a chainage, comes last.
    request.order = StakeOutOrder::Chainage;
    EXPECT_EQ(ListedBySetup(Report(request).lines), (std::vector<std::vector<int>>{{4, 2, 7, 5}}));
}

TEST_F(StakeOut, RadialDistanceWantsASetupPoint)
{
    StakeOutRequest request;
    request.kind = StakeOutKind::RadialDistance;
    request.radialDistance = 50.0;
    const StakeOutLines report = Report(request);
    EXPECT_FALSE(report.written);
    EXPECT_TRUE(report.lines.empty());
    EXPECT_EQ(report.messages, (std::vector<std::string>{"You must enter at least one Setup Point"}));
}

TEST_F(StakeOut, TheReportHeadsItsLinesWithTheJobAndTheCoordinateOrder)
{
    StakeOutRequest request;
    // A row pairs a set-up point with the list of points to stake out from it. The kind is left at
    // its default.
    request.rows = {{"1", "4"}};
    const std::vector<std::string> lines = Texts(Report(request).lines);
    const std::vector<std::string> expected{
        "JOB NAME: C:\\jobs\\job",
        "Date:  19/12/2026",
        "POINT       EASTING        NORTHING       BEARING           DISTANCE",
        std::string(73, '_'),
        "Setup Station 1 at         0.000         0.000",
        "     4       30.000       40.000" + Bearing(0, 0, 30, 40, 19) + Length(50.0, 15),
        "",
        ""};
    EXPECT_EQ(lines, expected);

    job_.northingFirst = true;
    const std::vector<std::string> northFirst = Texts(Report(request).lines);
    EXPECT_EQ(northFirst[2], "POINT       NORTHING       EASTING        BEARING           DISTANCE");
    EXPECT_EQ(northFirst[5],
              "     4       40.000       30.000" + Bearing(0, 0, 30, 40, 19) + Length(50.0, 15));
}

TEST_F(StakeOut, TheJobNameIsWrittenAsItIs)
{
    // The flag is read from the report line itself, because Texts would drop it.
    job_.name = "C:\\jobs\\$tab$job";
    StakeOutRequest request;
    const StakeOutLines report = Report(request);
    ASSERT_FALSE(report.lines.empty());
    EXPECT_TRUE(report.lines[0].isLiteral);
}

TEST_F(StakeOut, ChainageAndOffsetShowNullForAPointWithoutThem)
{
    StakeOutRequest request;
    request.format = StakeOutFormat::ChainageOffset;
    // Point 5 was never put on a road, so both of its columns read Null, while bearing and
    // distance still come from its coordinates.
    request.rows = {{"1", "4,5"}};
    const std::vector<std::string> lines = Texts(Report(request).lines);
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[2], "POINT       CHAINAGE       OFFSET         BEARING           DISTANCE");
    EXPECT_EQ(lines[5],
              "     4" + Length(10.0, 13) + Length(0.5, 13) + Bearing(0, 0, 30, 40, 19) + Length(50.0, 15));
    EXPECT_EQ(lines[6], "     5         Null         Null" + Bearing(0, 0, -10, -10, 19) +
                            Length(std::hypot(10.0, 10.0), 15));
}

TEST_F(StakeOut, PointRangesListTheirPointsInListOrderPerRow)
{
    StakeOutRequest request;
    // Rows two and three have a blank and an unknown set-up and leave no list behind, not even an
    // empty one. Deleted point 6 drops out of the first row.
    request.rows = {{"1", "7,2~4,6"}, {"", "2"}, {"9", "2"}, {"5", "1"}};
    EXPECT_EQ(ListedBySetup(Report(request).lines), (std::vector<std::vector<int>>{{7, 2, 3, 4}, {1}}));
}

TEST_F(StakeOut, AnEmptyGridGivesTheHeadingOnly)
{
    StakeOutRequest request;
    request.rows.resize(200);
    const StakeOutLines report = Report(request);
    EXPECT_TRUE(report.written);
    EXPECT_EQ(report.lines.size(), 4u);
}

TEST_F(StakeOut, ChainageRangesTakeThePointsBetweenTheirChainages)
{
    StakeOutRequest request;
    request.kind = StakeOutKind::ChainageRange;
    // A single chainage works as a narrow range: 20 also finds point 3 at 20.0005. Point 3 comes
    // before point 2 because its offset is -2.0 against 1.5. A range may be typed backwards,
    // 25~15, and its end counts, so 10 finds point 4. Set-up 5 is used in two rows and gets a list
    // for each.
    request.rows = {{"1", "20"}, {"5", "25~15,30"}, {"5", "9.9985~10"}};
    // In the chainage order, where chainages within half a millimetre run by offset; point 6 at
    // chainage 20 is deleted and never listed.
    EXPECT_EQ(ListedBySetup(Report(request).lines), (std::vector<std::vector<int>>{{3, 2}, {3, 2, 7}, {4}}));
}

TEST_F(StakeOut, SelectedPointsByChainageRunRoadByRoad)
{
    selection_ = {2, 5, 3, 4, 6};
    StakeOutRequest request;
    request.kind = StakeOutKind::SelectedPoints;
    request.order = StakeOutOrder::Chainage;
    request.setupPoints = "1";
    std::vector<std::string> listed;
    // Keeps the road headings and the start of each point line. Thirteen characters hold the
    // number and the beginning of the easting, so point 5 shows the minus sign of -10.000.
    for (const std::string& line : Texts(Report(request).lines))
        if (line.starts_with("Road") || line.starts_with("  "))
            listed.push_back(line.substr(0, std::min<std::size_t>(line.size(), 13)));
    // Point 5 has no road (0) and no chainage; the deleted point 6 is left out.
    EXPECT_EQ(listed,
              (std::vector<std::string>{"Road Number 0", "     5      -", "Road Number 1", "     4       ",
                                        "     3       ", "Road Number 2", "     2       "}));
}

TEST_F(StakeOut, SelectedPointsInNumberOrAsSelectedOrder)
{
    selection_ = {7, 5, 2, 6};
    StakeOutRequest request;
    request.kind = StakeOutKind::SelectedPoints;
    request.order = StakeOutOrder::Selected;
    request.setupPoints = "1";
    EXPECT_EQ(ListedBySetup(Report(request).lines), (std::vector<std::vector<int>>{{7, 5, 2}}));
    // Ordering by number rearranges selection_ itself, whose front goes from 7 to 2, so the report
    // in selected order has to be made first.
    request.order = StakeOutOrder::PointNumber;
    EXPECT_EQ(ListedBySetup(Report(request).lines), (std::vector<std::vector<int>>{{2, 5, 7}}));
    EXPECT_EQ(selection_.front(), 2);
}

// --- Point monitoring ----------------------------------------------------------------------------

class PointMonitoring : public PointStoreTest {
protected:
    MonitorJob job_{"19/12/2026", kMetres, kDegrees};
};

TEST_F(PointMonitoring, ComparesOffsetRangesWithinTheJob)
{
    // Each new point is moved by 0.6 east, 0.8 north and 0.5 up, a distance of 1.0, so one shift
    // text serves all pairs. A row gives the first old number, the first new number and how many
    // pairs to run: 4, 104, 2 covers 4 with 104 and 5 with 105, and the first of these gets no
    // line.
    for (int k = 1; k <= 10; ++k) {
        Append(k, 100.0 + k, 200.0, 10.0);
        if (k != 4)
            Append(100 + k, 100.0 + k + 0.6, 200.8, 10.5);
    }
    // The empty row is passed over and the row after it still read; 104 is missing.
    const std::vector<MonitorRow> rows{{"1", "101", "3"}, {"", "1", "1"}, {"4", "104", "2"}};
    const std::string shift =
        Bearing(0, 0, 0.6, 0.8, 14) + Length(1.0, 13) + Length(0.5, 13) + Length(0.6, 13) + Length(0.8, 13);
    EXPECT_EQ(Texts(MonitoringLines(store_, store_, rows, job_)),
              (std::vector<std::string>{
                  "Date:  19/12/2026",
                  "Orig Pt  New Pt   Bearing    Distance     Height Diff     Delta E   Delta N",
                  "      1    101" + shift, "      2    102" + shift, "      3    103" + shift,
                  "      5    105" + shift}));
}

TEST_F(PointMonitoring, TellsNoDifferenceAndAShiftInHeightOnly)
{
    Append(1, 100.0, 200.0, 10.0);
    Append(2, 100.0000005, 200.0, 10.0);
    Append(3, 100.0, 200.0, 10.002);
    Append(4, 100.0, 200.0);
    // Point 2 is off by half a micrometre, which counts as no difference. Point 3 moved 2 mm in
    // height alone, so it has no bearing but is still reported. Point 4 has no height, so the
    // height column shows question marks instead of a number.
    const std::vector<MonitorRow> rows{{"1", "2", "1"}, {"1", "3", "1"}, {"1", "4", "1"}};
    const std::vector<std::string> lines = Texts(MonitoringLines(store_, store_, rows, job_));
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[2], "      1      2     No difference");
    EXPECT_EQ(lines[3], "      1      3" + NoBearing(14) + Length(0.0, 13) + Length(0.002, 13) +
                            Length(0.0, 13) + Length(0.0, 13));
    EXPECT_EQ(lines[4], "      1      4" + NoBearing(14) + Length(0.0, 13) + "      ???????" +
                            Length(0.0, 13) + Length(0.0, 13));
}

TEST_F(PointMonitoring, ReadsEveryRowOfTheGrid)
{
    Append(1, 0, 0);
    Append(2, 1, 0);
    std::vector<MonitorRow> rows(1000);
    // Only the last of the thousand rows is filled; two heading lines and its pair make three.
    rows[999] = {"1", "2", "1"};
    EXPECT_EQ(MonitoringLines(store_, store_, rows, job_).size(), 3u);
}

std::vector<char> FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line end translation from hiding a changed byte. A file that cannot be
    // opened reads as empty.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(PointMonitoring, TheJobByAnotherSpellingIsTheJobsOwnStore)
{
    Append(1, 0, 0);
    ASSERT_EQ(store_.Save(), -1);
    MonitoredStore monitored;
    // The added "./" makes the path differ as text while naming the same file, so comparing
    // strings would open a second store on the job.
    ASSERT_TRUE(monitored.Open(folder_.Folder() + "./db.job", store_));
    EXPECT_TRUE(monitored.IsJobStore());
    EXPECT_EQ(&monitored.Store(), &store_);
}

TEST_F(PointMonitoring, AnotherJobIsOpenedReadOnlyAndNeverWritten)
{
    const std::string other = WriteJob(folder_.Folder(), "old", {MakeRecord(1, 5.0, 6.0, 7.0f)});
    // Taken before the job is opened. The inner block then closes the store before the second
    // reading, so that a write on closing would show as well. The edit in between gives Save
    // something to write, and it must return 0.
    const std::vector<char> before = FileBytes(other);
    {
        MonitoredStore monitored;
        ASSERT_TRUE(monitored.Open(other, store_));
        EXPECT_FALSE(monitored.IsJobStore());
        EXPECT_TRUE(monitored.Store().IsReadOnly());
        const std::uint16_t record = monitored.Store().FindByNumber(1);
        ASSERT_NE(record, 0xFFFF);
        monitored.Store().SetEasting(record, 50.0, true);
        EXPECT_EQ(monitored.Store().Save(), 0);
    }
    EXPECT_EQ(FileBytes(other), before);
}

TEST_F(PointMonitoring, ADatabaseThatCannotBeOpenedIsNamed)
{
    const std::string missing = folder_.Folder() + "db.absent";
    MonitoredStore monitored;
    // A failed open must leave exactly one message and must not create the file it looked for.
    EXPECT_FALSE(monitored.Open(missing, store_));
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{MonitoredStoreUnopened(missing)}));
    EXPECT_FALSE(std::filesystem::exists(missing));
}

}  // namespace
}  // namespace qm::test
