/*
 * Checks that giving points new numbers carries along what refers to them by number: string
 * vertices, triangles and symbols. Coordinates serve as a point's identity, since they do not
 * change when its number does, so a reference looked up before and after must lead to the same
 * place. The direct route gathers the live selected numbers, asks CanRenumber whether the new ones
 * are allowed, and only then calls RenumberPoints. A seeded random job puts an added constant, a
 * compress and a code split through the same comparison.
 */
#include "edit/PointRenumbering.h"
#include "EditingJob.h"
#include "document/JobView.h"
#include "edit/AlterSelectedPoints.h"
#include "edit/CodeSplitting.h"
#include "edit/CompressNumbering.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <numeric>
#include <random>
#include <set>
#include <utility>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Position = std::pair<double, double>;

class PointRenumberingTest : public EditingJob {
protected:
    Position PositionOf(int number)
    {
        const std::uint16_t record = Store().FindByNumber(number);
        EXPECT_NE(record, kNotFound) << number;
        return {Store().GetEasting(record), Store().GetNorthing(record)};
    }

    // Each of the four orders lists every record once, in the order of its key.
    void ExpectOrdersValid()
    {
        const int count = Store().GetCount();
        // Two checks for one order: sorted, its records must be exactly 0 to count - 1, so none is
        // missing or doubled; as listed, the keys must not fall. Equal keys may stand in either
        // sequence.
        const auto expectOrder = [&](const char* name, auto entry, auto key) {
            std::vector<int> records;
            for (int position = 0; position < count; ++position)
                records.push_back(entry(position));
            std::vector<int> sorted = records;
            std::sort(sorted.begin(), sorted.end());
            std::vector<int> all(static_cast<std::size_t>(count));
            std::iota(all.begin(), all.end(), 0);
            EXPECT_EQ(sorted, all) << name;
            for (std::size_t p = 1; p < records.size(); ++p)
                EXPECT_LE(key(records[p - 1]), key(records[p])) << name << " at " << p;
        };
        // Deleted points have negative numbers and keep their place by the size of the number,
        // hence the absolute value.
        expectOrder(
            "number", [&](int p) { return Store().GetNumberOrder(p); },
            [&](int r) { return std::abs(Store().GetNumber(r)); });
        expectOrder(
            "easting", [&](int p) { return Store().GetEastingOrder(p); },
            [&](int r) { return Store().GetEasting(r); });
        expectOrder(
            "northing", [&](int p) { return Store().GetNorthingOrder(p); },
            [&](int r) { return Store().GetNorthing(r); });
        EXPECT_EQ(Store().CheckChainageOrder(), 1);
    }
};

TEST_F(PointRenumberingTest, StringsTrianglesAndSymbolsFollowAChainOntoTheSelectionsOwnNumbers)
{
    std::vector<CPointRecord> records;
    for (int number = 1; number <= 12; ++number)
        records.push_back(MakeRecord(number, 100.0 * number, 10.0 * number));
    OpenJob(records);
    CStringFolder& folder = AddFolder("kerb", {{1, 5, 10, 11}, {12, 2}});
    model_->Add({1, 2, 3});
    model_->Add({10, 11, 12});
    doc_.GetSymbolsUsed() = {{"TREE.WMF", 0.0, 0.0, 10, 1.0, 90.0}, {"PIT.WMF", 5.0, 5.0, -1, 1.0, 90.0}};
    Select({10, 3, 1, 2, 4, 5, 6, 7, 8, 9, 3});

    const LivePointNumbers live(Store());
    const std::vector<std::int32_t> numbers = LiveSelectedNumbers(doc_, live);
    ASSERT_THAT(numbers, ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10));
    // Held in 64 bits so that a number past the 32-bit range reaches CanRenumber as it is instead
    // of wrapping round.
    std::vector<std::int64_t> shifted;
    for (const int number : numbers)
        shifted.push_back(number + 5);
    // 11 and 12 are not selected: +5 would give their numbers to 6 and 7.
    EXPECT_FALSE(CanRenumber(live, numbers, shifted));
    std::vector<std::int64_t> onto;
    // Moves each number up by two and takes 9 to 1 and 10 to 2, so each new number is still held
    // by another selected point. Replacing numbers one after another in place would move some
    // references twice, 1 to 3 and then 3 to 5.
    for (const int number : numbers)
        onto.push_back(number + 2 <= 10 ? number + 2 : number - 8);
    ASSERT_TRUE(CanRenumber(live, numbers, onto));

    RenumberPoints(doc_, live, numbers, NarrowNumbers(onto));

    // Point 1 is now 3, so 3 stands at the old place of 1, and 10 has become 2. Point 11 was not
    // selected and stays. The first string goes from 1, 5, 10, 11 to 3, 7, 2, 11 in the same way.
    EXPECT_EQ(PositionOf(3), Position(100.0, 10.0));
    EXPECT_EQ(PositionOf(2), Position(1000.0, 100.0));
    EXPECT_EQ(PositionOf(11), Position(1100.0, 110.0));
    EXPECT_THAT(Vertices(folder, 0), ElementsAre(3, 7, 2, 11));
    EXPECT_THAT(Vertices(folder, 1), ElementsAre(12, 4));
    EXPECT_THAT(model_->LiveTriangles(),
                ElementsAre(std::array<int, 3>{3, 4, 5}, std::array<int, 3>{2, 11, 12}));
    EXPECT_EQ(doc_.GetSymbolsUsed()[0].pointNumber, 2);
    // A symbol with -1 names no point and must pass through unchanged.
    EXPECT_EQ(doc_.GetSymbolsUsed()[1].pointNumber, -1);
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
    ExpectOrdersValid();
}

