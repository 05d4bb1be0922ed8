/*
 * Checks adding, replacing, deleting and restoring points in a store backed by a job file. An add
 * whose number is taken goes to an installed prompt, and the answer decides whether the point gets
 * another number, replaces the old point or is dropped. Scripted prompts stand in for the user,
 * and the tests compare the points, the number used, the prompts asked, the messages and often the
 * bytes in the file. Deleting negates a point's number and keeps the record, and the restoring
 * tests build on that.
 */
#include "testing/PointStoreTesting.h"

#include "jobdb/DeletedPointList.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointStoreMessages.h"
#include "testing/ScriptedDuplicateNumberPrompt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <deque>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

namespace qm::test {

namespace {

// Sets just the coordinates. The other fields keep their defaults, which matters where blanks are
// filled from an existing point or an empty layer name means layer 0.
PointValues At(double easting, double northing)
{
    PointValues values;
    values.easting = easting;
    values.northing = northing;
    return values;
}

// A prompt that hands AddPoint its answers unchecked, as a faulty or hurried dialog might.
class RawPrompt final : public DuplicateNumberPrompt {
public:
    // Takes the place of the fixture's prompt_. The destructor installs none and does not put the
    // earlier one back, so a test should raise no duplicates after this object is gone.
    RawPrompt() { Install(this); }
    ~RawPrompt() override { Install(nullptr); }
    DuplicateNumberAnswer Ask(CPointStore&, int) override
    {
        // Counts the call even when there is no answer left. The check on the empty queue is
        // needed because front() would then be undefined.
        ++asked;
        if (answers.empty())
            return DuplicateNumberAnswer();
        const DuplicateNumberAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    std::deque<DuplicateNumberAnswer> answers;
    int asked = 0;
};

}  // namespace

// Adds a scripted prompt to the store fixture. When no choice is queued, that prompt cancels the
// add, so a duplicate a test did not plan for stores nothing.
class PointAddingTest : public PointStoreTest {
protected:
    // Opens the job again with no points (the adds of a case are written through to its file).
    void FreshJob()
    {
        // The file is removed between closing and opening. Left in place, it would bring the
        // previous case's points into the next one.
        store_.Release();
        std::filesystem::remove(JobFile("db.job"));
        Reopen();
    }
    // Adds points numbered 1 to last along a line.
    void AddRun(int last)
    {
        // Point n lies at easting 100 + n and northing 200 + n, so after AddRun(3) the largest are
        // 103 and 203. Later tests rely on these numbers.
        for (int number = 1; number <= last; ++number)
            Append(number, 100.0 + number, 200.0 + number);
    }
    // Adds with the duplicate check and re-sorting; the number used comes back in number.
    std::uint16_t Add(const PointValues& values, int& number)
    {
        return store_.AddPoint(values, number, true, true);
    }
    // Counts records with exactly this number. Deleted records carry the negated number, so
    // LiveCount(-8) counts the deleted records of point 8.
    int LiveCount(int number)
    {
        int live = 0;
        for (int index = 0; index < store_.GetCount(); ++index)
            live += store_.GetNumber(index) == number ? 1 : 0;
        return live;
    }
    void ExpectFields(std::uint16_t index, const PointValues& expected)
    {
        // Leaves this function before the index is used. The calling test goes on with its next
        // check.
        ASSERT_NE(index, kNotFound);
        EXPECT_EQ(store_.GetLayerName(index), expected.layer);
        EXPECT_DOUBLE_EQ(store_.GetEasting(index), expected.easting);
        EXPECT_DOUBLE_EQ(store_.GetNorthing(index), expected.northing);
        // Heights, chainages and offsets are compared as floats, so the rounding of a value kept
        // in single precision does not count as a difference. The coordinates are compared as
        // doubles.
        EXPECT_FLOAT_EQ(static_cast<float>(store_.GetHeight(index)), static_cast<float>(expected.height));
        EXPECT_EQ(store_.GetCode(index), expected.code);
        EXPECT_EQ(store_.GetDescription(index), expected.description);
        EXPECT_EQ(store_.GetRoadNumber(index), expected.road);
        EXPECT_FLOAT_EQ(static_cast<float>(store_.GetChainage(index)), static_cast<float>(expected.chainage));
        EXPECT_FLOAT_EQ(static_cast<float>(store_.GetOffset(index)), static_cast<float>(expected.offset));
        EXPECT_FLOAT_EQ(static_cast<float>(store_.GetDesignHeight(index)),
                        static_cast<float>(expected.designHeight));
        EXPECT_EQ(store_.GetAttribute(index), expected.attribute);
    }

