#pragma once

#include "document/SymbolsFile.h"

#include <QDialog>

#include <vector>

namespace qm {

class CGridCtrl;

// "Symbol Display Table": every symbol placed in the job, a row each (name, east, north, point,
// scale, rotation), edited in place in a table of 100 rows and 100 more at a time for a longer list.
// OK makes the job's list the rows that have a name, in row order; Cancel changes nothing.
class CSymbolDisplayDlg : public QDialog {
    Q_OBJECT

public:
    CSymbolDisplayDlg(std::vector<SymbolUse>& symbols, QWidget* parent = nullptr);

    void accept() override;

private:
    void OnInitDialog();

    std::vector<SymbolUse>& symbols_;
    CGridCtrl* grid_ = nullptr;
};

}  // namespace qm
