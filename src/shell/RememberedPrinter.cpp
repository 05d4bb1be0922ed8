/*
 * Writes a printer's name, paper and orientation to the profile and applies them to another
 * QPrinter later. UseRememberedPrinter reads back what RememberPrinter wrote, with name first,
 * then paper, then orientation. CurrentPrinter runs that same set-up on a temporary QPrinter to
 * learn the name and paper size, and CurrentPrinterPaper takes its answer from there.
 */
#include "shell/RememberedPrinter.h"

#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>

#include <string>
#include <utility>

namespace qm {

namespace {

constexpr char kSection[] = "PrinterDefaults";
constexpr char kNameKey[] = "Printername";
constexpr char kPaperKey[] = "Printerpaper";
constexpr char kWidthKey[] = "Printerwidth";
constexpr char kHeightKey[] = "Printerheight";
constexpr char kOrientationKey[] = "Printerorientation";
// The default for keys that are missing. It has to differ from 0, which is a real orientation
// (portrait).
constexpr int kNotSet = -1;

// The kept paper: its size code, else its width and height in millimetres; none when nothing usable
// was kept.
QPageSize RememberedPaper(const Profile& profile, bool landscape)
{
    const int code = profile.GetProfileInt(kSection, kPaperKey, kNotSet);
    if (code != kNotSet) {
        const QPageSize::PageSizeId id = QPageSize::id(code);
        // Code 0, written for a size that has none, maps to Custom like other unknown codes and
        // falls through to the width and height.
        if (id != QPageSize::Custom)
            return QPageSize(id);
    }
    int width = profile.GetProfileInt(kSection, kWidthKey, kNotSet);
    int height = profile.GetProfileInt(kSection, kHeightKey, kNotSet);
    // A missing key reads as -1, so one missing side is enough to give the invalid size that
    // UseRememberedPrinter skips.
    if (width <= 0 || height <= 0)
        return QPageSize();
    // The width and height are kept as the paper lies; the size is upright.
    if (landscape)
        std::swap(width, height);
    // A landscape sheet kept as 297 by 210 arrives here as 210 by 297; the orientation set
    // afterwards lays it down again.
    return QPageSize(QSizeF(width, height), QPageSize::Millimeter);
}

class QtInstalledPrinters final : public InstalledPrinters {
public:
    QStringList Names() override { return QPrinterInfo::availablePrinterNames(); }
    QString DefaultName() override { return QPrinterInfo::defaultPrinterName(); }
};

}  // namespace

InstalledPrinters& InstalledPrinters::Fallback()
{
    static QtInstalledPrinters qtPrinters;
    return qtPrinters;
}

void RememberPrinter(const QPrinter& printer)
{
    const QPageLayout layout = printer.pageLayout();
    const QRectF paper = layout.fullRect(QPageLayout::Millimeter);
    Profile& profile = Profile::Instance();
    profile.WriteProfileString(kSection, kNameKey, printer.printerName().toStdString());
    profile.WriteProfileInt(kSection, kPaperKey, layout.pageSize().windowsId());
    // The cast drops the fraction: a width of 215.9 mm is kept as 215.
    profile.WriteProfileInt(kSection, kWidthKey, static_cast<int>(paper.width()));
    profile.WriteProfileInt(kSection, kHeightKey, static_cast<int>(paper.height()));
    profile.WriteProfileInt(kSection, kOrientationKey,
                            layout.orientation() == QPageLayout::Landscape ? 1 : 0);
}

std::optional<PaperSizeMm> CurrentPrinterPaper()
{
    const std::optional<CurrentPrinterInfo> printer = CurrentPrinter();
    if (!printer)
        return std::nullopt;
    return printer->paper;
}

std::optional<CurrentPrinterInfo> CurrentPrinter()
{
    // Returning here also keeps UseRememberedPrinter from warning about a kept printer when none
    // is installed.
    if (InstalledPrinters::Current().Names().isEmpty())
        return std::nullopt;
    QPrinter printer;
    const QString name = UseRememberedPrinter(printer);
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    return CurrentPrinterInfo{name, PaperSizeMm{paper.width(), paper.height()}};
}

QString UseRememberedPrinter(QPrinter& printer)
{
    const Profile& profile = Profile::Instance();
    InstalledPrinters& installed = InstalledPrinters::Current();
    QString name = QString::fromStdString(profile.GetProfileString(kSection, kNameKey, ""));
    // The kept name stays in the profile, so the warning comes again at each call until that
    // printer is back or another is remembered.
    if (!name.isEmpty() && !installed.Names().contains(name)) {
        UiServices::Current().Message(kErrorOpeningPrinter, MessageIcon::Warning);
        name.clear();
    }
    if (name.isEmpty())
        name = installed.DefaultName();
    if (!name.isEmpty())
        printer.setPrinterName(name);
    const int orientation = profile.GetProfileInt(kSection, kOrientationKey, kNotSet);
    const bool landscape = orientation == 1;
    if (const QPageSize paper = RememberedPaper(profile, landscape); paper.isValid())
        printer.setPageSize(paper);
    if (orientation != kNotSet)
        printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    return name;
}

}  // namespace qm