    ScriptedDuplicateNumberPrompt prompt_;
};

// --- The duplicate-number prompt --------------------------------------------------------------------

TEST_F(PointAddingTest, PromptIsAskedAboutTheExistingNumberWithItsDefaults)
{
    // The gaps give each default its own value: 8 is the next free number above 6, and 13 is one
    // past the highest.
    for (const int number : {5, 6, 7, 12})
        Append(number, number, number);
    for (const bool batch : {false, true}) {
        SCOPED_TRACE(batch ? "in a batch" : "single point");
        // Only the offer to apply the choice to the remaining points depends on this flag, so the
        // other defaults are the same in both rounds.
        store_.m_batchMode = batch;
        int number = 6;
        EXPECT_EQ(Add(At(1, 1), number), kNotFound) << "nothing queued cancels";
        EXPECT_EQ(number, 6);
        EXPECT_EQ(store_.GetCount(), 4);
        const ScriptedDuplicateNumberPrompt::Prompt& asked = prompt_.Prompts().back();
        EXPECT_EQ(asked.existingNumber, 6);
        EXPECT_EQ(asked.defaults.message, "Point 6 is already in database");
        EXPECT_EQ(asked.defaults.suggestedNumber, 8);
        EXPECT_EQ(asked.defaults.reSelectNumber, 13);
        EXPECT_EQ(asked.defaults.choice, DuplicateChoice::Find);
        EXPECT_EQ(asked.defaults.applyRemainingEnabled, batch);
    }
    // For number 0 the suggestion is one past the highest, although 1 to 4 are free.
    EXPECT_EQ(DuplicateNumberDefaultsFor(store_, 0).suggestedNumber, 13);
    int fresh = 9;
    EXPECT_NE(Add(At(1, 1), fresh), kNotFound);
    EXPECT_EQ(prompt_.Prompts().size(), 2u) << "a free number is not asked about";
}

TEST_F(PointAddingTest, EachChoiceResolvesTheDuplicate)
{
    struct Case {
        const char* name;
        int endCode;
        DuplicateChoice choice;
        int typed;
        int expectedNumber;  // of the added or replaced point
        int expectedCount;
    };
    const Case cases[] = {
        {"Find takes the suggested number", kDuplicateEndOk, DuplicateChoice::Find, 0, 8, 13},
        {"ReSelect takes the typed number", kDuplicateEndOk, DuplicateChoice::ReSelect, 40, 40, 13},
        {"Recalculate replaces the point", kDuplicateEndOk, DuplicateChoice::Recalculate, 0, 6, 12},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        FreshJob();
        // The eighth point gets number 50, which leaves 8 as the first free number above 6. There
        // are still twelve points, so a count of 13 means one was added and 12 means one was
        // replaced.
        for (int number = 1; number <= 12; ++number)
            Append(number == 8 ? 50 : number, number, number);
        prompt_.QueueChoice(test.endCode, test.choice, test.typed);
        int number = 6;
        const std::uint16_t index = Add(At(777.0, 888.0), number);
        ASSERT_NE(index, kNotFound);
        EXPECT_EQ(number, test.expectedNumber);
        EXPECT_EQ(store_.GetNumber(index), test.expectedNumber);
        EXPECT_DOUBLE_EQ(store_.GetEasting(index), 777.0);
        EXPECT_EQ(store_.GetCount(), test.expectedCount);
        // Point 6 exists once in each case: either the old one was left alone or the new one took
        // its place.
        EXPECT_EQ(LiveCount(6), 1);
        EXPECT_FALSE(store_.m_applyToRemaining);
    }
}

TEST_F(PointAddingTest, ApplyRemainingWithFindNumbersLaterDuplicatesWithoutAsking)
{
    AddRun(12);
    store_.BeginBatch();
    prompt_.QueueChoice(kDuplicateEndApplyRemaining, DuplicateChoice::Find);
    std::vector<int> used;
    // The first duplicate, 12, raises the prompt and becomes 13. After that 5 becomes 14 and 7
    // becomes 15, because the numbers below are taken by then, and 20 is free and stays.
    for (const int wanted : {12, 5, 7, 20}) {
        int number = wanted;
        ASSERT_NE(Add(At(wanted, wanted), number), kNotFound);
        used.push_back(number);
    }
    store_.EndBatch();
    EXPECT_EQ(used, (std::vector<int>{13, 14, 15, 20}));
    EXPECT_EQ(prompt_.Prompts().size(), 1u);
    // The choice is still set after the batch has ended.
    EXPECT_TRUE(store_.m_applyToRemaining);
    EXPECT_EQ(prompt_.UnexpectedChoices(), 0);
}

TEST_F(PointAddingTest, ApplyRemainingIsNotOfferedOutsideABatch)
{
    AddRun(3);
    // Outside a batch this button is disabled, so the scripted prompt counts the choice as
    // unexpected and the add is cancelled.
    prompt_.QueueChoice(kDuplicateEndApplyRemaining, DuplicateChoice::Find);
    int number = 2;
    EXPECT_EQ(Add(At(1, 1), number), kNotFound);
    EXPECT_EQ(prompt_.UnexpectedChoices(), 1);
    EXPECT_FALSE(store_.m_applyToRemaining);
}

// Recalculate keeps what the new point leaves blank, whether chosen for one point or for the rest of
// a run.
TEST_F(PointAddingTest, RecalculateFillsTheBlanksFromTheExistingPoint)
{
    for (const bool laterInRun : {false, true}) {
        SCOPED_TRACE(laterInRun ? "Apply Remaining, a later duplicate" : "Recalculate chosen");
        FreshJob();
        int existing = 12;
        ASSERT_NE(store_.AddPoint(FullPoint(), existing, true, false), kNotFound);
        // Point 30 is there to raise the first prompt in the Apply Remaining round, so that point
        // 12 is met later in the run without asking.
        int other = 30;
        ASSERT_NE(store_.AddPoint(At(5, 5), other, true, false), kNotFound);
        // The prompts of both rounds pile up in one list, so the test compares with the count at
        // the start of the round. Each round asks once, about 30 or about 12.
        const std::size_t promptsBefore = prompt_.Prompts().size();
        store_.BeginBatch();
        if (laterInRun) {
            prompt_.QueueChoice(kDuplicateEndApplyRemaining, DuplicateChoice::Recalculate);
            int first = 30;
            ASSERT_NE(Add(At(6, 6), first), kNotFound);
        } else {
            prompt_.QueueChoice(kDuplicateEndOk, DuplicateChoice::Recalculate);
        }
        int number = 12;
        const std::uint16_t index = Add(At(1500.0, 2500.0), number);
        store_.EndBatch();

        // The new point carries nothing but coordinates, so each other field must still be that of
        // the old point.
        PointValues expected = FullPoint();
        expected.easting = 1500.0;
        expected.northing = 2500.0;
        ExpectFields(index, expected);
        EXPECT_EQ(number, 12);
        EXPECT_EQ(store_.GetCount(), 2);
        EXPECT_EQ(prompt_.Prompts().size(), promptsBefore + 1);
    }
}

TEST_F(PointAddingTest, ReSelectCheckRefusesNumbersThatAreNotFree)
{
    AddRun(12);
    // A refused number is overwritten with 13, one past the highest, so the caller has a usable
    // value to offer next.
    const struct {
        int typed;
        bool accepted;
        int afterwards;
    } cases[] = {{40, true, 40}, {6, false, 13}, {0, false, 13}, {-3, false, 13}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.typed);
        int typed = test.typed;
        EXPECT_EQ(AcceptReSelectNumber(store_, typed), test.accepted);
        EXPECT_EQ(typed, test.afterwards);
    }
}

TEST_F(PointAddingTest, RefusedReSelectKeepsThePromptOpenUntilTheUserActsAgain)
{
    AddRun(12);
    // Both answers belong to a single prompt: 7 is refused and noted, and the prompt then goes on
    // to 30.
    prompt_.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 7);
    prompt_.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 30);
    int number = 6;
    ASSERT_NE(Add(At(1, 1), number), kNotFound);
    EXPECT_EQ(number, 30);
    EXPECT_EQ(prompt_.RefusedNumbers(), std::vector<int>{7});

    prompt_.QueueChoice(kDuplicateEndOk, DuplicateChoice::ReSelect, 0);
    number = 6;
    EXPECT_EQ(Add(At(1, 1), number), kNotFound) << "refused, then nothing more queued: cancelled";
    // The twelve points of the run and point 30, with nothing from the cancelled add.
    EXPECT_EQ(store_.GetCount(), 13);
}

