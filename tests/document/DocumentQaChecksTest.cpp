/*
 * Tests two checks of the document. The duplicate filter deletes one point of a pair that lies too
 * close together and hands its string vertices to the other; the string check looks for vertices
 * whose point is missing from the job and can remove and report them. Scripted prompts supply the
 * dialog answers, so they must be set before the document method is called. Results are read from
 * the strings, the report and the point store, where a deleted record keeps its place with a
 * negative number. Seeded jobs compare the filter with a plain scan of pairs.
 */
#include "OpenTestJob.h"
#include "document/JobView.h"
#include "testing/RecordingShellOpen.h"
#include "testing/ScriptedDocumentPrompts.h"
#include "testing/ScriptedUiServices.h"
#include "testing/UnrtfText.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

namespace qm::test {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Vertices = std::vector<std::pair<int, int>>;

// --- Filter Duplicate Coordinates -----------------------------------------------------------------

// Records 0 to 3: points 20 at (50, 50) on layer CHECKED, 7 at (50.0005, 50.0005), 30 at (80, 80)
// and 31 at (80.002, 80), which is no duplicate of 30 at the tolerance 0.001. The string lots/s0
// runs 20 - 30.
class FilterDuplicatesTest : public ::testing::Test {
protected:
    // The order of the Add calls fixes the record indices, which decide what Random deletes and
    // which point the pair dialog calls A.
    void SetUp() override
    {
        PointValues checked;
        checked.layer = "CHECKED";
        job_.Add(20, 50.0, 50.0, checked);
        job_.Add(7, 50.0005, 50.0005);
        job_.Add(30, 80.0, 80.0);
        job_.Add(31, 80.002, 80.0);
        lots_ = job_.AddFolder("lots", {{20, 30}});
    }

    // Returns the numbers in record order, not sorted. GetCount includes deleted records, which
    // are recognised by a number that is not positive.
    std::vector<int> LiveNumbers()
    {
        std::vector<int> numbers;
        for (int record = 0; record < job_.Store().GetCount(); ++record)
            if (job_.Store().GetNumber(record) > 0)
                numbers.push_back(job_.Store().GetNumber(record));
        return numbers;
    }

