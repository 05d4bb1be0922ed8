/*
 * Puts each boundary question as a modal dialog built for that one call; accepting it gives true,
 * any other ending false.
 */
#include "shell/BoundaryQuestionDialogs.h"

#include "surface/ui/BoundarySidesDlg.h"
#include "surface/ui/OpenBoundariesDlg.h"

namespace qm {

bool BoundaryQuestionDialogs::IgnoreOpenStrings(const CStringFolder& folder)
{
    COpenBoundariesDlg dialog(parent_);
    dialog.SetFolder(folder);
    return dialog.exec() == QDialog::Accepted;
}

bool BoundaryQuestionDialogs::DecideSides(const CStringFolder& folder, std::vector<int>& sides)
{
    CBoundarySidesDlg dialog(parent_);
    dialog.SetFolder(folder);
    // The dialog works on the caller's own vector through this pointer.
    dialog.SetSides(&sides);
    return dialog.exec() == QDialog::Accepted;
}

}  // namespace qm
