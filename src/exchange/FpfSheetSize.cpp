/*
 * Converts the default paper's millimetres to metres, so 210 becomes 0.21 in the same unit as the
 * fallback sheet, which is returned only after the warning has been issued.
 */
#include "exchange/FpfSheetSize.h"

#include "exchange/ExportMessages.h"
#include "platform/PrinterPaper.h"
#include "platform/UiServices.h"

namespace qm {

namespace {

constexpr FpfSheet kA4{0.21, 0.297};
constexpr double kMetresPerMillimetre = 0.001;

}  // namespace

FpfSheet FpfSheetSize()
{
    if (const std::optional<PaperSize> paper = PrinterPaper::Current().DefaultPaperSize())
        return {paper->widthMm * kMetresPerMillimetre, paper->heightMm * kMetresPerMillimetre};
    UiServices::Current().Message(ExportMessages::kNoPaperSize, MessageIcon::Warning);
    return kA4;
}

}  // namespace qm
