/*
 * Serves a job's exports and lists its drawing imports. The general export goes through the
 * exchange dialogs, while FPF and DXF are written by the plan view. Rows made with Awaiting have
 * no handler, so routing passes over them.
 */
#include "document/Commands.h"
#include "document/ExchangeDialogs.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

constexpr const char* kNoPointsMessage = "This job does not contain any points";

void ExportJob(CQm1Doc& document)
{
    // An empty job must end here, before the dialogs are asked for: ExportPossible enables the
    // command for it even when none are installed.
    if (document.m_pointStore.GetCount() == 0) {
        UiServices::Current().Message(kNoPointsMessage);
        return;
    }
    ExchangeDialogs::Current().ExportData(document);
}

constexpr const char* kImports = "the drawing and LandXML imports";
constexpr const char* kDwgWriter = "the DWG writer";

constexpr CommandRow kRows[] = {
    {kExport, "&Export...", OnDocument<ExportJob>, ExportPossible},
    {kImportDrawing, "Import DWG/DXF", Awaiting(Target::Document, kImports)},
    {kImportLandXml, "Import LandXML", Awaiting(Target::Document, kImports)},
    {kExportFpf, "Export FPF", OnPlanView<&CQm1View::ExportFpf>},
    {kExportDwg, "Export DWG", Awaiting(Target::PlanView, kDwgWriter)},
    {kExportDxf, "Export DXF", OnPlanView<&CQm1View::ExportDxf>},
};

}  // namespace

std::span<const CommandRow> ExchangeCommandRows()
{
    return kRows;
}

}  // namespace qm