    ScriptedUiServices ui_;
    OpenTestJob job_;
    CStringFolder* lots_ = nullptr;
    ScriptedQaDuplicatesPrompt settings_;
    ScriptedQaDuplicatePairPrompt pair_;
};

TEST_F(FilterDuplicatesTest, TheMethodsAndTheStringPointsDecideWhichPointGoes)
{
    // live lists the remaining numbers in record order, and string the vertices of lots/s0
    // afterwards. Points 20 (record 0) and 7 (record 1) are the one duplicate pair. When 20 goes,
    // its vertex becomes 7; when 7 goes, the string does not change.
    const struct {
        const char* name;
        DuplicateMethod method;
        bool keepStringPoints;
        std::optional<DuplicatePairChoice> asked;  // the answer when the pair is asked about
        bool locked;
        std::vector<int> live;
        Vertices string;
    } cases[] = {
        {"Random deletes the earlier record",
         DuplicateMethod::Random,
         false,
         {},
         false,
         {7, 30, 31},
         {{7, 0}, {30, 0}}},
        {"Delete higher numbered one",
         DuplicateMethod::DeleteHigher,
         false,
         {},
         false,
         {7, 30, 31},
         {{7, 0}, {30, 0}}},
        {"Delete lower numbered one",
         DuplicateMethod::DeleteLower,
         false,
         {},
         false,
         {20, 30, 31},
         {{20, 0}, {30, 0}}},
        {"User Selection, Point B",
         DuplicateMethod::UserSelection,
         false,
         DuplicatePairChoice::PointB,
         false,
         {20, 30, 31},
         {{20, 0}, {30, 0}}},
        {"User Selection, Point A",
         DuplicateMethod::UserSelection,
         false,
         DuplicatePairChoice::PointA,
         false,
         {7, 30, 31},
         {{7, 0}, {30, 0}}},
        {"User Selection, Neither",
         DuplicateMethod::UserSelection,
         false,
         DuplicatePairChoice::Neither,
         false,
         {20, 7, 30, 31},
         {{20, 0}, {30, 0}}},
        {"the string point stays whatever the method",
         DuplicateMethod::DeleteHigher,
         true,
         {},
         false,
         {20, 30, 31},
         {{20, 0}, {30, 0}}},
        {"Random with the string point kept",
         DuplicateMethod::Random,
         true,
         {},
         false,
         {20, 30, 31},
         {{20, 0}, {30, 0}}},
        // A locked layer refuses the delete: the string keeps its point.
        {"Delete higher numbered one on a locked layer",
         DuplicateMethod::DeleteHigher,
         false,
         {},
         true,
         {20, 7, 30, 31},
         {{20, 0}, {30, 0}}},
        {"Random on a locked layer",
         DuplicateMethod::Random,
         false,
         {},
         true,
         {20, 7, 30, 31},
         {{20, 0}, {30, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The filter changes the job, so each case builds a new one instead of using job_.
        OpenTestJob job;
        PointValues checked;
        checked.layer = "CHECKED";
        job.Add(20, 50.0, 50.0, checked);
        job.Add(7, 50.0005, 50.0005);
        job.Add(30, 80.0, 80.0);
        job.Add(31, 80.002, 80.0);
        CStringFolder* lots = job.AddFolder("lots", {{20, 30}});
        // Only point 20 is on this layer. Both locked cases choose it for deletion, so the refusal
        // must leave both points and the vertex on 20.
        if (c.locked)
            job.Store().LockLayer(job.Store().FindOrAddLayer("CHECKED"));
        DuplicateFilterSettings settings;
        settings.method = c.method;
        settings.keepStringPoints = c.keepStringPoints;
        settings_.settings = settings;
        ScriptedQaDuplicatePairPrompt pair;
        if (c.asked)
            pair.choices.push_back(*c.asked);

        job.Doc().FilterDuplicateCoordinates();

        std::vector<int> live;
        for (int record = 0; record < job.Store().GetCount(); ++record)
            if (job.Store().GetNumber(record) > 0)
                live.push_back(job.Store().GetNumber(record));
        EXPECT_EQ(live, c.live);
        EXPECT_EQ(OpenTestJob::Vertices(*lots, 0), c.string);
        EXPECT_EQ(pair.asked.size(), c.asked ? 1u : 0u);
        if (c.asked) {
            // The prompt gets record indices, not point numbers: 0 is point 20 and 1 is point 7.
            EXPECT_EQ(pair.asked.front(), std::pair(0, 1));
        }
        EXPECT_EQ(ui_.WaitCursorDepth(), 0);
    }
}

TEST_F(FilterDuplicatesTest, OnlyTheLaterPointInAStringDeletesTheEarlierAndLeavesTheStrings)
{
    OpenTestJob job;
    job.Add(1, 10.0, 10.0);
    job.Add(2, 10.0005, 10.0);
    CStringFolder* kerbs = job.AddFolder("kerbs", {{2, 3}});
    // keepStringPoints stays at its default, and the result depends on that being on. Point 3 is
    // never added to the job; the string only needs its number.
    DuplicateFilterSettings settings;
    settings.method = DuplicateMethod::DeleteHigher;  // which would take 2 but for its string
    settings_.settings = settings;
    job.Doc().FilterDuplicateCoordinates();
    EXPECT_FALSE(job.IsLive(1));
    EXPECT_TRUE(job.IsLive(2));
    EXPECT_EQ(OpenTestJob::Vertices(*kerbs, 0), (Vertices{{2, 0}, {3, 0}}));
    EXPECT_TRUE(pair_.asked.empty());
}

TEST_F(FilterDuplicatesTest, BothPointsInStringsAreAskedAboutWithTheWarning)
{
    // AppendVertex adds to the string made last, so s1 becomes 7 - 31 while s0 is 20 - 30. Now
    // both points of the pair 20 and 7 are in strings, and the method DeleteLower no longer
    // decides. The answer PointA deletes record 0, point 20, and its vertex in s0 becomes 7.
    lots_->AddString("s1", 1, 1);
    lots_->AppendVertex(7, 0);
    lots_->AppendVertex(31, 0);
    DuplicateFilterSettings settings;
    settings.method = DuplicateMethod::DeleteLower;
    settings_.settings = settings;
    pair_.choices.push_back(DuplicatePairChoice::PointA);
    job_.Doc().FilterDuplicateCoordinates();
    EXPECT_EQ(pair_.asked, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(pair_.bothFlags, std::vector<bool>{true});
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{7, 30, 31}));
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 0), (Vertices{{7, 0}, {30, 0}}));
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 1), (Vertices{{7, 0}, {31, 0}}));
}

