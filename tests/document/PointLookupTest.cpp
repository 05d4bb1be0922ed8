/*
 * Checks that FindPointOrSay gives the position of a stored point in silence, and that for a
 * missing or deleted point it gives nothing and shows one message made from the caller's format.
 */
#include "document/PointLookup.h"

#include "document/Qm1Doc.h"
#include "testing/PointStoreTesting.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

TEST(PointLookup, GivesThePositionOrSaysThePointIsMissing)
{
    ScriptedUiServices ui;
    TempFolder folder;
    CQm1Doc doc;
    ASSERT_TRUE(doc.OnOpenDocument(
        WriteJob(folder.Path(), "job", {MakeRecord(10, 1000.0, 2000.0, 50.0f), MakeRecord(12, 5.0, 6.0)})));
    ASSERT_EQ(doc.m_pointStore.DeletePoint(12, true), 0);
    // Drops whatever the opening and the deletion recorded, so that the message checks below see
    // the lookups alone.
    ui.ClearRecords();

    const std::optional<WorldPoint> found = FindPointOrSay(doc.m_pointStore, 10, kPointNotInDatabase);
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(*found, (WorldPoint{1000.0, 2000.0}));
    EXPECT_THAT(ui.Messages(), IsEmpty());

    EXPECT_FALSE(FindPointOrSay(doc.m_pointStore, 7, kPointNotInDatabase).has_value());
    EXPECT_FALSE(FindPointOrSay(doc.m_pointStore, 12, "Point %d is gone").has_value()) << "a deleted point";
    // One message for each failed lookup, in call order. The database text pads the number with
    // spaces, while the caller's own %d does not.
    EXPECT_THAT(ui.Messages(), ElementsAre("Error point   7 is not in the database", "Point 12 is gone"));
    EXPECT_TRUE(doc.OnCloseDocument());
}

}  // namespace
}  // namespace qm::test
