/*
 * Exports the plan as an FPF or DXF drawing file. Both commands take the path from the plot
 * parameters, raise their flag in m_drawState, let DrawForExport fill a collector, and write the
 * file from it only if the drawing returned non-zero.
 */
#include "document/Qm1Doc.h"
#include "exchange/DrawingExport.h"
#include "platform/ProgramFolders.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"

#include <string>

namespace qm {

namespace {

constexpr const char* kNoExportName = "export file name is not yet defined";
constexpr const char* kNoBaseFolder = "error finding base directory";

// Raises one of the view's exporting flags for the painters while the plan is drawn for export.
class ExportingFlag {
public:
    explicit ExportingFlag(int& flag) : flag_(flag) { flag_ = 1; }
    // A copy would lower the flag when it was destroyed, while the drawing was still under way.
    ExportingFlag(const ExportingFlag&) = delete;
    ExportingFlag& operator=(const ExportingFlag&) = delete;
    // Runs on every way out of the scope. It sets 0 rather than the earlier value, so two of these
    // on one flag must not be nested.
    ~ExportingFlag() { flag_ = 0; }

private:
    int& flag_;
};

// The export file of the plot parameters with that extension; empty, said to the user, when the
// plot names none.
std::string ExportFilePath(const CPlotControlParams& plot, const char* extension)
{
    const std::string path = plot.GetExportFilePath();
    if (path.empty()) {
        UiServices::Current().Message(kNoExportName);
        return {};
    }
    // The extension is appended, not exchanged: "plan" becomes "plan.fpf".
    return path + extension;
}

}  // namespace

void CQm1View::ExportFpf()
{
    if (m_plotParams == nullptr)
        return;
    const std::string path = ExportFilePath(*m_plotParams, ".fpf");
    if (path.empty())
        return;
    // Stays Failed when nothing is drawn, so no success message appears.
    ExportResult result = ExportResult::Failed;
    {
        // The inner scope restores the cursor and lowers the flag before the message is shown.
        WaitCursorScope wait;
        ExportingFlag exporting(m_drawState.m_exportingFpf);
        CDrawingExport collector;
        if (DrawForExport(&collector) != 0)
            result = collector.ExportFpf(path);
    }
    if (result == ExportResult::Written)
        UiServices::Current().Message("drawing file '" + path + "' created.");
}

void CQm1View::ExportDxf()
{
    CQm1Doc* document = GetDocument();
    if (m_plotParams == nullptr || document == nullptr)
        return;
    const std::string path = ExportFilePath(*m_plotParams, ".dxf");
    if (path.empty())
        return;
    // ExportDxf needs this folder, so it is checked before any drawing is done.
    const std::string variableFolder = VariableFolder();
    if (variableFolder.empty()) {
        UiServices::Current().Message(kNoBaseFolder);
        return;
    }
    WaitCursorScope wait;
    ExportingFlag exporting(m_drawState.m_exportingDxf);
    CDrawingExport collector;
    // The unit is set before the collector is filled and written.
    collector.SetDistanceUnit(document->m_modes.distanceOutputUnit);
    if (DrawForExport(&collector) != 0)
        collector.ExportDxf(path, variableFolder);
}

}  // namespace qm
