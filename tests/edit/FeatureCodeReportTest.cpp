/*
 * Checks the text of the feature code library report: title, date and ruled column heads, then the
 * rows in fixed columns.
 */
#include "edit/FeatureCodeReport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

TEST(FeatureCodeReportTest, TheLinesAreTheHeaderTheRulesAndOneLineAFilledRowInFixedColumns)
{
    // The empty middle row must give no line. The last row overflows its columns, so "Control" is
    // cut to "Co", the action to 20 characters and "BUILDINGS" to "BUILDI"; short values are
    // padded.
    const CReportLines lines = FeatureCodeLibraryReportLines(
        "roads", "19/12/2026",
        {{"MH?", "P", "S=MHOLE-M2R45", "PITS", ""},
         {},
         {"BLD*", "Control", "CL-P5L2 and much more text", "BUILDINGS", "bld"}});
    std::vector<std::string> texts;
    for (const ReportLine& line : lines)
        texts.push_back(line.text);
    const std::string rule(79, '-');
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Feature Code Library:- roads",
                         "Date:- 19/12/2026",
                         "",
                         rule,
                         "  Code       | Type   | Action               | Layer      | Folder",
                         rule,
                         "  MH?          P        S=MHOLE-M2R45            PITS                 ",
                         "  BLD*         Co       CL-P5L2 and much mor     BUILDI       bld     ",
                     }));
}

}  // namespace
}  // namespace qm
