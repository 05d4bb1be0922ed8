/*
 * Opens the plan view's dialogs and acts on what they return. Calculation dialogs are modeless:
 * each is created on the heap, handed to KeepCalculationDialog and then shown, while Join is held
 * apart in m_joinDialog. The symbol and metafile dialogs are locals run with exec(), and only an
 * accepted one arms the symbol tool or starts the metafile drawing. The plot sheet also runs to
 * its end in exec(), reaching the view and the printer through callbacks.
 */
#include "cogo/ui/BearingDistanceDlg.h"
#include "cogo/ui/JoinDlg.h"
#include "common/DeviceMapping.h"
#include "document/ApplicationOptions.h"
#include "document/Qm1Doc.h"
#include "draw/ui/InsertTextDlg.h"
#include "draw/ui/MetafileNameDlg.h"
#include "draw/ui/PCSheetDetailsPge.h"
#include "draw/ui/PlotSheetParameters.h"
#include "draw/ui/SymbolDetailsDlg.h"
#include "edit/ui/EditQueryDlg.h"
#include "edit/ui/PCStringSelection.h"
#include "shell/Qm1App.h"
#include "shell/Qm1View.h"
#include "shell/RememberedPrinter.h"

#include <cmath>

namespace qm {

void CQm1View::OpenBearingDistance(bool radiate)
{
    OpenCalculationDialog([this, radiate](const CalculationSetting& setting) {
        return new CBearingDistanceDlg(setting, radiate, this);
    });
}

// Takes a callback instead of a finished dialog, so nothing is allocated when there is no document
// or CanOpenCalculationDialog refuses.
void CQm1View::OpenCalculationDialog(const std::function<QWidget*(const CalculationSetting& setting)>& make)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || !CanOpenCalculationDialog())
        return;
    QWidget* dialog = make(CalculationSetting{this, this, *document});
    KeepCalculationDialog(dialog);
    dialog->show();
}

void CQm1View::OnJoin()
{
    CQm1Doc* document = GetDocument();
    // Join does not ask CanOpenCalculationDialog; a set m_joinDialog is what bars a second one.
    if (document == nullptr || m_joinDialog != nullptr)
        return;
    auto* dialog = new CJoinDlg(CalculationSetting{this, this, *document}, this);
    m_joinDialog = dialog;
    dialog->show();
}

void CQm1View::OpenEditQuery()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr)
        return;
    // One Edit / Query is enough: the one open comes to the front.
    for (QWidget* open : {m_currentDialog.data(), m_dialogBeneath.data()}) {
        // qobject_cast gives null for an empty slot as well as for a dialog of another kind, so
        // neither needs a test of its own.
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

void CQm1View::OnInsertSymbol()
{
    CSymbolDetailsDlg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const double size = dialog.m_symbolSize * dialog.m_scaleFactor;
    // Subtracting the screen position of world 0 takes out the view's offset and leaves a length
    // in pixels. A symbol size of 2 at factor 1.5, for example, is measured from world 0 to world
    // 3.
    const double pixels = std::trunc(m_transforms.WorldToScreenX(size)) - m_transforms.WorldToScreenX(0.0);
    m_symbolTool.Arm(dialog.m_symbolName, dialog.m_scaleFactor, dialog.m_rotation, TruncateToDevice(pixels));
}

void CQm1View::OpenPlotSheet(int startPage, int pilingFocus)
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || m_plotParams == nullptr)
        return;
    PlotSheetHost host;
    host.redraw = [this] { InvalidateView(); };
    // The printer is looked up at each call, so one changed through setUp is seen the next time
    // the sheet asks.
    host.printer.current = []() -> std::optional<SheetPrinter> {
        const std::optional<CurrentPrinterInfo> printer = CurrentPrinter();
        if (!printer)
            return std::nullopt;
        return SheetPrinter{printer->name.toStdString(),
                            PaperSize{printer->paper.width, printer->paper.height}};
    };
    host.printer.setUp = [] {
        if (CQm1App* app = CQm1App::Instance())
            app->OnPrintSetup();
    };
    host.stringSelection = std::make_unique<CPCStringSelection>(*document);
    CPlotSheetParameters sheet(*document, *m_plotParams, PlotSheetStart{startPage, pilingFocus},
                               std::move(host), this);
    sheet.exec();
}

void CQm1View::OnInsertText()
{
    CQm1Doc* document = GetDocument();
    if (document == nullptr || !CanOpenCalculationDialog())
        return;
    auto* dialog = new CInsertTextDlg(CalculationSetting{this, this, *document}, this);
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
    // The flag and the file name must both be set before Redraw asks for the drawing that is
    // recorded.
    m_transforms.m_emfExport = 1;
    m_emfFileName = dialog.m_fileName;
    Redraw();
}

}  // namespace qm
