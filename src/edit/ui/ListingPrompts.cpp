/*
 * Each prompt runs its dialog on the stack and reads the choice before the dialog is destroyed.
 * Anything but acceptance gives an empty optional, which a caller can tell from values accepted
 * unchanged.
 */
#include "edit/ui/ListingPrompts.h"

#include "edit/ui/PointListingDlg.h"
#include "edit/ui/ShortLineParamsDlg.h"
#include "edit/ui/StringListFormatDlg.h"

#include <QApplication>

namespace qm {

std::optional<PointListSettings> QtPointListingPrompt::Ask(const PointListSettings& settings,
                                                           int coordinateOrder)
{
    CPointListingDlg dialog(settings, coordinateOrder, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Settings();
}

std::optional<StringListOptions> QtStringListFormatPrompt::Ask()
{
    // No starting options come from the caller, so the dialog itself settles what it opens with.
    CStringListFormatDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Options();
}

std::optional<int> QtShortLineModePrompt::Ask(int mode)
{
    CShortLineParamsDlg dialog(mode, QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.Mode();
}

}  // namespace qm
