/*
 * Checks how UseRememberedPrinter chooses a printer and its paper from what the profile keeps.
 * Each test writes the kept values into a profile file in a temporary folder, calls the function
 * on a new QPrinter and looks at the returned name, the page size or the messages shown.
 */
#include "shell/RememberedPrinter.h"

#include "PrinterTesting.h"
#include "platform/Profile.h"
#include "testing/ScriptedUiServices.h"
#include "testing/TempFolder.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

#include <gtest/gtest.h>

namespace qm::test {
namespace {

class RememberedPrinterTest : public ::testing::Test {
protected:
    // The profile is redirected before a test body runs, so the values written by Keep and
    // KeepName land in the temporary folder.
    void SetUp() override { Profile::SetLocationForTests((folder_.Path() / "quillmark.ini").string()); }
    void TearDown() override { Profile::SetLocationForTests(""); }

    void Keep(const char* key, int value)
    {
        Profile::Instance().WriteProfileInt("PrinterDefaults", key, value);
    }
    void KeepName(const char* name)
    {
        Profile::Instance().WriteProfileString("PrinterDefaults", "Printername", name);
    }

    TempFolder folder_;
    ScriptedUiServices ui_;
    FixedPrinterList printers_;
};

TEST_F(RememberedPrinterTest, WithoutAKeptNameTheSystemsDefaultPrinterIsTaken)
{
    QPrinter printer;
    EXPECT_EQ(UseRememberedPrinter(printer), QStringLiteral("Office"));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(RememberedPrinterTest, AKeptPrinterStillInstalledIsTaken)
{
    KeepName("Plotter");
    QPrinter printer;
    EXPECT_EQ(UseRememberedPrinter(printer), QStringLiteral("Plotter"));
    EXPECT_TRUE(ui_.Messages().empty());
}

TEST_F(RememberedPrinterTest, AKeptPrinterThatIsGoneIsReportedEachTimeAndTheDefaultTaken)
{
    // This name is not among the printers of the list, so the default, "Office", must be used.
    KeepName("Removed");
    for (int preparation = 0; preparation < 2; ++preparation) {
        QPrinter printer;
        EXPECT_EQ(UseRememberedPrinter(printer), QStringLiteral("Office"));
    }
    // One message per call: the second preparation warns again, so the first has not replaced or
    // cleared the kept name.
    EXPECT_EQ(ui_.Messages(), (std::vector<std::string>{"error opening printer", "error opening printer"}));
}

TEST_F(RememberedPrinterTest, APaperCodeSetsThePaperAndTheSizeKeptServesOnlyWithoutOne)
{
    // The second case keeps 100 by 150 beside code 9 and still expects A4, so a code outranks a
    // size. The last has -1 for no code, and its 123 by 177 mm become a custom size.
    const struct {
        int code;
        int width;
        int height;
        QPageSize::PageSizeId expected;
        QSizeF customMm;
    } cases[] = {
        {9, -1, -1, QPageSize::A4, {}},
        {9, 100, 150, QPageSize::A4, {}},
        {8, -1, -1, QPageSize::A3, {}},
        {1, -1, -1, QPageSize::Letter, {}},
        {-1, 123, 177, QPageSize::Custom, {123.0, 177.0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // All three values are written in each round, so nothing from the previous case remains.
        Keep("Printerpaper", c.code);
        Keep("Printerwidth", c.width);
        Keep("Printerheight", c.height);
        QPrinter printer;
        UseRememberedPrinter(printer);
        const QPageSize size = printer.pageLayout().pageSize();
        EXPECT_EQ(size.id(), c.expected);
        if (c.expected == QPageSize::Custom) {
            // Half a millimetre leaves room for rounding, for example to whole points of about
            // 0.35 mm.
            EXPECT_NEAR(size.size(QPageSize::Millimeter).width(), c.customMm.width(), 0.5);
            EXPECT_NEAR(size.size(QPageSize::Millimeter).height(), c.customMm.height(), 0.5);
        }
    }
}

}  // namespace
}  // namespace qm::test
