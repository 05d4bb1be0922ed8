/*
 * Checks the plot parameters as a record held in memory: the defaults a job starts with, how they
 * are restored, and the lists of point ranges, code ranges and layer selections that are edited by
 * position. The tests build the parameters over a small job's point store, change them through
 * members and methods, and compare with the defaults or read the lists back. Some defaults are
 * derived from the store, so the points present when they are set affect the result.
 */
#include "plot/PlotControlParams.h"

#include "PlotParamsTesting.h"

#include <gtest/gtest.h>

namespace qm::test {
namespace {

using PlotControlParamsTest = PlotParamsJobTest;

TEST_F(PlotControlParamsTest, ANewJobWithoutParametersHoldsTheBuiltInDefaults)
{
    const auto params = MakeParams();
    ExpectJobDefaults(*params, folder_.Folder());
    // Having no stored parameters is a normal state for a job, so it must not raise a message to
    // the user.
    EXPECT_TRUE(ui_.Messages().empty());
    EXPECT_FALSE(std::filesystem::exists(JobFile("job.pcp"))) << "nothing is written by reading";
}

TEST_F(PlotControlParamsTest, SetDefaultsPutsBackEveryMemberAndKeepsTheJobContext)
{
    const auto params = MakeParams();
    // Taken before any change, these bytes serve as the reference for the whole stored record and
    // catch a member that the check of single defaults might miss.
    const std::vector<std::uint8_t> defaults = StoredBytes(*params);

    // Change every part of the record: scalars, tables and lists.
    params->m_plotSetNumber = 9;
    params->m_plotFileName = "other";
    params->m_originEast = 1.0;
    params->m_contourPens[kTrianglePen] = 0x123456;
    params->m_contourLayers[kMinorLabelPen] = "X";
    params->m_stringLabels[kChainageLabel].layer = "Y";
    params->m_stringLabels[kAreaLabel].dwgHeight = 9.0;
    params->m_labelAccuracy[kAngleAccuracy] = 1.0;
    params->m_pointTexts[kNorthingText].decimals = 7;
    params->m_pointTexts[kPointNumberText].on = 0;
    params->m_pilingGrids[9].axes[0].startLabel = "Z";
    params->m_pilingGrids[3].axes[0].originEast = 5.0;
    params->m_designLocationFile = "elsewhere";
    params->AddPointRange(1, 2, 0);
    params->AddCodeRange("A", "B", 0);
    params->AddLayerSelection("PITS", 1);
    params->m_stringNames.emplace_back("x", 1u);
    params->m_plotWindowEast = 12.5;

    params->SetDefaults();
    ExpectJobDefaults(*params, folder_.Folder());
    EXPECT_EQ(StoredBytes(*params), defaults);
    // Folder, job name and store say which job the parameters belong to; resetting them would cut
    // the object off from its data.
    EXPECT_EQ(params->m_folder, folder_.Folder());
    EXPECT_EQ(params->m_job, "job");
    EXPECT_EQ(params->m_store, &store_);
    EXPECT_EQ(params->m_plotWindowEast, 12.5) << "not a stored parameter";
}

TEST_F(PlotControlParamsTest, TheLowestCoordinatesAreAskedForAgainWhileTheyAreUnknown)
{
    // The fixture's store object is reused for a job without points, so its current job has to be
    // released first.
    store_.Release();
    ASSERT_TRUE(store_.Open("", folder_.Folder(), "empty", kAllFields, kStoreModeDb, 0));
    CPlotControlParams params("", folder_.Folder(), "empty", &store_, nullptr);
    // With no points there is no minimum to take, and a huge value marks the coordinate as still
    // unknown.
    EXPECT_GT(params.m_lowestEasting, 1e10);

    // The two minimums come from different points: the lowest easting 250 from point 3, the lowest
    // northing 700 from point 4.
    Append(3, 250.0, 750.0);
    Append(4, 300.0, 700.0);
    params.SetDefaults();
    EXPECT_EQ(params.m_originEast, 250.0);
    EXPECT_EQ(params.m_originNorth, 700.0);
    EXPECT_EQ(params.GetPointRangeFrom(0), 3);
    EXPECT_EQ(params.GetPointRangeTo(0), 4);

    // Once known they are kept: the store's later points do not move the default origin.
    Append(5, 10.0, 10.0);
    params.SetDefaults();
    EXPECT_EQ(params.m_originEast, 250.0);
    EXPECT_EQ(params.m_originNorth, 700.0);
    EXPECT_EQ(params.GetPointRangeTo(0), 5) << "the ranges always span the job as it is";
}

TEST_F(PlotControlParamsTest, PointRangesAreAddressedByPositionInInsertionOrder)
{
    const auto params = MakeParams();
    // New parameters already hold a default range, which would shift the positions used below.
    params->ClearPointRanges();
    params->AddPointRange(1, 10, 1);
    params->AddPointRange(20, 30, 0);
    params->AddPointRange(40, 50, 1);
    params->SetPointRangeFrom(1, 21);
    params->SetPointRangeTo(1, 31);
    params->SetPointRangeIncluded(1, 1);
    // Removing the first entry moves the others down by one: the edited range 21-31 is now at 0
    // and 40-50 at 1.
    params->RemovePointRange(0);
    ASSERT_EQ(params->m_pointRanges.size(), 2u);
    EXPECT_EQ(params->GetPointRangeFrom(0), 21);
    EXPECT_EQ(params->GetPointRangeTo(0), 31);
    EXPECT_EQ(params->IsPointRangeIncluded(0), 1);
    EXPECT_EQ(params->GetPointRangeFrom(1), 40);

    // An index outside the list reads 0 and changes nothing.
    for (int outside : {-1, 2, 100}) {
        SCOPED_TRACE(outside);
        EXPECT_EQ(params->GetPointRangeFrom(outside), 0);
        EXPECT_EQ(params->IsPointRangeIncluded(outside), 0);
        params->SetPointRangeTo(outside, 99);
        params->RemovePointRange(outside);
        EXPECT_EQ(params->m_pointRanges.size(), 2u);
    }
    params->ClearPointRanges();
    EXPECT_TRUE(params->m_pointRanges.empty());
}

TEST_F(PlotControlParamsTest, CodeRangesAndLayerSelectionsAreAddressedByPosition)
{
    const auto params = MakeParams();
    params->ClearCodeRanges();
    params->AddCodeRange("A1", "A9", 1);
    params->AddCodeRange("B1", "B9", 1);
    params->SetCodeRangeFrom(1, "C1");
    params->SetCodeRangeTo(1, "C9");
    params->SetCodeRangeIncluded(1, 0);
    // The edited range C1-C9 moves from position 1 to 0, which leaves position 1 outside the list
    // for the reads and writes that follow.
    params->RemoveCodeRange(0);
    ASSERT_EQ(params->m_codeRanges.size(), 1u);
    EXPECT_EQ(params->GetCodeRangeFrom(0), "C1");
    EXPECT_EQ(params->GetCodeRangeTo(0), "C9");
    EXPECT_EQ(params->IsCodeRangeIncluded(0), 0);
    // Text getters answer an outside position with an empty string, where the numeric ones give 0.
    EXPECT_EQ(params->GetCodeRangeFrom(1), "");
    params->SetCodeRangeFrom(1, "Z");
    params->RemoveCodeRange(-1);
    EXPECT_EQ(params->m_codeRanges.size(), 1u);
    params->ClearCodeRanges();
    EXPECT_TRUE(params->m_codeRanges.empty());

    // Nothing is cleared beforehand: a new job selects no layers, so these three take positions 0
    // to 2.
    params->AddLayerSelection("PITS", 1);
    params->AddLayerSelection("KERBS", 1);
    params->AddLayerSelection("TREES", 0);
    params->SetLayerSelectionIncluded(1, 0);
    params->RemoveLayerSelection(2);
    ASSERT_EQ(params->m_layerSelections.size(), 2u);
    EXPECT_EQ(params->GetLayerSelectionName(0), "PITS");
    EXPECT_EQ(params->IsLayerSelectionIncluded(0), 1);
    EXPECT_EQ(params->GetLayerSelectionName(1), "KERBS");
    EXPECT_EQ(params->IsLayerSelectionIncluded(1), 0);
    EXPECT_EQ(params->GetLayerSelectionName(2), "");
    // Position 5 is outside the list; setting it must not make the list grow.
    params->SetLayerSelectionIncluded(5, 1);
    params->RemoveLayerSelection(5);
    EXPECT_EQ(params->m_layerSelections.size(), 2u);
    params->ClearLayerSelections();
    EXPECT_TRUE(params->m_layerSelections.empty());
}

TEST(PointTextHasDecimals, OnlyTheNumericTextsOtherThanThePointNumberHaveDecimals)
{
    // Indexed by the enumerator's value, so the entries must stay in the order of the enumeration.
    // A kind added at the end without an entry here would be expected to have no decimals, because
    // missing initialisers become false.
    const bool expected[kPointTextKindCount] = {false, true, false, true, true,
                                                false, true, true,  true, true};
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(PointTextHasDecimals(static_cast<PointTextKind>(kind)), expected[kind]);
    }
}

}  // namespace
}  // namespace qm::test
