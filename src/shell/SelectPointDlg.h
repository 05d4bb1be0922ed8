#pragma once

#include <QDialog>

#include <vector>

class QListWidget;

namespace qm {

class CPointStore;

// "Select the appropriate point": the points a pick found near the cursor, one line each ("Pt" and
// the point number), nearest first with the first line selected. OK or a double click on a line
// moves the chosen point's record index to the front of the candidates, the others keeping their
// order; Cancel leaves the candidates as they were.
class CSelectPointDlg : public QDialog {
    Q_OBJECT

public:
    // candidates: record indexes in the store, nearest first; the dialog reorders them on OK.
    CSelectPointDlg(CPointStore& store, std::vector<int>& candidates, QWidget* parent = nullptr);

private:
    // Moves the selected candidate to the front and closes the dialog.
    void TakeSelected();

    std::vector<int>& candidates_;
    QListWidget* points_ = nullptr;
};

}  // namespace qm
