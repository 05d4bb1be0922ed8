#include "cogo/ui/BearingDistanceDlg.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "draw/ui/MetafileNameDlg.h"
#include "edit/ui/EditQueryDlg.h"
#include "shell/Qm1View.h"

namespace qm {

void CQm1View::OpenBearingDistance(bool radiate)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || !CanOpenCalculationDialog())
        return;
    auto* dialog = new CBearingDistanceDlg(CalculationSetting{this, this, *document}, radiate, this);
    KeepCalculationDialog(dialog);
    dialog->show();
}

void CQm1View::OpenEditQuery()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    // One Edit / Query is enough: the one open comes to the front.
    for (QWidget* open : {m_currentDialog.data(), m_dialogBeneath.data()}) {
        if (qobject_cast<CEditQueryDlg*>(open) != nullptr) {
            open->raise();
            open->activateWindow();
            return;
        }
    }
    auto* dialog = new CEditQueryDlg(CalculationSetting{this, this, *document},
                                     ApplicationOptions::Current().coordinateOrder, this);
    KeepCalculationDialog(dialog);
    dialog->show();
}

// The dialog's closing repaints the view on Windows, which records the metafile; here the view is
// drawn again for it.
void CQm1View::OnExportEmf()
{
    CMetafileNameDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted) {
        m_transforms.m_emfExport = 0;
        return;
    }
    m_transforms.m_emfExport = 1;
    m_emfFileName = dialog.m_fileName;
    Redraw();
}

}  // namespace qm
