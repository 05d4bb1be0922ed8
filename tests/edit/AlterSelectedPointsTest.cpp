/*
 * Exercises the altering of many selected points at once, on a job of sixteen records that is
 * written and opened afresh for each test. A test selects point numbers, fills a PointAlteration,
 * and either asks CheckAlteration which field is at fault or lets ApplyAlteration change the
 * store; the last test runs the whole command with a scripted prompt between the two. Results are
 * read back by point number, so after a renumbering a point has to be looked up under its new
 * number. Applying empties the selection, which is why a test selects again before the next
 * alteration.
 */
#include "edit/AlterSelectedPoints.h"
#include "EditingJob.h"
#include "testing/ScriptedDocumentPrompts.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Field = AlterationFault::Field;

// Marks a missing height. A float cannot hold 1e15 exactly, so compare with this constant and not
// with the double 1e15.
constexpr float kNull = 1e15f;

class AlterSelectedPointsTest : public EditingJob {
protected:
    void SetUp() override
    {
        std::vector<CPointRecord> records;
        // Point n lies at easting 100 + n and northing 200 + n with height 10 + n, so a value
        // names the point it came from even after renumbering: easting 101 is the former point 1.
        for (int number = 1; number <= 10; ++number)
            records.push_back(
                MakeRecord(number, 100.0 + number, 200.0 + number, 10.0f + static_cast<float>(number)));
        // Stays outside the selections, as the occupied number that 10 + 10 runs into.
        records.push_back(MakeRecord(20, 0.0, 0.0));
        // Points without a height.
        for (int number = 21; number <= 24; ++number)
            records.push_back(MakeRecord(number, 5.0 + number, 5.0, kNull));
        // A negative number marks a deleted record. Number 30 is therefore found only when the
        // lookup is told to include deleted points.
        records.push_back(MakeRecord(-30, 6.0, 6.0));
        OpenJob(records);
    }

    // These three helpers pass the lookup result straight on without testing for kNotFound, so the
    // number must belong to a live point.
    double HeightOf(int number) { return Store().GetHeight(Store().FindByNumber(number)); }
    double DesignHeightOf(int number) { return Store().GetDesignHeight(Store().FindByNumber(number)); }
    int AttributeOf(int number) { return Store().GetAttribute(Store().FindByNumber(number)); }

    // Reduces the check to the field it blames, so that a case can compare it in one step; nullopt
    // means the alteration is accepted.
    std::optional<Field> FaultOf(const PointAlteration& alteration,
                                 AlterPointsPrompt::Mode mode = AlterPointsPrompt::Mode::Alter)
    {
        const std::optional<AlterationFault> fault = CheckAlteration(doc_, mode, alteration);
        return fault ? std::optional<Field>(fault->field) : std::nullopt;
    }
};

TEST_F(AlterSelectedPointsTest, TheNumberConstantIsCheckedAgainstTheWholeJob)
{
    Select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    // With 5 the points go to 6 to 15, and 6 to 10 are free because their holders move too. In the
    // last case 7 + 2147483640 is still the largest 32-bit int while 8, 9 and 10 go past it, so
    // the sum has to be judged without wrapping.
    const struct {
        int constant;
        std::optional<Field> fault;
    } cases[] = {
        {5, std::nullopt},                    // onto the selection's own numbers
        {10, Field::NumberConstant},          // 10 onto 20, which is not selected
        {-1, Field::NumberConstant},          // 1 onto 0
        {-5, Field::NumberConstant},          // 1 onto -4: a deleted point's mark
        {2147483640, Field::NumberConstant},  // beyond 32 bits
    };
    for (const auto& c : cases) {
        PointAlteration alteration;
        alteration.numberConstant = c.constant;
        EXPECT_EQ(FaultOf(alteration), c.fault) << c.constant;
        // Paste checks its numbers itself.
        EXPECT_EQ(FaultOf(alteration, AlterPointsPrompt::Mode::Paste), std::nullopt) << c.constant;
    }
    // 30 is the number of a deleted point only.
    Select({10});
    // 10 + 20 gives 30, held by the deleted record alone, so the number counts as free.
    PointAlteration ontoDeleted;
    ontoDeleted.numberConstant = 20;
    EXPECT_EQ(FaultOf(ontoDeleted), std::nullopt);
}