TEST_F(FilterDuplicatesTest, CancelInThePairDialogStopsTheFilter)
{
    job_.Add(8, 80.0005, 80.0);  // a duplicate of 30
    DuplicateFilterSettings settings;
    settings.method = DuplicateMethod::UserSelection;
    settings.keepStringPoints = false;
    settings_.settings = settings;
    // No answer is scripted, which the prompt returns as Cancel. The filter must stop there: the
    // second pair, 30 and 8, is not asked about and nothing is deleted.
    job_.Doc().FilterDuplicateCoordinates();
    EXPECT_EQ(pair_.asked.size(), 1u);
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{20, 7, 30, 31, 8}));

    settings_.settings.reset();
    job_.Doc().FilterDuplicateCoordinates();
    EXPECT_EQ(pair_.asked.size(), 1u) << "Cancel in the settings does nothing";
}

TEST_F(FilterDuplicatesTest, TheToleranceAndTheConsiderationsDefineDuplicates)
{
    DuplicateFilterSettings settings;
    settings.method = DuplicateMethod::DeleteLower;
    settings.keepStringPoints = false;
    // With 0.003 the points 30 and 31 count as a pair too, and DeleteLower takes 30 as well as 7.
    settings.coordinateTolerance = 0.003;
    settings_.settings = settings;
    job_.Doc().FilterDuplicateCoordinates();
    EXPECT_EQ(LiveNumbers(), (std::vector<int>{20, 31})) << "31 and 30 are 0.002 apart";

    OpenTestJob job;
    PointValues coded;
    coded.code = "Kerb";
    coded.height = 10.0;
    job.Add(1, 0.0, 0.0, coded);
    // Points 1 and 2 differ by 0.0005 in height and still match; point 3 has the height of 2 but
    // another code, so it stays. The method is still DeleteLower, which takes 1.
    coded.code = "KERB";
    coded.height = 10.0005;
    job.Add(2, 0.0, 0.0, coded);
    coded.code = "fence";
    job.Add(3, 0.0, 0.0, coded);
    settings.considerCodes = true;
    settings.considerHeights = true;
    settings_.settings = settings;
    job.Doc().FilterDuplicateCoordinates();
    EXPECT_FALSE(job.IsLive(1)) << "the codes are equal without regard to case";
    EXPECT_TRUE(job.IsLive(2));
    EXPECT_TRUE(job.IsLive(3));
}

