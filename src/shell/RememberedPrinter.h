#pragma once

#include <optional>

class QPrinter;

namespace qm {

// The printer and page chosen in Print Setup, kept in the profile section "PrinterDefaults":
// "Printername" (empty: none, which is the system's default printer, or a PDF file when there is
// no printer), "Printerpaper" (the paper size code), "Printerwidth" and "Printerheight" (the
// paper's width and height in millimetres as it lies) and "Printerorientation" (0 portrait, 1
// landscape).

// Keeps the printer's choice.
void RememberPrinter(const QPrinter& printer);

// The paper of the printer the program prints on (the one kept, else the system's default) in
// millimetres as it lies; none when there is no printer.
struct PaperSizeMm {
    double width = 0.0;
    double height = 0.0;
};
std::optional<PaperSizeMm> CurrentPrinterPaper();

// Sets a printer up from what was kept: the named printer when it is still installed, and the kept
// paper and orientation. Values never kept leave the printer's own.
void UseRememberedPrinter(QPrinter& printer);

}  // namespace qm
