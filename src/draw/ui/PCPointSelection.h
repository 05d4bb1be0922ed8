#pragma once

#include "document/ui/PlotSheetPage.h"
#include "document/ui/SelectionListsPanel.h"

#include <cstdint>
#include <vector>

class QButtonGroup;

namespace qm {

class CPlotControlParams;
class CPointStore;

// The plot sheet's page "Point Selection": points plotted by their layers' switches or by the
// record's three lists of point ranges, code ranges and layers, each entry included or excluded.
// Line i of a list always shows entry i of the record's list; the page edits the lists in place
// (the sheet works on a copy of the record). Only the mode passes through the page values.
class CPCPointSelection final : public PlotSheetPage {
public:
    CPCPointSelection(int& mode, CPlotControlParams& record, CPointStore& store,
                      std::vector<std::int32_t>& selectedPoints, QWidget* parent = nullptr);

    // Loading shows the mode and refills the three lists from the record.
    void Exchange(DataExchange& dx) override;

private:
    using List = SelectionListsPanel::List;
    static constexpr List kPoints = SelectionListsPanel::kPoints;
    static constexpr List kCodes = SelectionListsPanel::kCodes;
    static constexpr List kLayers = SelectionListsPanel::kLayers;

    void BuildControls();
    void FillPointRanges();
    void FillCodeRanges();
    void FillLayerSelections();
    void OnModeChange();
    void AddOrEdit(bool edit);
    // Edit of the only selected line of a range list, or Add; false when the list is not the one
    // to act on.
    bool AddOrEditRange(List list, bool edit);
    void AddLayer();
    void OnRemove();
    void SetSelectedEntriesIncluded(int include);
    void OnReset();
    void OnSelectedPoints();

    int& mode_;
    CPlotControlParams& record_;
    CPointStore& store_;
    std::vector<std::int32_t>& selectedPoints_;
    QButtonGroup* modeGroup_ = nullptr;
    SelectionListsPanel* lists_ = nullptr;
};

}  // namespace qm
