#pragma once

#include "common/ui/GridCtrl.h"
#include "edit/CodeSplitting.h"

#include <vector>

namespace qm {

// The block layout of Code Splitting: 1000 rows headed "1" to "1000" and the columns "Block Type"
// (a list of "Fixed Length" and "Variable", "Fixed Length" at first), "Length" (two characters) and
// "Attribute" (a list of the attribute names). Entering a value moves to the next cell; the Length
// of a Variable row reads "NA" and is passed over to its Attribute. Greyed, the cells are grey.
class CCodeSplittingGrid : public CGridCtrl {
    Q_OBJECT

public:
    enum Column { kBlockTypeColumn = 0, kLengthColumn, kAttributeColumn, kColumnCount };
    static constexpr int kRows = 1000;

    explicit CCodeSplittingGrid(QWidget* parent = nullptr);

    // The block of every row whose Block Type is not empty, from the first row down.
    std::vector<CodeBlock> Blocks() const;
    // Grey cells (Split Character mode) or white ones.
    void SetGreyed(bool greyed);

protected:
    void OnSetup() override;
    void OnCellChange(int column, int row) override;
    void OnListChoice(int column, int row, const QString& choice) override;
};

}  // namespace qm
