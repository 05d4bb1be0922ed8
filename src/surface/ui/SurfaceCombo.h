#pragma once

#include <QComboBox>

namespace qm {

class CSurfaceList;

// The combo of every dialog that chooses a surface: one row "name (type name)" per surface of a list,
// in list order, each row keeping its surface's number, so that the surface chosen is the one of
// that row whatever the names are (renamed, holding brackets, or two surfaces of one name).
class SurfaceCombo : public QComboBox {
    Q_OBJECT

public:
    explicit SurfaceCombo(QWidget* parent = nullptr);

    // Empties the combo and lists the surfaces; no row is selected.
    void FillSurfaces(const CSurfaceList& surfaces);
    // Selects the row of the surface of that number; false, with the selection left, when no row
    // has it.
    bool SelectSurface(int number);
    // The number of the surface of the selected row; 0 when none is selected.
    int SelectedSurfaceNumber() const;
};

}  // namespace qm
