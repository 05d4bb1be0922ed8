/*
 * Runs ApplyPasteAlteration on one fixed point, once for each row of a table, to pin down how a
 * paste changes numbers, coordinates, heights, texts and attribute bits. A row first sets fields
 * of a default PointAlteration and, where it needs to, of the point. The loop then applies the
 * alteration and hands the altered point to the row's checks. Point and alteration are built anew
 * for each row, so no row sees the settings of another.
 */
#include "document/PointAlteration.h"
#include "document/JobBlock.h"

#include <gtest/gtest.h>

#include <functional>

namespace qm::test {
namespace {

// The expectations below are worked out from these values, such as number 7, height 10, chainage 5
// and attribute 0x04. The design height is already null (1e15f), so the design height rows need
// not set it.
JobBlockPoint Pasted()
{
    return {"0", 7, 100.0, 200.0, 10.0f, "MH", "pit", 2, 5.0f, -1.0f, 1e15f, 0x04};
}

// Each step of the alteration a paste applies, on one pasted point.
TEST(PointAlterationTest, TheStepsOfThePasteAlteration)
{
    const struct {
        const char* name;
        // Runs before the alteration and may change both arguments. A field it leaves alone keeps
        // its default.
        std::function<void(PointAlteration&, JobBlockPoint&)> given;
        std::function<void(const JobBlockPoint&)> expect;
    } cases[] = {
        {"nothing altered", [](PointAlteration&, JobBlockPoint&) {},
         [](const JobBlockPoint& p) {
             EXPECT_EQ(p.number, 7);
             EXPECT_EQ(p.height, 10.0f);
             EXPECT_EQ(p.attribute, 0x04);
         }},
        {"number and coordinate constants",
         [](PointAlteration& a, JobBlockPoint&) {
             a.numberConstant = 1000;
             a.eastingConstant = 0.5;
             a.northingConstant = -0.25;
         },
         [](const JobBlockPoint& p) {
             EXPECT_EQ(p.number, 1007);
             EXPECT_DOUBLE_EQ(p.easting, 100.5);
             EXPECT_DOUBLE_EQ(p.northing, 199.75);
         }},
        {"a null height with constant 2 and Null off stays null",
         [](PointAlteration& a, JobBlockPoint& p) {
             p.height = 1e15f;
             a.heightConstant = 2.0;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.height, 1e15f); }},
        {"a null height with constant 2 and Null on becomes 2",
         [](PointAlteration& a, JobBlockPoint& p) {
             p.height = 1e15f;
             a.heightConstant = 2.0;
             // With the switch on, a null height counts as 0 for the sum, so the result is the
             // constant itself and not 1e15 + 2.
             a.heightNull = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.height, 2.0f); }},
        {"a height takes the constant", [](PointAlteration& a, JobBlockPoint&) { a.heightConstant = 2.0; },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.height, 12.0f); }},
        {"chainage and offset constants reach null values too",
         [](PointAlteration& a, JobBlockPoint& p) {
             p.offset = 1e15f;
             a.chainageConstant = 1.0;
             a.offsetConstant = 1.0;
         },
         [](const JobBlockPoint& p) {
             EXPECT_EQ(p.chainage, 6.0f);
             // The constant is added to the null value as to a real number. Neighbouring floats
             // near 1e15 are about 67 million apart, so adding 1 in double and narrowing gives
             // 1e15f again.
             EXPECT_EQ(p.offset, static_cast<float>(1e15f + 1.0));
         }},
        {"a null design height with its Null switch",
         [](PointAlteration& a, JobBlockPoint&) {
             a.designHeightConstant = 3.0;
             a.designHeightNull = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.designHeight, 3.0f); }},
        {"texts replace when given, road number from 0",
         [](PointAlteration& a, JobBlockPoint&) {
             a.layer = "PITS";
             a.description = "grate";
             // 0 is a real road number and replaces the pasted one, so it cannot stand for "no
             // road given". The code is not given and stays MH.
             a.roadNumber = 0;
         },
         [](const JobBlockPoint& p) {
             EXPECT_EQ(p.layer, "PITS");
             EXPECT_EQ(p.code, "MH");
             EXPECT_EQ(p.description, "grate");
             EXPECT_EQ(p.road, 0);
         }},
        {"a replacement height without a height constant",
         [](PointAlteration& a, JobBlockPoint&) { a.replacementHeight = 20.0; },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.height, 20.0f); }},
        {"a replacement height is not used beside a height constant",
         [](PointAlteration& a, JobBlockPoint&) {
             a.replacementHeight = 20.0;
             // The constant wins over the replacement: 10 + 1 gives 11, and the 20 plays no part.
             a.heightConstant = 1.0;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.height, 11.0f); }},
        {"a replacement design height reaches a null one only with its Null switch",
         [](PointAlteration& a, JobBlockPoint&) { a.replacementDesignHeight = 8.0; },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.designHeight, 1e15f); }},
        {"a replacement design height with its Null switch",
         [](PointAlteration& a, JobBlockPoint&) {
             a.replacementDesignHeight = 8.0;
             // The replacement has a Null switch of its own, separate from designHeightNull, which
             // goes with the constant.
             a.replacementDesignHeightNull = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.designHeight, 8.0f); }},
        {"Fixed Pt and Non Contourable set their bits",
         [](PointAlteration& a, JobBlockPoint&) {
             a.fixedPoint = true;
             // The new bits are added to the pasted 0x04, which gives 0x15.
             a.nonContourable = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.attribute, 0x04 | 0x01 | 0x10); }},
        {"Fixed Pt with the Reset beside Non Contourable gives 0",
         [](PointAlteration& a, JobBlockPoint&) {
             a.fixedPoint = true;
             // This reset takes effect after the Fixed Pt bit is set, so it clears that bit along
             // with the pasted 0x04.
             a.resetBesideNonContourable = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.attribute, 0); }},
        {"a Reset before Dont use combined keeps only that bit",
         [](PointAlteration& a, JobBlockPoint&) {
             // This reset takes effect before the 0x08 bit is set: the pasted 0x04 goes, and 0x08
             // survives.
             a.resetBesideFixed = true;
             a.notInCombined = true;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.attribute, 0x08); }},
        {"a number carried beyond the 32-bit range becomes one the store refuses",
         [](PointAlteration& a, JobBlockPoint& p) {
             p.number = 2147483000;
             // The sum 2147484000 is above the limit of 2147483647. The result is 0, not a wrapped
             // negative number.
             a.numberConstant = 1000;
         },
         [](const JobBlockPoint& p) { EXPECT_EQ(p.number, 0); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PointAlteration alteration;
        JobBlockPoint point = Pasted();
        c.given(alteration, point);
        ApplyPasteAlteration(alteration, point);
        c.expect(point);
    }
}

}  // namespace
}  // namespace qm::test