// The filter as it is defined, scanning every live record against every later one: the string
// points collected first, the choice by the strings and the method, the pair asked about through
// answer, and the vertices of a deleted point given to the kept one once the store deleted it.
// Returns the pairs asked about.
std::vector<std::pair<int, int>> AllPairsFilter(OpenTestJob& job, const DuplicateFilterSettings& settings,
                                                const std::function<DuplicatePairChoice(int, int)>& answer)
{
    // considerCodes is not evaluated here, so this reference fits only jobs and settings where the
    // codes make no difference.
    CPointStore& store = job.Store();
    // Collected once before the scan and not updated when vertices move to a kept point, since the
    // choice goes by the strings as they were at the start.
    std::unordered_set<int> stringPoints;
    if (settings.keepStringPoints)
        for (const auto& item : job.Doc().GetStringFolders()) {
            const CStringStore& strings = item->GetFolder()->GetStore();
            for (int s = 0; s < strings.GetStringCount(); ++s)
                for (int i = 0; i < strings.GetVertexCount(s); ++i)
                    stringPoints.insert(strings.GetVertexPoint(s, i));
        }
    std::vector<std::pair<int, int>> asked;
    // Deleting keeps the record in place, so the count and the indices hold during the scan.
    const int count = store.GetCount();
    for (int i = 0; i < count; ++i) {
        for (int j = i + 1; j < count; ++j) {
            // Tested inside the inner loop because record i may be deleted while its own partners
            // are being scanned; then the scan goes on with the next i.
            if (store.GetNumber(i) < 0)
                break;
            if (store.GetNumber(j) < 0)
                continue;
            // The axes are tested one by one, so the range is a square around the point, not a
            // circle. A difference equal to the tolerance is no duplicate here, whereas the height
            // test below accepts equality.
            if (!(std::abs(store.GetEasting(i) - store.GetEasting(j)) < settings.coordinateTolerance &&
                  std::abs(store.GetNorthing(i) - store.GetNorthing(j)) < settings.coordinateTolerance))
                continue;
            if (settings.considerHeights &&
                !(std::abs(store.GetHeight(i) - store.GetHeight(j)) <= settings.heightTolerance))
                continue;
            const int numberI = store.GetNumber(i);
            const int numberJ = store.GetNumber(j);
            const bool inI = stringPoints.contains(numberI);
            const bool inJ = stringPoints.contains(numberJ);
            int doomed = 0;  // 1: i goes, 2: j goes, 3: ask
            // With one point in a string, the other one goes whatever the method. With both in
            // strings only the user can decide.
            if (settings.keepStringPoints && inI != inJ)
                doomed = inI ? 2 : 1;
            else if (settings.keepStringPoints && inI)
                doomed = 3;
            else
                switch (settings.method) {
                case DuplicateMethod::Random: doomed = 1; break;
                case DuplicateMethod::UserSelection: doomed = 3; break;
                case DuplicateMethod::DeleteHigher: doomed = numberI > numberJ ? 1 : 2; break;
                case DuplicateMethod::DeleteLower: doomed = numberI < numberJ ? 1 : 2; break;
                }
            if (doomed == 3) {
                asked.emplace_back(i, j);
                const DuplicatePairChoice choice = answer(i, j);
                // Neither gives 0, which becomes the index -1 below and leaves both points.
                doomed = choice == DuplicatePairChoice::PointA   ? 1
                         : choice == DuplicatePairChoice::PointB ? 2
                                                                 : 0;
            }
            const int gone = doomed == 1 ? i : doomed == 2 ? j : -1;
            // The index has to be checked first, as -1 must not reach the store. A refused delete,
            // such as on a locked layer, ends here, so the strings keep the number of the point
            // that is still there.
            if (gone < 0 || store.DeleteRecord(gone) != 0 || store.GetNumber(gone) > 0)
                continue;
            job.Doc().ReplacePointNumberInStrings(doomed == 1 ? numberI : numberJ,
                                                  doomed == 1 ? numberJ : numberI);
        }
    }
    return asked;
}

// Answers the pair dialog by a rule of the two records, so the filter and the reference meet the
// same answers.
class RuledPairPrompt final : public QaDuplicatePairPrompt {
public:
    // Records the pair and answers it without regard to the flag for points in strings. It never
    // returns an empty answer, so it cannot cancel the filter.
    std::optional<DuplicatePairChoice> Ask(CQm1Doc&, int recordA, int recordB, bool) override
    {
        asked.emplace_back(recordA, recordB);
        return Answer(recordA, recordB);
    }
    // Static so that the reference scan can call it without a dialog. The remainder is cast
    // straight to the enum, which relies on the three choices having the values 0 to 2: records 0
    // and 1 give (0 * 5 + 1) % 3 = 1.
    static DuplicatePairChoice Answer(int recordA, int recordB)
    {
        return static_cast<DuplicatePairChoice>((recordA * 5 + recordB) % 3);
    }
    std::vector<std::pair<int, int>> asked;

private:
    // Declared last, so it is destroyed before asked, the list that Ask writes to.
    ScopedInstall<QaDuplicatePairPrompt> install_{*this};
};

