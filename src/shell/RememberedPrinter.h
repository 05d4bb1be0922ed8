#pragma once

#include "platform/ServiceSlot.h"

#include <QString>
#include <QStringList>

#include <optional>

class QPrinter;

namespace qm {

// The printer and page chosen in Print Setup, kept in the profile section "PrinterDefaults":
// "Printername" (empty: none, which is the system's default printer, or a PDF file when there is
// no printer), "Printerpaper" (the paper size code), "Printerwidth" and "Printerheight" (the
// paper's width and height in millimetres as it lies) and "Printerorientation" (0 portrait, 1
// landscape).

// The message when the printer kept is no longer installed.
inline constexpr const char* kErrorOpeningPrinter = "error opening printer";

// The printers the system has: Qt's list unless another is installed (tests install a fixed one).
class InstalledPrinters : public ServiceSlot<InstalledPrinters> {
public:
    virtual ~InstalledPrinters() = default;
    virtual QStringList Names() = 0;
    // The system's default printer; empty when there is none.
    virtual QString DefaultName() = 0;

    static InstalledPrinters& Fallback();
};

// Keeps the printer's choice.
void RememberPrinter(const QPrinter& printer);

// The paper of the printer the program prints on (the one kept, else the system's default) in
// millimetres as it lies; none when there is no printer.
struct PaperSizeMm {
    double width = 0.0;
    double height = 0.0;
};
std::optional<PaperSizeMm> CurrentPrinterPaper();

// The printer the program prints on, set up as UseRememberedPrinter does, with its name and paper;
// none when there is no printer.
struct CurrentPrinterInfo {
    QString name;
    PaperSizeMm paper;
};
std::optional<CurrentPrinterInfo> CurrentPrinter();

// Sets a printer up from what was kept, each time printing is prepared: the named printer when it
// is still installed, else the system's default printer (a kept printer that is gone shows "error
// opening printer"); then the kept paper (its size code, the width and height only for a size
// without a code) and orientation. Values never kept leave the printer's own. Returns the name of
// the printer chosen.
QString UseRememberedPrinter(QPrinter& printer);

}  // namespace qm
