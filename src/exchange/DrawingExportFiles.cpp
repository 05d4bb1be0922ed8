/*
 * Exports the collected drawing as a DWG, DXF or FPF file and turns the outcome into an
 * ExportResult. The DWG and DXF calls ask before replacing a file, and a no ends them as Refused
 * with nothing written; the FPF call does not ask. All three meet in Export, which sends FPF to
 * WriteFpf and the other kinds to the current DrawingFileWriter.
 */
#include "exchange/DrawingExport.h"
#include "exchange/DrawingFileWriter.h"
#include "exchange/ExportMessages.h"
#include "exchange/FpfSheetSize.h"
#include "platform/FileNames.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

// False when a file is at the path and the user does not want it replaced.
bool MayReplace(const std::string& path, const std::string& question)
{
    // The file test comes first, so the question appears only when there is a file to lose.
    return FileIsMissing(path) || UiServices::Current().Ask(question, AskButtons::YesNo) == Answer::Yes;
}

}  // namespace

ExportResult CDrawingExport::ExportDwg(const std::string& path, const std::string& variableFolder)
{
    if (!MayReplace(path, ExportMessages::DwgExists(path)))
        return ExportResult::Refused;
    return Export(ExportKind::Dwg, path, variableFolder);
}

ExportResult CDrawingExport::ExportDxf(const std::string& path, const std::string& variableFolder)
{
    if (!MayReplace(path, ExportMessages::kDxfExists))
        return ExportResult::Refused;
    return Export(ExportKind::Dxf, path, variableFolder);
}

ExportResult CDrawingExport::ExportFpf(const std::string& path)
{
    return Export(ExportKind::Fpf, path, {});
}

ExportResult CDrawingExport::Export(ExportKind kind, const std::string& path,
                                    const std::string& variableFolder)
{
    if (kind == ExportKind::Fpf) {
        const FpfSheet sheet = FpfSheetSize();
        return WriteFpf(path, sheet.width, sheet.height) ? ExportResult::Written : ExportResult::Failed;
    }
    if (DrawingFileWriter::Current().Write(*this, kind, path, variableFolder))
        return ExportResult::Written;
    // A failed FPF has already returned above, so this message is for DWG and DXF alone.
    UiServices::Current().Message(kind == ExportKind::Dxf ? std::string(ExportMessages::kDxfWriteFailed)
                                                          : ExportMessages::DwgWriteFailed(path),
                                  MessageIcon::Warning);
    return ExportResult::Failed;
}

}  // namespace qm
