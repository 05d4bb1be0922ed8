#pragma once

#include "platform/ServiceSlot.h"

#include <string>

namespace qm {

class CDrawingExport;
enum class ExportKind;

// The writer of a collected drawing as a DWG or DXF file. The core reaches the installed one through
// Current(); tests install one that records or fails.
class DrawingFileWriter : public ServiceSlot<DrawingFileWriter> {
public:
    virtual ~DrawingFileWriter() = default;

    // Writes the drawing as a file of the kind (DWG or DXF) at path, taking the template drawing and
    // the symbols' metafiles from the Variable folder. False when no complete file was written; the
    // failure's own messages are the writer's to show.
    virtual bool Write(const CDrawingExport& drawing, ExportKind kind, const std::string& path,
                       const std::string& variableFolder) = 0;

    // The writer used while none is installed: it writes a DXF (CDrawingExport::WriteDrawing); a DWG
    // it cannot write, and says so by failing.
    static DrawingFileWriter& Fallback();
};

}  // namespace qm
