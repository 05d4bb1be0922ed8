#pragma once

namespace qm {

// The size of an FPF plot's sheet in metres.
struct FpfSheet {
    double width = 0.0;
    double height = 0.0;
};

// The default printer's paper; without one, A4 (0.21 by 0.297), which is said.
FpfSheet FpfSheetSize();

}  // namespace qm
