#pragma once

#include "common/PilingGridGeometry.h"

#include <QDialog>

#include <vector>

namespace qm {

class CPilingSnapGrid;
class CQm1Doc;

// "Piling Snap Grid": the table of pile structures and location lists; "Snap Pilings" inserts each
// row's structure at the piles of its list on its grid, numbering new points from the first number,
// and closes. The rows start empty each time.
class CPilingSnapTableDlg final : public QDialog {
    Q_OBJECT

public:
    CPilingSnapTableDlg(CQm1Doc& document, std::vector<PilingGridNodes> grids, int firstNumber,
                        QWidget* parent = nullptr);

    CPilingSnapGrid& Grid() const { return *grid_; }
    void OnSnapPilings();

private:
    CQm1Doc& document_;
    std::vector<PilingGridNodes> grids_;
    int firstNumber_;
    CPilingSnapGrid* grid_;
};

}  // namespace qm
