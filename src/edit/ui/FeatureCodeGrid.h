#pragma once

#include "common/ui/GridCtrl.h"
#include "document/FeatureCodeLibrary.h"

#include <QString>

#include <vector>

class QPlainTextEdit;

namespace qm {

// The table of a feature-code library: 1000 rows headed "1" to "1000" and the columns CODE, TYPE,
// ACTION, LAYER and FOLDER, whose cells take at most 8, 2, 20, 32 and 8 characters. A TYPE cell is a
// list of "Point", "Control", "Description" and "Replace": choosing one leaves its first letter in
// the cell and moves to the next cell. A click on a cell writes what its column takes into the help
// box.
class CFeatureCodeGrid : public CGridCtrl {
    Q_OBJECT

public:
    enum Column { kCodeColumn = 0, kTypeColumn, kActionColumn, kLayerColumn, kFolderColumn, kColumnCount };

    explicit CFeatureCodeGrid(QWidget* parent = nullptr);

    // The box the column help goes to (not owned).
    void SetHelpBox(QPlainTextEdit* helpBox) { helpBox_ = helpBox; }
    void ShowColumnHelp(int column, int row);
    // The help text of a column for a row of that TYPE.
    static QString ColumnHelp(int column, const QString& type);

    // Every row of the table, empty ones included, as Windows-1252 texts.
    std::vector<FeatureCodeRecord> Rows() const;
    // The records from the first row down; the rows below them emptied.
    void SetRows(const std::vector<FeatureCodeRecord>& records);

protected:
    void OnSetup() override;
    void OnCellChange(int column, int row) override;
    void OnListChoice(int column, int row, const QString& choice) override;
    void OnRowKey(int key) override;

private:
    // The cell kinds of every row: the TYPE list and the width limits of the other columns.
    void SetCellKinds();

    QPlainTextEdit* helpBox_ = nullptr;
};

}  // namespace qm