// Whatever the prompt answers, AddPoint never gives a new point a number that is not free: it asks
// again.
TEST_F(PointAddingTest, AnswerWithANumberThatIsNotFreeIsAskedAgain)
{
    AddRun(12);
    RawPrompt raw;
    // The third field is the number typed for ReSelect and the fourth the number suggested for
    // Find. Zero, a negative number and the live points 7 and 9 are each unusable.
    const DuplicateNumberAnswer unusable[] = {
        {kDuplicateEndOk, DuplicateChoice::ReSelect, 0, 0},
        {kDuplicateEndOk, DuplicateChoice::ReSelect, -4, 0},
        {kDuplicateEndOk, DuplicateChoice::ReSelect, 7, 0},
        {kDuplicateEndApplyRemaining, DuplicateChoice::Find, 0, 9},
    };
    for (const DuplicateNumberAnswer& answer : unusable)
        raw.answers.push_back(answer);
    raw.answers.push_back({kDuplicateEndOk, DuplicateChoice::ReSelect, 44, 0});
    int number = 6;
    ASSERT_NE(Add(At(1, 1), number), kNotFound);
    EXPECT_EQ(number, 44);
    // Four unusable answers and the good one, so each bad answer leads to exactly one more
    // question.
    EXPECT_EQ(raw.asked, 5);
    EXPECT_FALSE(store_.m_applyToRemaining) << "an unusable Apply Remaining is not kept";
    EXPECT_EQ(LiveCount(7), 1);
    EXPECT_EQ(LiveCount(9), 1);
}

