/*
 * Holds CQm1Doc::AddSymbolsUsed to the result of calling AddSymbolUsed for the same placements in
 * the same order. Two documents start alike, one is filled singly and the other in one call, and
 * their lists must then agree. The single calls are the reference, so no expected list is written
 * out.
 */
#include "document/Qm1Doc.h"

#include "testing/ScriptedUiServices.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// Points 12 and 7 get names that differ only in case or extension, such as "Bush" and "BUSH.EMF",
// so a batch that matches names differently from the single call shows up.
std::vector<SymbolUse> Placements()
{
    return {{"TREE.WMF", 0, 0, 12, 1.0, 0.0}, {"tree.emf", 0, 0, 12, 2.5, 30.0},
            {"tree.emf", 0, 0, 13, 1.0, 0.0}, {"bush.wmf", 0, 0, 12, 1.0, 0.0},
            {"Bush", 0, 0, 7, 3.0, 45.0},     {"BUSH.EMF", 0, 0, 7, 4.0, 90.0}};
}

void PlaceOneByOne(CQm1Doc& doc)
{
    for (const SymbolUse& symbol : Placements())
        doc.AddSymbolUsed(symbol.pointNumber, symbol.fileName, symbol.scale, symbol.rotation);
}

TEST(SymbolsUsedBatchTest, PlacingManyAtOnceGivesWhatPlacingThemOneByOneGives)
{
    ScriptedUiServices ui;
    for (const bool withOldRecords : {false, true}) {
        SCOPED_TRACE(withOldRecords);
        CQm1Doc oneByOne;
        CQm1Doc atOnce;
        for (CQm1Doc* doc : {&oneByOne, &atOnce}) {
            if (withOldRecords) {
                // No placement has the easting 5.0 or 1.0, so comparing eastings reveals an old
                // record handled differently.
                doc->GetSymbolsUsed().push_back({"BUSH", 5.0, 6.0, 7, 1.0, 0.0});
                doc->GetSymbolsUsed().push_back({"NORTH.WMF", 1.0, 2.0, -1, 1.0, 0.0});
            }
        }
        PlaceOneByOne(oneByOne);
        atOnce.AddSymbolsUsed(Placements());
        const std::vector<SymbolUse>& expected = oneByOne.GetSymbolsUsed();
        const std::vector<SymbolUse>& actual = atOnce.GetSymbolsUsed();
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t at = 0; at < actual.size(); ++at) {
            SCOPED_TRACE(at);
            EXPECT_EQ(actual[at].fileName, expected[at].fileName);
            EXPECT_EQ(actual[at].pointNumber, expected[at].pointNumber);
            EXPECT_EQ(actual[at].easting, expected[at].easting);
            EXPECT_EQ(actual[at].scale, expected[at].scale);
            EXPECT_EQ(actual[at].rotation, expected[at].rotation);
        }
    }
}

}  // namespace
}  // namespace qm
