#pragma once

#include "platform/PrinterPaper.h"

#include <optional>

namespace qm::test {

// A default printer with a paper of a fixed size, or none, while it lives.
class FixedPrinterPaper final : public PrinterPaper {
public:
    explicit FixedPrinterPaper(std::optional<PaperSize> paper) : paper_(paper) {}
    std::optional<PaperSize> DefaultPaperSize() override { return paper_; }

private:
    std::optional<PaperSize> paper_;
    ScopedInstall<PrinterPaper> install_{*this};
};

}  // namespace qm::test