// --- Adding and replacing ---------------------------------------------------------------------------

TEST_F(PointAddingTest, DesignHeightWithoutHeightIsTheHeightForModels)
{
    // Point 3 is what the two replacing cases find. Without it they would add a point instead.
    int existing = 3;
    ASSERT_NE(store_.AddPoint(At(1, 1), existing, true, false), kNotFound);
    struct Case {
        const char* name;
        bool replace;
        double height;
        std::uint8_t expected;
    };
    // A height of 1e15 stands for no height. The extra bit is set only then, and the bit passed in
    // is kept in each case.
    const Case cases[] = {
        {"added, no height", false, 1e15, kAttributeFixed | kAttributeDesignHeightForModels},
        {"added with a height", false, 19.0, kAttributeFixed},
        {"replaced, no height", true, 1e15, kAttributeFixed | kAttributeDesignHeightForModels},
        {"replaced with a height", true, 19.0, kAttributeFixed},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        PointValues values = At(2, 2);
        values.designHeight = 20.0;
        values.height = test.height;
        values.attribute = kAttributeFixed;
        // The count grows with every add, so the adding cases get 101 and 102 and meet no
        // duplicate.
        int number = test.replace ? 3 : 100 + store_.GetCount();
        const std::uint16_t index = test.replace ? store_.ReplacePoint(values, number, true)
                                                 : store_.AddPoint(values, number, true, true);
        ASSERT_NE(index, kNotFound);
        EXPECT_EQ(store_.GetAttribute(index), test.expected);
    }
}