// A seeded job whose points crowd onto a few places, some of them on a locked layer, with strings
// through some of them.
void FillClusteredJob(OpenTestJob& job, unsigned seed)
{
    // The same seed must give the same job twice within a run, since the reference and the filter
    // each work on their own copy.
    std::mt19937 random(seed);
    // Thirteen places 0.0004 apart cover 0.0048 on each axis. At the tolerance 0.001, places two
    // steps apart (0.0008) are duplicates and three steps apart (0.0012) are not. Being a
    // duplicate is therefore not passed on from pair to pair, and the result depends on the order
    // of the scan.
    std::uniform_int_distribution<int> place(0, 12);
    std::uniform_int_distribution<int> pick(0, 9);
    PointValues locked;
    locked.layer = "LOCKED";
    std::vector<int> numbers;
    for (int number = 1; number <= 600; ++number) {
        PointValues values = pick(random) == 0 ? locked : PointValues();
        values.height = 10.0 + 0.001 * pick(random);
        // The numbers fall from 999 to 400 as the records rise, so the higher number of a pair is
        // in the earlier record. They stay positive, which the sign test for deleted records
        // needs.
        job.Add(1000 - number, 300000.0 + place(random) * 0.0004, 7000000.0 + place(random) * 0.0004, values);
        numbers.push_back(1000 - number);
    }
    job.Store().LockLayer(job.Store().FindOrAddLayer("LOCKED"));
    // A point may be picked more than once, in one string or in several, so a deletion can change
    // several vertices.
    std::vector<std::vector<int>> strings(40);
    for (auto& string : strings)
        for (int k = 0; k < 4; ++k)
            string.push_back(
                numbers[static_cast<std::size_t>(std::uniform_int_distribution<int>(0, 599)(random))]);
    job.AddFolder("lots", strings);
    job.AddFolder("kerbs", {{numbers[3], numbers[10]}, {numbers[3]}});
}

std::vector<std::vector<std::pair<int, int>>> AllVertices(OpenTestJob& job)
{
    std::vector<std::vector<std::pair<int, int>>> vertices;
    for (const auto& item : job.Doc().GetStringFolders())
        for (int s = 0; s < item->GetFolder()->GetStore().GetStringCount(); ++s)
            vertices.push_back(OpenTestJob::Vertices(*item->GetFolder(), s));
    return vertices;
}

TEST_F(FilterDuplicatesTest, SeededJobsGiveTheDeletionsAndStringsOfThePlainScan)
{
    for (const unsigned seed : {11u, 12u}) {
        for (const DuplicateMethod method : {DuplicateMethod::Random, DuplicateMethod::UserSelection,
                                             DuplicateMethod::DeleteHigher, DuplicateMethod::DeleteLower}) {
            for (const bool keep : {false, true}) {
                SCOPED_TRACE(testing::Message() << "seed " << seed << " method " << static_cast<int>(method)
                                                << " keep " << keep);
                DuplicateFilterSettings settings;
                settings.method = method;
                settings.keepStringPoints = keep;
                // Seed 12 also runs with heights: they lie between 10.000 and 10.009, so a
                // tolerance of 0.004 separates part of the pairs.
                settings.considerHeights = seed == 12;
                settings.heightTolerance = 0.004;
                OpenTestJob reference;
                FillClusteredJob(reference, seed);
                const std::vector<std::pair<int, int>> asked =
                    AllPairsFilter(reference, settings, RuledPairPrompt::Answer);

                OpenTestJob job;
                FillClusteredJob(job, seed);
                settings_.settings = settings;
                // Installed after the reference run, which calls Answer itself. Equal lists of
                // asked pairs show that both scans met these pairs in the same order.
                RuledPairPrompt pair;
                job.Doc().FilterDuplicateCoordinates();

                EXPECT_EQ(pair.asked, asked);
                std::vector<int> live;
                std::vector<int> referenceLive;
                // Deleted records are kept in the lists with their negative numbers, so the
                // comparison also covers which records were deleted.
                for (int record = 0; record < job.Store().GetCount(); ++record) {
                    live.push_back(job.Store().GetNumber(record));
                    referenceLive.push_back(reference.Store().GetNumber(record));
                }
                EXPECT_EQ(live, referenceLive);
                EXPECT_EQ(AllVertices(job), AllVertices(reference));
                EXPECT_GT(std::count_if(live.begin(), live.end(), [](int number) { return number < 0; }), 50)
                    << "the filter deleted many points";
            }
        }
    }
}