TEST_F(AlterSelectedPointsTest, AHeightConstantWithAReplacementOfTheSameHeightIsRefused)
{
    // Adding to a height and replacing the same height contradict each other. The replacement is
    // the field reported, for heights and design heights alike.
    PointAlteration heights;
    heights.heightConstant = 1.0;
    heights.replacementHeight = 5.0;
    EXPECT_EQ(FaultOf(heights), Field::ReplacementHeight);
    PointAlteration designHeights;
    designHeights.designHeightConstant = 1.0;
    designHeights.replacementDesignHeight = 5.0;
    EXPECT_EQ(FaultOf(designHeights), Field::ReplacementDesignHeight);
    // One field changes the height and the other the design height, so they do not conflict.
    PointAlteration apart;
    apart.heightConstant = 1.0;
    apart.replacementDesignHeight = 5.0;
    EXPECT_EQ(FaultOf(apart), std::nullopt);
}

TEST_F(AlterSelectedPointsTest, PlusFiveOnOneToTenMovesEveryPointOnce)
{
    // The string mixes moving vertices with the unmoved 20. Since 1 becomes 6 while 6 becomes 11,
    // renumbering the vertices one after the other could carry the first one on from 6 to 11; each
    // vertex must be mapped once from its old number.
    CStringFolder& folder = AddFolder("kerb", {{1, 6, 10, 20}});
    Select({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    PointAlteration alteration;
    alteration.numberConstant = 5;
    ApplyAlteration(doc_, alteration);
    EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 21, 22, 23, 24));
    // Easting 101 belongs to the former point 1 and 110 to the former point 10, which shows that
    // the records kept their data and did not merely swap numbers.
    EXPECT_EQ(Store().GetEasting(Store().FindByNumber(6)), 101.0);
    EXPECT_EQ(Store().GetEasting(Store().FindByNumber(15)), 110.0);
    EXPECT_THAT(Vertices(folder, 0), ElementsAre(6, 11, 15, 20));
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());
}

TEST_F(AlterSelectedPointsTest, TheHeightsTakeTheirConstantsAndReplacementsByTheNullTicks)
{
    // Each case on a point with a height (11 + k) and one without (21 + k).
    const struct {
        const char* name;
        std::function<void(PointAlteration&)> given;
        float withHeight;
        float withoutHeight;
    } cases[] = {
        {"constant 1.5 without Null", [](PointAlteration& a) { a.heightConstant = 1.5; }, 12.5f, kNull},
        {"constant 1.5 with Null",
         [](PointAlteration& a) {
             // With the tick a missing height counts as 0, so point 22 gets 0 + 1.5 while point 2
             // gets 12 + 1.5 = 13.5.
             a.heightConstant = 1.5;
             a.heightNull = true;
         },
         13.5f, 1.5f},
        {"replacement 7 without Null", [](PointAlteration& a) { a.replacementHeight = 7.0; }, 7.0f, kNull},
        {"replacement 7 with Null",
         [](PointAlteration& a) {
             a.replacementHeight = 7.0;
             a.replacementHeightNull = true;
         },
         7.0f, 7.0f},
    };
    // Gives each case its own pair, 1 and 21 up to 4 and 24, so no case starts from heights that
    // an earlier one changed.
    int k = 0;
    for (const auto& c : cases) {
        PointAlteration alteration;
        c.given(alteration);
        Select({1 + k, 21 + k});
        ApplyAlteration(doc_, alteration);
        EXPECT_FLOAT_EQ(static_cast<float>(HeightOf(1 + k)), c.withHeight) << c.name;
        EXPECT_FLOAT_EQ(static_cast<float>(HeightOf(21 + k)), c.withoutHeight) << c.name;
        ++k;
    }
    // Point 5 was in no selection and keeps 10 + 5.
    EXPECT_EQ(HeightOf(5), 15.0);
}

TEST_F(AlterSelectedPointsTest, TheAttributeSwitchesRunInOrderAndTheHeightBitsFollowTheHeights)
{
    // The fixed switch and the reset are given together to show their order: were the reset to run
    // first, the fixed bit would survive in the result.
    PointAlteration alteration;
    alteration.fixedPoint = true;
    alteration.resetBesideNotInCombined = true;
    alteration.replacementDesignHeight = 3.0;
    alteration.replacementDesignHeightNull = true;
    // Point 1 has a height and point 21 has none, so the same design height leads to different
    // height bits.
    Select({1, 21});
    ApplyAlteration(doc_, alteration);
    EXPECT_EQ(DesignHeightOf(1), 3.0);
    // The later reset cleared the fixed bit; both heights present.
    EXPECT_EQ(AttributeOf(1), kAttributeBothHeights);
    // Only a design height: it is the height for models.
    EXPECT_EQ(AttributeOf(21), kAttributeDesignHeightForModels);

    // Without the reset both switches leave their bits, and they combine.
    PointAlteration fixed;
    fixed.fixedPoint = true;
    fixed.nonContourable = true;
    Select({2});
    ApplyAlteration(doc_, fixed);
    EXPECT_EQ(AttributeOf(2), kAttributeFixed | kAttributeNotContourable);
}

