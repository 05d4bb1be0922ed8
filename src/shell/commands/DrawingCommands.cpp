#include "document/Commands.h"
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "draw/JobTexts.h"
#include "draw/ui/PCPilingParams.h"
#include "draw/ui/PlotSheetParameters.h"
#include "draw/ui/SymbolDisplayDlg.h"
#include "draw/ui/SymbolLibraryDlg.h"
#include "draw/ui/TextDisplayDlg.h"
#include "shell/Qm1View.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

#include <QApplication>

namespace qm {

namespace {

using namespace command;

// "Text Display": the job's texts in the table; OK redraws every view of the job.
void ShowTextDisplay(CQm1Doc& document)
{
    JobTexts* texts = TextsOf(document);
    if (texts != nullptr && RunTextDisplay(*texts, QApplication::activeWindow()))
        document.UpdateAllViews(kHintJobData);
}

// "Symbol Library": the library's dialog; only its OK writes library.sym.
void ShowSymbolLibrary(CQm1Doc&)
{
    RunSymbolLibrary(QApplication::activeWindow());
}

// "Symbol Display": the job's placed symbols in the table; OK replaces them, and they are drawn so at
// the next drawing.
void ShowSymbolDisplay(CQm1Doc& document)
{
    CSymbolDisplayDlg dialog(document.GetSymbolsUsed(), QApplication::activeWindow());
    dialog.exec();
}

// The commands that open the plot sheet, each at its page.
template <int startPage, int pilingFocus = kPilingFocusGridNumber>
void OpenPlotSheet(CQm1View& view)
{
    view.OpenPlotSheet(startPage, pilingFocus);
}

constexpr CommandRow kRows[] = {
    // The plot parameter sheet
    {kPlotParameters, "P&lot Parameters", OnPlanView<&OpenPlotSheet<kSheetDetailsPage>>},
    {kStringAttributes, "String Attributes...", OnPlanView<&OpenPlotSheet<kStringParamPage>>},
    // The document's String Attributes, which serves it in the other views.
    {kStringAttributes, "String Attributes...", NoAction(Target::Document)},
    {kStringsToDisplay, "Strings to Display/Print...", OnPlanView<&OpenPlotSheet<kStringSelectionPage>>},
    {kGridCalculation, "Grid Calculation", OnPlanView<&OpenPlotSheet<kPilingPage>>},
    {kDisplacementSymbol, "Define Displacement Symbol",
     OnPlanView<&OpenPlotSheet<kPilingPage, kPilingFocusPileSymbols>>},
    {kCalculateDisplacements, "Calculate Displacements",
     OnPlanView<&OpenPlotSheet<kPilingPage, kPilingFocusOffset>>},
    {kPositionPlotWindow, "Position Plot Window", OnPlanView<&CQm1View::OnPositionPlotWindow>},
    // Symbols and texts
    {kInsertSymbol, "&Insert a Symbol...", OnPlanView<&CQm1View::OnInsertSymbol>},
    {kSymbolLibrary, "Symbol &Library...", OnDocument<ShowSymbolLibrary>},
    {kSymbolDisplay, "Symbol &Display...", OnDocument<ShowSymbolDisplay>},
    {kInsertText, "&Insert Text", OnPlanView<&CQm1View::OnInsertText>},
    {kTextDisplay, "Text &Display", OnDocument<ShowTextDisplay>},
    {kExportEmf, "Export EMF (Symbol)", OnPlanView<&CQm1View::OnExportEmf>},
    // Printing, for every view
    {kPrint, "&Print...\tCtrl+P", OnView<&CQmSuperView::OnFilePrint>},
    {kPrintPreview, "Print Pre&view", OnView<&CQmSuperView::OnFilePrintPreview>},
};

}  // namespace

std::span<const CommandRow> DrawingCommandRows()
{
    return kRows;
}

}  // namespace qm
