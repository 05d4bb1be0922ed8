#pragma once

#include "surface/ui/BoundaryListDialog.h"

namespace qm {

class CStringFolder;

// The warning that some boundary strings are open: every string of the folder in order as
// "ID<tab>closed" or "ID<tab>open", the open ones selected. "IGNORE THEM" (accepted) goes on
// without them, Cancel (rejected) stops. The folder's closed flags must be current.
class COpenBoundariesDlg : public CBoundaryListDialog {
    Q_OBJECT

public:
    explicit COpenBoundariesDlg(QWidget* parent = nullptr);
    void SetFolder(const CStringFolder& folder);
};

}  // namespace qm
