#include "exchange/DrawingFileWriter.h"

namespace qm {

namespace {

class NoDrawingFileWriter final : public DrawingFileWriter {
public:
    bool Write(const CDrawingExport&, ExportKind, const std::string&, const std::string&) override
    {
        return false;
    }
};

}  // namespace

DrawingFileWriter& DrawingFileWriter::Fallback()
{
    static NoDrawingFileWriter writer;
    return writer;
}

}  // namespace qm
