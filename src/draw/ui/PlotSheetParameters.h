#pragma once

#include "draw/ui/PCSheetDetailsPge.h"
#include "plot/PlotSheetSession.h"
#include "plot/PlotSheetVisibleFlags.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QTabWidget;

namespace qm {

class CPlotControlParams;
class CQm1Doc;
class DataExchange;
class PlotSheetPage;

// The sheet's pages in their order; a command opens the sheet at one of them.
enum PlotSheetPageIndex : int {
    kSheetDetailsPage = 0,
    kPointParamPage = 1,
    kPointSelectionPage = 2,
    kStringParamPage = 3,
    kStringSelectionPage = 4,
    kContoursPage = 5,
    kPilingPage = 6,
};

// Where the sheet opens: its page and, for the Piling page, where the focus goes (PilingFocus).
struct PlotSheetStart {
    int page = kSheetDetailsPage;
    int pilingFocus = 0;
};

// What the program around the sheet gives it.
struct PlotSheetHost {
    // OK has the view drawn again.
    std::function<void()> redraw;
    // The printer the Sheet Details page shows and changes.
    SheetPrinterAccess printer;
    // The String Selection page, made by the string editing, whose tree it shows.
    std::unique_ptr<PlotSheetPage> stringSelection;
};

// The modal sheet "View-Print-Export Control" of a view's plot-control record. It works on a copy
// of the record and of the job's class definitions and keeps the strings' visible flags: only OK
// gives the copies back, writes <job>.pcp and the Plot# set, marks the document's plot parameters
// changed and has the view redrawn; Cancel gives the visible flags back. Plot# and Load/Save Defs
// sit beside the buttons.
class CPlotSheetParameters final : public QDialog {
public:
    CPlotSheetParameters(CQm1Doc& document, CPlotControlParams& record, PlotSheetStart start,
                         PlotSheetHost host, QWidget* parent = nullptr);
    ~CPlotSheetParameters() override;

    int GetPlotNumber() const { return session_.PlotNumber(); }
    CPCSheetDetailsPge& SheetDetails() { return *sheetDetails_; }

    void accept() override;
    void reject() override;

private:
    // The active page takes its controls' values; false when one was refused.
    bool TakeActivePage();
    void ShowPages();
    void OnPlotNumberEdited();
    void OnLoadDefs();
    void OnSaveDefs();

    CQm1Doc& document_;
    PlotSheetSession session_;
    PlotSheetVisibleFlags visibleFlags_;
    std::function<void()> redraw_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* plotNumber_ = nullptr;
    CPCSheetDetailsPge* sheetDetails_ = nullptr;
    std::vector<PlotSheetPage*> pages_;
};

}  // namespace qm