// --- Check String Points --------------------------------------------------------------------------

class CheckStringPointsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        job_.Add(1, 0.0, 0.0);
        job_.Add(2, 10.0, 0.0);
        // The strings are named s0, s1 and s2 in this order. Points 97, 98 and 99 are never added,
        // so s0 has two missing points and s1 nothing else.
        lots_ = job_.AddFolder("lots", {{1, 99, 2, 98}, {97}, {1, 2}});
    }

    ScriptedUiServices ui_;
    RecordingShellOpen shell_;
    OpenTestJob job_;
    CStringFolder* lots_ = nullptr;
    ScriptedQaStringPointsPrompt check_;
};

TEST_F(CheckStringPointsTest, RemovesTheMissingPointsAndReportsThemInTheJobFolder)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    // The three flags are, in order, remove the missing points, write a report and list the
    // strings of a single point.
    check_.check = StringPointsCheck{true, true, true};
    const fs::path before = fs::current_path();

    job_.Doc().CheckStringPoints();

    ASSERT_EQ(lots_->GetStore().GetStringCount(), 2) << "the string of only a missing point went";
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 0), (Vertices{{1, 0}, {2, 0}}));
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 1), (Vertices{{1, 0}, {2, 0}}));
    const fs::path report = job_.Folder().Path() / "LOTCHECK.rtf";
    EXPECT_THAT(shell_.OpenedPaths(), ElementsAre(report.string()));
    EXPECT_FALSE(fs::exists(before / "LOTCHECK.rtf"));
    const std::string text = UnrtfText(report);
    for (const std::string& line : {
             std::string("These are the results from running the quality assurance program"),
             "on job " + job_.Folder().Folder() + "job that tests whether",
             std::string(
                 "NB: all points not found in the database have been removed from the string folders."),
             std::string("Checking for deleted points:-"),
             std::string("Folder lots String s0 Point 99 not in database - removed from string"),
             std::string("Folder lots String s0 Point 98 not in database - removed from string"),
             std::string("Folder lots String s1 Point 97 not in database - removed from string"),
             std::string("Checking for single point strings:-"),
         })
        EXPECT_THAT(text, HasSubstr(line));
    EXPECT_THAT(text, HasSubstr("Date: "));
    // The views are told once, although three points were removed.
    EXPECT_THAT(job_.view_.hints, ElementsAre(kHintJobData));
}

TEST_F(CheckStringPointsTest, AReportWithoutRemovingListsTheSinglePointStrings)
{
    if (!fs::exists("/usr/bin/unrtf"))
        GTEST_SKIP() << "unrtf is not installed (scripts/install-deps installs it)";
    check_.check = StringPointsCheck{false, true, true};
    job_.Doc().CheckStringPoints();
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 0), (Vertices{{1, 0}, {99, 0}, {2, 0}, {98, 0}}));
    const fs::path report = job_.Folder().Path() / "LOTCHECK.rtf";
    const std::string text = UnrtfText(report);
    // The line break right after database shows that the line has no note about removal.
    EXPECT_THAT(text, HasSubstr("Folder lots String s0 Point 99 not in database\n"));
    EXPECT_THAT(text, HasSubstr("Folder lots String s1 Contains 1 point(s)"));
    // The names are padded to ten characters, which unrtf shows as one blank.
    const std::vector<std::uint8_t> bytes = FileBytes(report);
    EXPECT_THAT(std::string(bytes.begin(), bytes.end()),
                HasSubstr("Folder lots       String s1         Contains"));
    EXPECT_THAT(text, ::testing::Not(HasSubstr("removed")));
}

