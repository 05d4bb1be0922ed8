#pragma once

#include "platform/ServiceSlot.h"

#include <optional>
#include <string>

namespace qm {

// A sheet of paper in millimetres, width across and height down a portrait page.
struct PaperSize {
    double widthMm = 0.0;
    double heightMm = 0.0;
    friend constexpr bool operator==(const PaperSize&, const PaperSize&) = default;
};

// The paper of the default printer, which plot files and sheet layouts take as their sheet. The core
// reaches the installed implementation through Current(); the Qt layer installs its own at start-up,
// tests install a fixed one.
class PrinterPaper : public ServiceSlot<PrinterPaper> {
public:
    virtual ~PrinterPaper() = default;

    // The default printer's paper size; none when there is no default printer or it tells none.
    virtual std::optional<PaperSize> DefaultPaperSize() = 0;
    // The default printer's name; empty when it tells none.
    virtual std::string DefaultPrinterName() { return {}; }

    // The implementation used while none is installed: there is no printer.
    static PrinterPaper& Fallback();
};

}  // namespace qm
