#include "document/Commands.h"
#include "document/ExchangeDialogs.h"
#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

constexpr const char* kNoPointsMessage = "This job does not contain any points";

void ExportJob(CQm1Doc& document)
{
    if (document.m_pointStore.GetCount() == 0) {
        UiServices::Current().Message(kNoPointsMessage);
        return;
    }
    ExchangeDialogs::Current().ExportData(document);
}

constexpr const char* kImports = "the drawing and LandXML imports";
constexpr const char* kDrawingExport = "the drawing export";

constexpr CommandRow kRows[] = {
    {kExport, "&Export...", OnDocument<ExportJob>, ExportPossible},
    {kImportDrawing, "Import DWG/DXF", Awaiting(Target::Document, kImports)},
    {kImportLandXml, "Import LandXML", Awaiting(Target::Document, kImports)},
    {kExportFpf, "Export FPF", Awaiting(Target::PlanView, kDrawingExport)},
    {kExportDwg, "Export DWG", Awaiting(Target::PlanView, kDrawingExport)},
    {kExportDxf, "Export DXF", Awaiting(Target::PlanView, kDrawingExport)},
};

}  // namespace

std::span<const CommandRow> ExchangeCommandRows()
{
    return kRows;
}

}  // namespace qm