TEST_F(AlterSelectedPointsTest, ConstantsTextsAndRoadReachEverySelectedPointOnce)
{
    PointAlteration alteration;
    alteration.eastingConstant = 0.5;
    alteration.northingConstant = -1.0;
    alteration.chainageConstant = 2.0;
    alteration.layer = "KERB";
    alteration.code = "KB";
    alteration.description = "top of kerb";
    alteration.roadNumber = 3;
    // 4 twice, and a number without a point.
    Select({4, 4, 99, 30, 5});
    ApplyAlteration(doc_, alteration);
    // Point 4 was selected twice: one pass gives 104.5, a second would give 105. The northing is
    // 200 + n - 1.
    for (const int number : {4, 5}) {
        const std::uint16_t record = Store().FindByNumber(number);
        EXPECT_EQ(Store().GetEasting(record), 100.5 + number);
        EXPECT_EQ(Store().GetNorthing(record), 199.0 + number);
        EXPECT_EQ(Store().GetLayerName(record), "KERB");
        EXPECT_EQ(Store().GetCode(record), "KB");
        // Finding the text at position 0 checks just the beginning, so the stored description may
        // go on after it.
        EXPECT_EQ(Store().GetDescription(record).rfind("top of kerb", 0), 0u);
        EXPECT_EQ(Store().GetRoadNumber(record), 3);
    }
    EXPECT_EQ(Store().GetEasting(Store().FindByNumber(6)), 106.0);
    // No record was made or written for the absent numbers.
    EXPECT_EQ(Store().GetCount(), 16);
    EXPECT_EQ(Store().FindByNumber(99), kNotFound);
    // The lookup includes deleted points here. Easting 6.0 without the added 0.5 shows that
    // selecting 30 did not reach the deleted record.
    EXPECT_EQ(Store().GetEasting(Store().FindByNumber(30, true)), 6.0);
}

TEST_F(AlterSelectedPointsTest, APointOnALockedLayerKeepsAllButItsNumberAndTheMessageShowsOnce)
{
    const int locked = Store().FindOrAddLayer("SURVEY");
    Store().SetLayer(Store().FindByNumber(2), static_cast<std::uint16_t>(locked));
    Store().SetLayer(Store().FindByNumber(3), static_cast<std::uint16_t>(locked));
    Store().LockLayer(locked);
    PointAlteration alteration;
    alteration.numberConstant = 100;
    alteration.heightConstant = 1.0;
    alteration.code = "NEW";
    Select({1, 2, 3});
    ApplyAlteration(doc_, alteration);
    EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24, 101, 102, 103));
    // Both 101 and 102 end at 12.0, for different reasons: the former point 1 rose from 11 to 12,
    // while the locked point 2 had 12 from the start and would show 13 had it been altered.
    EXPECT_EQ(HeightOf(101), 12.0);
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(101)), "NEW");
    EXPECT_EQ(HeightOf(102), 12.0);
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(102)), "");
    // Two of the selected points are on the locked layer, yet there is one message for the whole
    // run.
    EXPECT_THAT(ui_.Messages(), ElementsAre(kLockedLayersMessage));
}

TEST_F(AlterSelectedPointsTest, TheCommandSaysARefusedAnswerAndChangesNothing)
{
    ScriptedAlterPointsPrompt prompt;
    // Point 1 would become 0, which is no valid number. The code goes along in the same answer to
    // reveal a partly applied alteration.
    prompt.alteration.numberConstant = -1;
    prompt.alteration.code = "X";
    Select({1, 2});
    AlterSelectedPoints(doc_);
    EXPECT_THAT(prompt.modes, ElementsAre(AlterPointsPrompt::Mode::Alter));
    EXPECT_THAT(ui_.Messages(), ElementsAre(kNumberConstantInvalidMessage));
    EXPECT_THAT(LiveNumbersInOrder(), ElementsAre(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 20, 21, 22, 23, 24));
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(1)), "");

    // No new selection is made, because the refused command left 1 and 2 selected; the corrected
    // answer works on them and then empties the selection.
    prompt.alteration.numberConstant = 0;
    AlterSelectedPoints(doc_);
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(1)), "X");
    EXPECT_THAT(doc_.GetSelectedPoints(), IsEmpty());

    // The prompt still holds code X, so an empty code on point 3 proves that cancelling stops the
    // command before anything is applied, with the selection kept.
    prompt.cancels = true;
    Select({3});
    AlterSelectedPoints(doc_);
    EXPECT_EQ(Store().GetCode(Store().FindByNumber(3)), "");
    EXPECT_THAT(doc_.GetSelectedPoints(), ElementsAre(3));
}

}  // namespace
}  // namespace qm::test