TEST_F(PointRenumberingTest, NumbersBelowOneBeyond32BitsOrRepeatedAreRefused)
{
    OpenJob({MakeRecord(5, 0.0, 0.0), MakeRecord(6, 1.0, 0.0), MakeRecord(9, 2.0, 0.0)});
    const struct {
        const char* name;
        // New numbers for points 5 and 6, in that order; point 9 exists but is not selected.
        // Swapping is allowed because both old numbers are given up together.
        std::vector<std::int64_t> newNumbers;
        bool allowed;
    } cases[] = {
        {"swapped", {6, 5}, true},
        {"onto free numbers", {1, 2}, true},
        {"onto 0", {0, 1}, false},
        {"onto a negative number", {-1, 1}, false},
        {"beyond 32 bits", {2147483648LL, 1}, false},
        {"the largest number", {2147483647LL, 1}, true},
        {"twice the same", {7, 7}, false},
        {"onto an unselected point", {9, 1}, false},
    };
    const LivePointNumbers live(Store());
    for (const auto& c : cases)
        EXPECT_EQ(CanRenumber(live, {5, 6}, c.newNumbers), c.allowed) << c.name;
}

TEST_F(PointRenumberingTest, CompressGivesTheSelectionConsecutiveNumbersFromTheStart)
{
    OpenJob({MakeRecord(5, 0.0, 0.0), MakeRecord(9, 1.0, 0.0), MakeRecord(12, 2.0, 0.0),
             MakeRecord(2, 3.0, 0.0), MakeRecord(-3, 4.0, 0.0)});
    CStringFolder& folder = AddFolder("lot", {{12, 9, 5, 2}});
    Select({12, 5, 9, 77});
    // Three of the selected points exist, as 77 does not, so a start of 2147483646 would need
    // 2147483648 for the third. A refusal must leave the numbers untouched.
    const struct {
        int start;
        bool done;
    } refused[] = {{0, false}, {-4, false}, {2147483646, false}, {1, false}};
    // 1 would give 9 the number of point 2, which is not selected.
    for (const auto& c : refused) {
        EXPECT_EQ(CompressNumbering(doc_, c.start), c.done) << c.start;
        EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(2, 5, 9, 12)) << c.start;
    }
    Select({12, 5, 9, 2});
    // Numbers are given in ascending order of the old ones, not in selection order: 2, 5, 9, 12
    // become 1, 2, 3, 4, so point 1 now has the easting 3.0 of the old point 2.
    ASSERT_TRUE(CompressNumbering(doc_, 1));
    EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(PositionOf(1).first, 3.0);
    EXPECT_EQ(PositionOf(2).first, 0.0);
    EXPECT_EQ(PositionOf(4).first, 2.0);
    EXPECT_THAT(Vertices(folder, 0), ElementsAre(4, 3, 2, 1));
    // The deleted point keeps its number.
    EXPECT_NE(Store().FindByNumber(3, true), kNotFound);
    FollowHighestNumber(doc_);
    EXPECT_EQ(doc_.GetNextPointNumber(), 5);
}

