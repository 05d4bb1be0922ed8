#pragma once

#include "document/ui/SelectionListsPanel.h"

#include <QWidget>

#include <cstdint>
#include <vector>

class QLabel;

namespace qm {

class CPointStore;
class CSurface;
class CSurfaceList;
struct SelectedSelectionRows;

// The Modes sheet's "Surface Point Selection" page: the point ranges, code ranges and layer
// selections of the sheet's active surface, each entry included or excluded. Row i of a list shows
// entry i of the surface's list; every edit goes to the surface at once.
class CSurfPointSelPge final : public QWidget {
public:
    explicit CSurfPointSelPge(QWidget* parent = nullptr);

    void SetPointStore(CPointStore* store) { store_ = store; }
    // activeNumber is the sheet's, outliving the page.
    void SetSurfaceList(CSurfaceList* surfaces, std::int16_t* activeNumber);
    // The document's selected point numbers, for Selected Points (sorted there in place).
    void SetSelection(std::vector<std::int32_t>* selectedPoints) { selectedPoints_ = selectedPoints; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    using List = SelectionListsPanel::List;
    static constexpr List kPoints = SelectionListsPanel::kPoints;
    static constexpr List kCodes = SelectionListsPanel::kCodes;
    static constexpr List kLayers = SelectionListsPanel::kLayers;

    void BuildControls();
    // Finds the sheet's active surface and shows its lists, the first point range selected.
    void TakeActiveSurface();
    void FillLists();
    SelectedSelectionRows AllSelectedRows() const;
    void OnAdd();
    void OnEdit();
    // Add or Edit of a range list; false when the list is not the one to act on.
    bool AddRange(List list);
    bool EditRange(List list);
    void OnRemove();
    void SetSelectedStatus(std::int32_t include);
    void OnReset();
    void OnSelectedPoints();

    CPointStore* store_ = nullptr;
    CSurfaceList* surfaces_ = nullptr;
    CSurface* surface_ = nullptr;
    std::int16_t* activeNumber_ = nullptr;
    std::vector<std::int32_t>* selectedPoints_ = nullptr;
    SelectionListsPanel* lists_ = nullptr;
    QLabel* number_ = nullptr;
};

}  // namespace qm
