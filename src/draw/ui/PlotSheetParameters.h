#pragma once

#include "plot/PlotSheetSession.h"

#include <QDialog>

#include <functional>
#include <vector>

class QLineEdit;
class QTabWidget;

namespace qm {

class CPCSheetDetailsPge;
class CPlotControlParams;
class CQm1Doc;
class DataExchange;
class PlotSheetPage;

// The modal sheet "View-Print-Export Control" of a view's plot-control record. It works on a copy
// of the record and of the job's class definitions: only OK gives them back, writes <job>.pcp and
// the Plot# set, marks the document's plot parameters changed and has the view redrawn (by the
// caller's redraw). Plot# and Load/Save Defs sit beside the buttons.
class CPlotSheetParameters final : public QDialog {
public:
    CPlotSheetParameters(CQm1Doc& document, CPlotControlParams& record, int startPage,
                         std::function<void()> redraw, QWidget* parent = nullptr);
    ~CPlotSheetParameters() override;

    int GetPlotNumber() const { return session_.PlotNumber(); }
    CPCSheetDetailsPge& SheetDetails() { return *sheetDetails_; }

    void accept() override;

private:
    // The active page takes its controls' values; false when one was refused.
    bool TakeActivePage();
    void ShowPages();
    void OnPlotNumberEdited();
    void OnLoadDefs();
    void OnSaveDefs();

    CQm1Doc& document_;
    PlotSheetSession session_;
    std::function<void()> redraw_;
    QTabWidget* tabs_ = nullptr;
    QLineEdit* plotNumber_ = nullptr;
    CPCSheetDetailsPge* sheetDetails_ = nullptr;
    std::vector<PlotSheetPage*> pages_;
};

}  // namespace qm
