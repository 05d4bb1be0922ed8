/*
 * Checks that a live QtPrinterPaper is what PrinterPaper::Current() returns, and that Current()
 * goes back to the fallback once it is destroyed. The expected page size is read from the system's
 * default printer.
 */
#include "platform/ui/QtPrinterPaper.h"

#include <gtest/gtest.h>

#include <QPageSize>
#include <QPrinterInfo>

namespace qm {
namespace {

TEST(QtPrinterPaper, GivesTheDefaultPrintersPageSizeOrNoneWithoutAPrinter)
{
    QtPrinterPaper paper;
    EXPECT_EQ(&PrinterPaper::Current(), &paper);
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    const std::optional<PaperSize> size = paper.DefaultPaperSize();
    // On a machine with no default printer only the empty result can be checked.
    if (printer.isNull()) {
        EXPECT_FALSE(size.has_value());
        return;
    }
    const QSizeF expected = printer.defaultPageSize().size(QPageSize::Millimeter);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(size->widthMm, expected.width());
    EXPECT_EQ(size->heightMm, expected.height());
}

TEST(QtPrinterPaper, TheFallbackHasNoPrinterOnceTheQtOneIsGone)
{
    {
        QtPrinterPaper paper;
    }
    EXPECT_EQ(&PrinterPaper::Current(), &PrinterPaper::Fallback());
    EXPECT_FALSE(PrinterPaper::Current().DefaultPaperSize().has_value());
}

}  // namespace
}  // namespace qm
