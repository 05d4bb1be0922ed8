// The contour label commands: Auto (the document's) and Manual (the plan view's).

#include "shell/ContourLabelCommands.h"

#include "document/Qm1Doc.h"
#include "platform/UiServices.h"
#include "shell/Qm1View.h"
#include "surface/ContourSet.h"
#include "surface/ContourSetPart.h"
#include "surface/ui/LabelDistanceDlg.h"

#include <QApplication>

namespace qm {

namespace {

constexpr const char* kEnterLabelLines = "Enter lines to indicate where contour labels are to be positioned";

}  // namespace

void RunAutoContourLabels(CQm1Doc& document)
{
    // Without a contour set the command ends before the user is asked for a distance.
    CContourSet* contours = ContoursOf(document);
    if (contours == nullptr)
        return;
    CLabelDistanceDlg dialog(QApplication::activeWindow());
    if (dialog.exec() != QDialog::Accepted)
        return;
    // A result of 0 leaves the views alone, so they are redrawn only after labels were made.
    if (contours->AutoLabel(dialog.m_distance) != 0)
        document.UpdateAllViews(kHintJobData);
}

void CQm1View::OnManualContourLabels()
{
    // Earlier modes are cancelled before the label tool is armed, so none goes on beside it.
    CancelModes();
    m_contourLabelTool.Arm();
    UiServices::Current().Status(kEnterLabelLines);
}

}  // namespace qm