TEST_F(PointAddingTest, ReplaceWritesEveryFieldAndKeepsTheOrders)
{
    for (int number = 1; number <= 5; ++number)
        Append(number, number, number);
    // This point lies farther east and north than the five at 1 to 5, so replacing point 2 has to
    // move its record to the end of both orders.
    PointValues values = FullPoint();
    int number = 2;
    const std::uint16_t index = store_.ReplacePoint(values, number, true);
    ExpectFields(index, values);
    EXPECT_EQ(store_.GetCount(), 5);
    EXPECT_EQ(store_.GetCurrentLayerName(), "PITS");
    const int last = store_.GetCount() - 1;
    EXPECT_EQ(store_.GetEastingOrder(last), index) << "the largest easting comes last";
    EXPECT_EQ(store_.GetNorthingOrder(last), index);
    EXPECT_EQ(store_.CheckChainageOrder(), 1);

    number = 9;
    const std::uint16_t added = store_.ReplacePoint(At(3, 3), number, true);
    EXPECT_EQ(added, 5) << "an absent number is added";
    EXPECT_EQ(store_.GetNumber(added), 9);
}

TEST_F(PointAddingTest, EmptyLayerNameMeansLayerZero)
{
    // The first round adds point 4 and the second replaces it, so the order of the two values
    // matters.
    for (const bool replace : {false, true}) {
        int number = 4;
        const std::uint16_t index = replace ? store_.ReplacePoint(At(1, 1), number, true)
                                            : store_.AddPoint(At(1, 1), number, true, true);
        ASSERT_NE(index, kNotFound);
        EXPECT_EQ(store_.GetLayer(index), 0);
        EXPECT_EQ(store_.GetLayerCount(), 1);
    }
}

TEST_F(PointAddingTest, FullLayerTablePutsTheNewPointOnLayerZero)
{
    for (int layer = 1; layer < kMaxLayers; ++layer)
        ASSERT_EQ(store_.FindOrAddLayer("L" + std::to_string(layer)), layer);
    PointValues values = At(1, 1);
    values.layer = "ONE MORE";
    int number = 1;
    const std::uint16_t index = Add(values, number);
    ASSERT_NE(index, kNotFound);
    EXPECT_EQ(store_.GetLayer(index), 0);
    // The layers added above wrote nothing to this file, so it holds a single record.
    const std::vector<std::uint8_t> written = FileBytes(JobFile("db.job"));
    ASSERT_EQ(written.size(), kDiskRecordSize);
    // The layer index is stored in the first two bytes, low byte first.
    EXPECT_EQ(written[0] | written[1] << 8, 0) << "the layer index written through";
    EXPECT_EQ(store_.GetLayerCount(), kMaxLayers);
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>{PointStoreMessages::LayerTableFull("ONE MORE")});
}

