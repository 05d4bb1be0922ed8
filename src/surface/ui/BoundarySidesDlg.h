#pragma once

#include "surface/ui/BoundaryListDialog.h"

#include <vector>

namespace qm {

class CStringFolder;

// The question which side of each boundary string goes: every string as "ID<tab>inside",
// "ID<tab>outside" or "ID<tab>???" by its side flag (1, 2 or 0), the first undecided one selected.
// "INSIDE" and "OUTSIDE" decide the selected strings still undecided (flag 1 or 2), which stay
// selected; strings already decided keep their side. OK goes on, Cancel stops.
class CBoundarySidesDlg : public CBoundaryListDialog {
    Q_OBJECT

public:
    explicit CBoundarySidesDlg(QWidget* parent = nullptr);
    // The strings' IDs, one row each.
    void SetFolder(const CStringFolder& folder);
    // The flags, one a string of the folder, changed in place; the caller keeps them.
    void SetSides(std::vector<int>* sides);

private:
    void ShowRows();
    void Decide(int side);

    std::vector<std::string> ids_;
    std::vector<int>* sides_ = nullptr;
};

}  // namespace qm
