/*
 * Looks the default printer up afresh through Qt on each call.
 */
#include "platform/ui/QtPrinterPaper.h"

#include <QPageSize>
#include <QPrinterInfo>

namespace qm {

std::optional<PaperSize> QtPrinterPaper::DefaultPaperSize()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (printer.isNull())
        return std::nullopt;
    const QPageSize page = printer.defaultPageSize();
    if (!page.isValid())
        return std::nullopt;
    const QSizeF size = page.size(QPageSize::Millimeter);
    // A zero side counts as no paper: 210 by 0 gives nullopt.
    if (size.width() <= 0 || size.height() <= 0)
        return std::nullopt;
    return PaperSize{size.width(), size.height()};
}

std::string QtPrinterPaper::DefaultPrinterName()
{
    // Without a default printer the QPrinterInfo is null and the name empty.
    return QPrinterInfo::defaultPrinter().printerName().toStdString();
}

}  // namespace qm