TEST_F(PointAddingTest, NumbersBelowOneAreRefusedByEveryEntryAndStoreNothing)
{
    AddRun(2);
    const std::vector<std::uint8_t> fileBefore = FileBytes(JobFile("db.job"));
    PointValues values = At(1, 1);
    values.layer = "KERB";
    // -2 is how a deleted point 2 would be stored, and point 2 is live here. The smallest int has
    // no positive counterpart, so it cannot simply be negated.
    for (const int refused : {0, -5, -2, std::numeric_limits<int>::min()}) {
        SCOPED_TRACE(refused);
        ui_.ClearRecords();
        int number = refused;
        EXPECT_EQ(Add(values, number), kNotFound);
        EXPECT_EQ(store_.ReplacePoint(values, number, true), kNotFound);
        EXPECT_EQ(store_.addpoints(0, number, values, true), kNotFound);
        EXPECT_EQ(number, refused);
        const std::string why = refused == 0 ? std::string(PointStoreMessages::kPointZero)
                                             : PointStoreMessages::NegativeNumber(refused);
        // Each of the three entry points reports the refusal once, hence three equal messages.
        EXPECT_EQ(ui_.Messages(), std::vector<std::string>(3, why));
        EXPECT_EQ(store_.GetCount(), 2);
        EXPECT_EQ(store_.GetLayerCount(), 1) << "a refused point adds no layer";
        EXPECT_EQ(FileBytes(JobFile("db.job")), fileBefore);
    }
    // The next number goes on from the live points, and the next save keeps them all.
    EXPECT_EQ(NumberAfterHighest(store_), 3);
    // Here -1 means that the save succeeded.
    ASSERT_EQ(store_.Save(), -1);
    EXPECT_EQ(FileBytes(JobFile("db.job")).size(), 2 * kDiskRecordSize);
}

TEST_F(PointAddingTest, FullStoreRefusesAddAndReplaceOfANewNumber)
{
    // Filling the store would otherwise write to the file for each point. The batch and the last
    // argument of false also avoid re-sorting after each one.
    store_.m_writeThrough = false;
    store_.BeginBatch();
    for (int number = 1; number <= kMaxRecords; ++number)
        ASSERT_NE(store_.addpoints(0, number, At(number, number), false), kNotFound);
    store_.EndBatch();
    ui_.ClearRecords();
    for (const bool replace : {false, true}) {
        // Record indexes have 16 bits, so the store holds at most 65536 points numbered from 1,
        // and 70000 cannot be among them.
        int number = 70000;
        const std::uint16_t index = replace ? store_.ReplacePoint(At(1, 1), number, true)
                                            : store_.AddPoint(At(1, 1), number, true, true);
        EXPECT_EQ(index, kNotFound);
        EXPECT_EQ(store_.GetCount(), kMaxRecords);
        EXPECT_EQ(store_.FindByNumber(70000), kNotFound);
    }
    EXPECT_EQ(ui_.Messages(), std::vector<std::string>(2, PointStoreMessages::StoreFull(70000)));
}

TEST_F(PointAddingTest, WriteThroughCreatesThePointFile)
{
    ASSERT_FALSE(std::filesystem::exists(JobFile("db.job")));
    ASSERT_TRUE(store_.m_writeThrough);
    PointValues values = At(1234.5, 6789.25);
    values.height = 12.5;
    values.code = "TREE";
    int number = 17;
    // The first point goes to record 0. This is its index, not a success code.
    ASSERT_EQ(Add(values, number), 0);

    CPointRecord expected = MakeRecord(17, 1234.5, 6789.25, 12.5f);
    // Copies the four letters without a terminator and leaves the rest of the field as MakeRecord
    // filled it.
    std::memcpy(expected.code, "TREE", 4);
    // The file is exactly one record, with no header before it.
    EXPECT_EQ(FileBytes(JobFile("db.job")), RecordBytes({expected}));
}

// --- Deleting and restoring -------------------------------------------------------------------------