TEST_F(CheckStringPointsTest, OnlyListingSingleStringsOrCancelDoesNothing)
{
    // The second entry is empty, which stands for Cancel. Both can use one job because neither may
    // change it.
    for (const std::optional<StringPointsCheck>& check :
         {std::optional<StringPointsCheck>(StringPointsCheck{false, false, true}),
          std::optional<StringPointsCheck>()}) {
        check_.check = check;
        job_.Doc().CheckStringPoints();
        EXPECT_EQ(lots_->GetStore().GetStringCount(), 3);
        EXPECT_THAT(shell_.OpenedPaths(), IsEmpty());
        EXPECT_FALSE(fs::exists(job_.Folder().Path() / "LOTCHECK.rtf"));
    }
}

TEST_F(CheckStringPointsTest, RemovingWithoutAReportWritesNone)
{
    check_.check = StringPointsCheck{true, false, false};
    job_.Doc().CheckStringPoints();
    EXPECT_EQ(lots_->GetStore().GetStringCount(), 2);
    EXPECT_FALSE(fs::exists(job_.Folder().Path() / "LOTCHECK.rtf"));
}

TEST_F(CheckStringPointsTest, AcrossADroppedStringTheNextIsNamedAndTheSelectionKeptRight)
{
    check_.check = StringPointsCheck{true, true, false};
    // s0 = 1 99 2 98, s1 = 97, s2 = 1 2, then s3 = 96 and s4 = 95 1, which take the places of the
    // strings dropped before them.
    lots_->AddString("s3", 1, 1);
    lots_->AppendVertex(96, 0);
    lots_->AddString("s4", 1, 1);
    lots_->AppendVertex(95, 0);
    lots_->AppendVertex(1, 0);
    CStringFolder* kerbs = job_.AddFolder("kerbs", {{94}, {2}});
    CQm1Doc& doc = job_.Doc();
    // The selected strings are s2, s4 and s1 of lots and the second one of kerbs. The check drops
    // s1, s3 and the first kerbs string, so s2 moves to 1, s4 to 2 and the kerbs string to 0,
    // while s1 leaves the selection.
    doc.ToggleStringSelection(lots_, 2);
    doc.ToggleStringSelection(lots_, 4);
    doc.ToggleStringSelection(lots_, 1);
    doc.ToggleStringSelection(kerbs, 1);

    doc.CheckStringPoints();

    ASSERT_EQ(lots_->GetStore().GetStringCount(), 3);
    EXPECT_EQ(lots_->GetStringId(0), "s0");
    EXPECT_EQ(lots_->GetStringId(1), "s2");
    EXPECT_EQ(lots_->GetStringId(2), "s4");
    EXPECT_EQ(OpenTestJob::Vertices(*lots_, 2), (Vertices{{1, 0}}));
    ASSERT_EQ(kerbs->GetStore().GetStringCount(), 1);
    EXPECT_EQ(OpenTestJob::Vertices(*kerbs, 0), (Vertices{{2, 0}}));
    // The selection follows its strings to their new places and forgets those that went.
    EXPECT_THAT(doc.GetSelectedStrings(),
                ElementsAre(SelectedString{lots_, 1}, SelectedString{lots_, 2}, SelectedString{kerbs, 0}));
    // A plain return, not a skip: the checks above have already run and should count as passed.
    if (!fs::exists("/usr/bin/unrtf"))
        return;
    const std::string text = UnrtfText(job_.Folder().Path() / "LOTCHECK.rtf");
    for (const char* line : {"Folder lots String s1 Point 97 not in database - removed from string",
                             "Folder lots String s3 Point 96 not in database - removed from string",
                             "Folder lots String s4 Point 95 not in database - removed from string",
                             "Folder kerbs String s0 Point 94 not in database - removed from string"})
        EXPECT_THAT(text, HasSubstr(line));
}

}  // namespace
}  // namespace qm::test
