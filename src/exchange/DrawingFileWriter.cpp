#include "exchange/DrawingFileWriter.h"

#include "exchange/DrawingExport.h"

namespace qm {

namespace {

// Our own DXF writer; a DWG it cannot write yet.
class DxfOnlyDrawingFileWriter final : public DrawingFileWriter {
public:
    bool Write(const CDrawingExport& drawing, ExportKind kind, const std::string& path,
               const std::string& variableFolder) override
    {
        return kind == ExportKind::Dxf && drawing.WriteDrawing(path, variableFolder);
    }
};

}  // namespace

DrawingFileWriter& DrawingFileWriter::Fallback()
{
    static DxfOnlyDrawingFileWriter writer;
    return writer;
}

}  // namespace qm