TEST_F(PointAddingTest, DeleteNegatesTheNumberExceptOnALockedLayer)
{
    AddRun(3);
    PointValues locked = At(9, 9);
    locked.layer = "SURVEY";
    int number = 4;
    const std::uint16_t lockedIndex = Add(locked, number);
    store_.LockLayer(store_.GetLayer(lockedIndex));

    // Point 4 is on a locked layer, which gives -1 whether it is named by number or by record.
    EXPECT_EQ(store_.DeletePoint(4, true), -1);
    EXPECT_EQ(store_.DeleteRecord(lockedIndex), -1);
    EXPECT_EQ(store_.GetNumber(lockedIndex), 4);

    EXPECT_EQ(store_.DeletePoint(2, true), 0);
    EXPECT_EQ(store_.GetNumber(1), -2);
    EXPECT_EQ(store_.FindByNumber(2), kNotFound);
    EXPECT_EQ(store_.DeletePoint(2, true), 0) << "no live point 2 any more";
    // Zero also means there was nothing to delete, so it does not prove that a point was removed.
    EXPECT_EQ(store_.DeletePoint(99, true), 0);

    // The argument is a record index: record 2 holds point 3.
    EXPECT_EQ(store_.DeleteRecord(2), 0);
    EXPECT_EQ(store_.DeleteRecord(2), 0);
    EXPECT_EQ(store_.GetNumber(2), -3) << "deleting a deleted record leaves it deleted";
}

// The recording interface, running a step of the test at the first progress it is shown.
class UiRunningAtProgress : public ScriptedUiServices {
public:
    explicit UiRunningAtProgress(std::function<void()> step) : step_(std::move(step)) {}
    void Progress(long done, long total) override
    {
        ScriptedUiServices::Progress(done, total);
        // The exchange empties step_ before running it, so progress shown during the step itself
        // cannot start it a second time.
        if (step_)
            std::exchange(step_, nullptr)();
    }

private:
    std::function<void()> step_;
};

TEST_F(PointAddingTest, ADeleteTheStoreCannotMakeIsReportedAsAFailure)
{
    AddRun(3);
    // A second store opened on the same job sees the same points: its deletion further down shows
    // up in store_.
    CPointStore second;
    ASSERT_TRUE(second.Open("", folder_.Folder(), "job", kAllFields, kStoreModeDb, 0));
    ASSERT_TRUE(second.IsAttached());
    EXPECT_EQ(second.DeleteRecord(-1), kPointNotDeleted);
    EXPECT_EQ(second.DeleteRecord(3), kPointNotDeleted) << "no record 3";

    // While the first store re-sorts the job it holds the writer lock, which the second cannot
    // have on the same thread.
    int byRecord = 0;
    int byNumber = 0;
    // The step captures the results by reference, and it runs while ReindexPointStore is under way
    // below. If no progress were shown, both results would stay 0 and the checks would fail.
    UiRunningAtProgress ui([&] {
        byRecord = second.DeleteRecord(0);
        byNumber = second.DeletePoint(2, true);
    });
    store_.ReindexPointStore();
    EXPECT_EQ(byRecord, kPointNotDeleted);
    EXPECT_EQ(byNumber, kPointNotDeleted);
    EXPECT_EQ(ui.Messages().size(), 2u) << "each refusal is reported";
    EXPECT_EQ(store_.GetNumber(0), 1);
    EXPECT_EQ(store_.GetNumber(1), 2);

    EXPECT_EQ(second.DeleteRecord(0), 0) << "the lock is free again";
    EXPECT_EQ(store_.GetNumber(0), -1);
    second.Release();
}

TEST_F(PointAddingTest, DeleteAndUndeleteRecomputeTheExtents)
{
    AddRun(3);
    // Point 4 alone holds the largest easting, northing and height, so deleting it must bring the
    // extents back to point 3, at 103 and 203.
    Append(4, 5000.0, 9000.0, 55.0);
    EXPECT_DOUBLE_EQ(store_.GetMaxEasting(), 5000.0);
    ASSERT_EQ(store_.DeletePoint(4, true), 0);
    EXPECT_DOUBLE_EQ(store_.GetMaxEasting(), 103.0);
    EXPECT_DOUBLE_EQ(store_.GetMaxNorthing(), 203.0);
    ASSERT_TRUE(store_.UndeletePoint(4));
    EXPECT_DOUBLE_EQ(store_.GetMaxEasting(), 5000.0);
    EXPECT_DOUBLE_EQ(store_.GetMaxHeight(0), 55.0);
}

