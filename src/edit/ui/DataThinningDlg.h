#pragma once

#include "edit/DataUtilities.h"

#include <QDialog>

class QButtonGroup;
class QLineEdit;

namespace qm {

class CQm1Doc;

// "Simple Data Thinning": the number of live points in the job, the number to select and the order
// to select them by. OK adds the thinned points to the point selection (ThinPoints); it refuses no
// number and the random order, which is not offered yet.
class CDataThinningDlg : public QDialog {
    Q_OBJECT

public:
    explicit CDataThinningDlg(CQm1Doc& document, QWidget* parent = nullptr);

private:
    void OnOK();

    CQm1Doc& document_;
    QLineEdit* wanted_ = nullptr;
    QButtonGroup* order_ = nullptr;
};

// Simple data thinning (command 33154): the dialog over the active window; after a thinning the
// roads are recalculated, the views drawn again and the user told how to move the points on.
void ThinJobPoints(CQm1Doc& document);

}  // namespace qm
