#include "ContourLinesFixture.h"
#include "draw/LineTypeSet.h"
#include "exchange/DrawingExport.h"
#include "plot/PlotControlParams.h"
#include "testing/DxfViewers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace qm::test {
namespace {

using ::testing::HasSubstr;

constexpr char kReadContours[] = R"(import sys
import ezdxf
doc = ezdxf.readfile(sys.argv[1])
auditor = doc.audit()
print("audit", len(auditor.errors), len(auditor.fixes))
def n(v):
    return f"{round(v, 6) + 0.0:.6g}"
msp = doc.modelspace()
for e in msp.query("POLYLINE"):
    print("polyline", e.dxf.layer, n(e.dxf.elevation.z), " ".join(n(v.dxf.location.x) + "," + n(v.dxf.location.y) for v in e.vertices))
for e in msp.query("TEXT"):
    print("text", e.dxf.layer, e.dxf.text, n(e.dxf.insert.x), n(e.dxf.insert.y), n(e.dxf.rotation))
)";

// The two levels of the drawing tests' fixture, drawn into the export collector and written as
// DXF: a major line at 10 east from (100, 200) labelled at 0 and 5 (and beyond its end), a minor
// line at -1 north from (100, 205) labelled at 2.5.
TEST(ContourDxfExportTest, ExportedContoursPassTheAuditOfEzdxfAndReadBackAsDrawn)
{
    ScriptedUiServices ui;
    TempFolder folder;
    FixtureBytes bytes = ContourFileStart();
    ContourLineRecord(bytes, 0, 10.0, true, {0.0, 5.0, 100.0}, {{100, 200}, {110, 200}});
    ContourLineRecord(bytes, 0, -1.0, false, {2.5}, {{100, 205}, {100, 215}});
    WriteBytes(folder / "job.C01", bytes.Bytes());
    CContourSet contours;
    contours.m_surfaceNumber = 1;
    contours.SetJobPath("", folder.Folder(), "job", nullptr);
    CPlotControlParams plot{"", folder.Folder(), "job", nullptr, nullptr};
    plot.m_contours = 1;
    plot.m_majorLabels = 1;
    plot.m_minorLabels = 1;
    plot.m_scale = 500;
    plot.m_contourLabelDecimals = 2;
    CLineTypeSet lineTypes;
    CDrawingExport collector;
    contours.DrawLabels({nullptr, &collector, plot, lineTypes, 0, {}});

    const std::filesystem::path dxf = folder / "contours.dxf";
    ASSERT_EQ(collector.ExportDxf(dxf.string(), folder.Folder()), ExportResult::Written);
    const auto [output, status] = RunEzdxf(folder.Path(), kReadContours, dxf);
    ASSERT_EQ(status, 0) << output;
    // The polylines on their kinds' layers (flat, as the DXF export writes every entity); the texts
    // along their segments, the minor line's turned a quarter anticlockwise.
    for (const char* line : {"audit 0 0\n", "polyline MAJOR 0 100,200 110,200\n",
                             "polyline MINOR 0 100,205 100,215\n", "text MAJANN 10.00 100 200 0\n",
                             "text MAJANN 10.00 105 200 0\n", "text MINANN -1.00 100 207.5 90\n"})
        EXPECT_THAT(output, HasSubstr(line));
    EXPECT_EQ(output.find("text MAJANN 10.00 110"), std::string::npos) << output;
}

}  // namespace
}  // namespace qm::test
