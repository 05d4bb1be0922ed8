#pragma once

#include <array>
#include <vector>

namespace qm {

// One row of a variable-width template table in metres: the chainage and the two values that
// replace a template element's values there.
struct VariableWidthRecord {
    double chainage = 0.0;
    double firstValue = 0.0;
    double secondValue = 0.0;
};

// The document's block of variable-width template tables 0 to 99, each filled from its file on first
// use by the cross-section builder and kept until the document clears the block.
inline constexpr int kVariableWidthTableCount = 100;
using VariableWidthTables = std::array<std::vector<VariableWidthRecord>, kVariableWidthTableCount>;

}  // namespace qm
