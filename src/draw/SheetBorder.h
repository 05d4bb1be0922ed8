#pragma once

#include <string>

namespace qm {

class DeviceContext;
class SymbolLibrary;
struct PlanPaintContext;

// The line width of the frame drawn when there is no border picture: 0.3 mm.
inline constexpr int kSheetFrameWidth = 3;

// The border of a printed sheet (0.1 mm, y up from the lower left of the drawable area): the picture
// of the first library entry whose name equals the border name without regard to case and whose
// picture loads, played from (1 mm, 1 mm) to (width + 1, height + 1) mm of the entry; otherwise a
// black frame 0.3 mm wide 0.1 mm inside the drawable area. Nothing on a device that is not printing.
void DrawSheetBorder(DeviceContext& dc, const std::string& borderName, const SymbolLibrary& library,
                     const std::string& variableFolder);
// The border named by the plot parameters, with the program's library and Variable folder.
void DrawSheetBorder(PlanPaintContext& context);

}  // namespace qm
