/*
 * Answers paper queries with no size while no implementation is installed.
 */
#include "platform/PrinterPaper.h"

namespace qm {

namespace {

class NoPrinterPaper final : public PrinterPaper {
public:
    std::optional<PaperSize> DefaultPaperSize() override { return std::nullopt; }
};

}  // namespace

PrinterPaper& PrinterPaper::Fallback()
{
    // Static, so the returned reference outlives the call.
    static NoPrinterPaper noPrinter;
    return noPrinter;
}

}  // namespace qm
