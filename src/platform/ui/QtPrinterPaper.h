#pragma once

#include "platform/PrinterPaper.h"

namespace qm {

// The default printer's paper through QPrinterInfo: the page size it uses unless told otherwise. It
// installs itself for its lifetime.
class QtPrinterPaper final : public PrinterPaper {
public:
    QtPrinterPaper() = default;
    QtPrinterPaper(const QtPrinterPaper&) = delete;
    QtPrinterPaper& operator=(const QtPrinterPaper&) = delete;

    std::optional<PaperSize> DefaultPaperSize() override;
    std::string DefaultPrinterName() override;

private:
    ScopedInstall<PrinterPaper> install_{*this};
};

}  // namespace qm
