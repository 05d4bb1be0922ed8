/*
 * Runs two commands on the heights of the view's job: interpolating heights for the view's
 * surface, and exporting the working model as a VRML file. Both hand the work to surface functions
 * and act on the result alone.
 */
#include "common/NumberText.h"
#include "document/Qm1Doc.h"
#include "platform/ShellOpen.h"
#include "platform/UiServices.h"
#include "plot/PlotControlParams.h"
#include "shell/Qm1View.h"
#include "surface/VrmlExport.h"
#include "surface/WorkingTriangleModel.h"
#include "surface/ui/InterpHeightsDlg.h"

namespace qm {

void CQm1View::OnInterpolateHeights()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    if (InterpolateHeights(*document, m_display.m_surfaceNumber, this))
        Redraw();
}

void CQm1View::OnExportVrml()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || m_plotParams == nullptr)
        return;
    // The returned path is both the file to offer for viewing and the sign of success: when it is
    // empty, no question is asked.
    const std::string path = ExportVrml(m_plotParams->GetExportFilePath(), document->m_pointStore,
                                        WorkingModelOf(*document), document->GetStringFolders());
    if (path.empty())
        return;
    if (UiServices::Current().Ask(FormatC("VRML 97 file %s created. Do you wish to view", path.c_str()),
                                  AskButtons::YesNo) == Answer::Yes)
        ShellOpen::Current().Open(path);
}

}  // namespace qm