// Seeded random jobs: after a number constant, a compress and a code split every vertex and symbol
// names the point that was at its old position, numbers stay unique and the orders valid.
TEST_F(PointRenumberingTest, RandomJobsKeepEveryReferenceOnItsPoint)
{
    std::mt19937 random(20261219);
    std::uniform_int_distribution<int> numberGap(1, 4);
    std::uniform_real_distribution<double> across(0.0, 1000.0);
    std::vector<CPointRecord> records;
    int number = 0;
    for (int k = 0; k < 400; ++k) {
        number += numberGap(random);
        // Every 37th record, starting with the first, is stored as deleted by a negative number.
        // Gaps of 1 to 4 over 400 records keep the highest number at 1600 or less.
        CPointRecord record = MakeRecord(k % 37 == 0 ? -number : number, across(random), across(random));
        record.chainage = static_cast<float>(across(random));
        record.offset = static_cast<float>(across(random));
        // Codes for the split: "P" and a number the split gives the point.
        const std::string code = "P" + std::to_string(100000 + k);
        std::memcpy(record.code, code.data(), code.size());
        records.push_back(record);
    }
    OpenJob(records);
    std::vector<int> live;
    for (const CPointRecord& record : records)
        if (record.number > 0)
            live.push_back(std::int32_t{record.number});
    std::uniform_int_distribution<std::size_t> anyPoint(0, live.size() - 1);
    std::vector<std::vector<int>> strings(30);
    for (auto& string : strings)
        for (int v = 0; v < 12; ++v)
            string.push_back(live[anyPoint(random)]);
    CStringFolder& folder = AddFolder("random", strings);
    for (int s = 0; s < 40; ++s)
        doc_.GetSymbolsUsed().push_back({"TREE.WMF", 0.0, 0.0, live[anyPoint(random)], 1.0, 90.0});
    for (int t = 0; t < 50; ++t)
        model_->Add({live[anyPoint(random)], live[anyPoint(random)], live[anyPoint(random)]});

    // What every reference should point at: positions by reference.
    const auto positionsOfReferences = [&] {
        std::vector<Position> positions;
        for (int s = 0; s < folder.GetStore().GetStringCount(); ++s)
            for (const int vertex : Vertices(folder, s))
                positions.push_back(PositionOf(vertex));
        for (const SymbolUse& symbol : doc_.GetSymbolsUsed())
            positions.push_back(PositionOf(symbol.pointNumber));
        for (const auto& triangle : model_->LiveTriangles())
            for (const int vertex : triangle)
                positions.push_back(PositionOf(vertex));
        return positions;
    };
    // Takes each live point with an even chance and shuffles the result, so that the changes
    // cannot depend on a sorted selection.
    const auto selectRandomHalf = [&] {
        std::vector<int> selection;
        for (int position = 0; position < Store().GetCount(); ++position)
            if (const int n = Store().GetNumber(position); n > 0 && random() % 2 == 0)
                selection.push_back(n);
        std::shuffle(selection.begin(), selection.end(), random);
        Select(selection);
    };
    const auto expectUniqueNumbers = [&] {
        std::set<int> numbers;
        for (int record = 0; record < Store().GetCount(); ++record) {
            if (const int n = Store().GetNumber(record); n > 0) {
                EXPECT_TRUE(numbers.insert(n).second) << n;
            }
        }
        // A lost point would pass the check above, so the count is compared as well.
        EXPECT_EQ(numbers.size(), live.size());
    };
    const std::vector<Position> before = positionsOfReferences();

    selectRandomHalf();
    PointAlteration constant;
    // Selected numbers of at most 1600 become 5001 to 6600, above the unselected ones. An empty
    // result from CheckAlteration means no objection.
    constant.numberConstant = 5000;
    ASSERT_FALSE(CheckAlteration(doc_, AlterPointsPrompt::Mode::Alter, constant));
    ApplyAlteration(doc_, constant);
    EXPECT_EQ(positionsOfReferences(), before);
    expectUniqueNumbers();
    ExpectOrdersValid();

    selectRandomHalf();
    // At most 389 live points take numbers from 20000, ending at 20388, clear of the 6600 reached
    // before.
    ASSERT_TRUE(CompressNumbering(doc_, 20000));
    EXPECT_EQ(positionsOfReferences(), before);
    expectUniqueNumbers();
    ExpectOrdersValid();

    selectRandomHalf();
    CodeSplitting split;
    split.mode = CodeSplitting::Mode::FixedLength;
    // Each code is P and six digits: one character stays as the code and the six become the
    // number, 100000 to 100399, again clear of the others.
    split.blocks = {{false, 1, SplitAttribute::Code}, {false, 6, SplitAttribute::Number}};
    ASSERT_TRUE(SplitCodes(doc_, split));
    EXPECT_EQ(positionsOfReferences(), before);
    expectUniqueNumbers();
    ExpectOrdersValid();
}

}  // namespace
}  // namespace qm::test