TEST_F(PointAddingTest, UndeleteRestoresOnlyAFreeNumber)
{
    AddRun(3);
    int eight = 8;
    ASSERT_NE(Add(FullPoint(), eight), kNotFound);
    ASSERT_EQ(store_.DeletePoint(8, true), 0);
    EXPECT_FALSE(store_.UndeletePoint(5)) << "no point 5 at all";
    EXPECT_FALSE(store_.UndeletePoint(2)) << "point 2 is live";
    EXPECT_FALSE(store_.UndeletePoint(0));

    // A new point 8 takes the number; a second deleted 8 then makes two deleted records of it.
    ASSERT_NE(Add(At(1, 1), eight), kNotFound);
    EXPECT_FALSE(store_.UndeletePoint(8)) << "a live point holds 8";
    EXPECT_EQ(LiveCount(8), 1);
    // The failed restore left the old record deleted, still stored as -8.
    EXPECT_EQ(LiveCount(-8), 1);
    ASSERT_EQ(store_.DeletePoint(8, true), 0);
    // Two deleted records of 8 exist now and one of them is restored. The next call fails because
    // that one holds the number.
    EXPECT_TRUE(store_.UndeletePoint(8));
    EXPECT_FALSE(store_.UndeletePoint(8));
    EXPECT_EQ(LiveCount(8), 1);
    EXPECT_EQ(LiveCount(-8), 1);
    // The number order goes by the number without its sign, so negating a number leaves the record
    // in its place.
    std::vector<int> magnitudes;
    for (const int number : NumbersInNumberOrder())
        magnitudes.push_back(std::abs(number));
    EXPECT_EQ(magnitudes, (std::vector<int>{1, 2, 3, 8, 8})) << "the number order needs no re-sort";
}

TEST_F(PointAddingTest, DeletedPointListShowsDeletedPointsInNumberOrderAndRestoresThem)
{
    AddRun(12);
    int eight = 8;
    ASSERT_NE(store_.ReplacePoint(FullPoint(), eight, true), kNotFound);
    // Deleted out of order on purpose, so the list has to sort the points itself to show 3, 8, 11.
    for (const int number : {11, 8, 3})
        ASSERT_EQ(store_.DeletePoint(number, true), 0);

    DeletedPointList list(store_);
    ASSERT_EQ(list.Lines().size(), 3u);
    EXPECT_EQ(list.Lines()[0].number, 3);
    EXPECT_EQ(list.Lines()[2].number, 11);
    EXPECT_EQ(list.Lines()[1].text,
              "Pt      8 E     1000.000 N     2000.500 Ht    10.500 Code FENCE    Road#  3");
    EXPECT_EQ(list.Lines()[2].text,
              "Pt     11 E      111.000 N      211.000 Ht           Code          Road#  0")
        << "a missing height is blank";

    int three = 3;
    // Takes number 3 after the list was built, so the check for a free number has to happen when a
    // point is restored.
    ASSERT_NE(Add(At(1, 1), three), kNotFound);
    // Returns the numbers that could not be restored. Point 8 comes back with its fields although
    // 3 fails.
    EXPECT_EQ(list.Undelete({8, 3}), std::vector<int>{3}) << "a new point 3 holds the number";
    PointValues expected = FullPoint();
    ExpectFields(store_.FindByNumber(8), expected);
    EXPECT_EQ(store_.FindByNumber(11), kNotFound);
    // A new list holds the deleted points 3 and 11, since 8 is live again.
    EXPECT_TRUE(DeletedPointList(store_).Lines().size() == 2u);
    EXPECT_EQ(NotRestoredMessage({3, 7}),
              "These points could not be restored because points of the same numbers exist: 3, 7");
}

}  // namespace qm::test
