/*
 * Runs a table of typed plot names through GetExportFilePath, for a record in folder "/jobs/" with
 * job "smith", and compares each answer with the expected path.
 */
#include "PlotParamsTesting.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qm {
namespace {

using PlotExportFilePathTest = test::PlotParamsJobTest;

TEST_F(PlotExportFilePathTest, TheExportNameIsJoinedToTheJobFolderWithoutItsExtension)
{
    std::unique_ptr<CPlotControlParams> params = MakeParams();
    params->m_drive = "";
    params->m_folder = "/jobs/";
    params->m_job = "smith";
    struct Case {
        std::string name;
        std::string path;
    };
    // The name is cut at the first dot after its last slash, so plan.v2.dat gives plan while the
    // folder site.plan stays whole. A leading digit brings the job name in front, but not after an
    // absolute path: 2 gives smith2, /exports/9 stays.
    const std::vector<Case> cases = {
        {"plan.dat", "/jobs/plan"},
        {"plan", "/jobs/plan"},
        {"2", "/jobs/smith2"},
        {"2nd.fpf", "/jobs/smith2nd"},
        {"plots/plan.v2.dat", "/jobs/plots/plan"},
        {"/exports/site.plan/a.b", "/exports/site.plan/a"},
        {"/exports/9", "/exports/9"},
        {"A:plan", "/jobs/A:plan"},
        {"", ""},
        {".dat", ""},
        {"plots/", ""},
        {"../plan", ""},
        {"plots/../../plan", ""},
        {"..\\plan", ""},
        {"pl\nan", ""},
        {"plan\x7f", ""},
    };
    for (const Case& c : cases) {
        params->m_plotFileName = c.name;
        EXPECT_EQ(params->GetExportFilePath(), c.path) << c.name;
    }
}

}  // namespace
}  // namespace qm
