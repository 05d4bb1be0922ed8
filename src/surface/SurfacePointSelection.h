#pragma once

#include "document/SelectionRanges.h"

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

class CPointStore;
class CSurface;

// What the Surface Point Selection page does to a surface's point ranges, code ranges and layer
// selections. Every edit goes to the surface at once, as a change.

// The rows of the page's three lists: "first\tlast\tstatus" for point and code ranges (codes at most
// 8 characters), "layer\t\tstatus" for layers; the status is "include" or "exclude".
std::vector<std::string> PointRangeRows(const CSurface& surface);
std::vector<std::string> CodeRangeRows(const CSurface& surface);
std::vector<std::string> LayerSelectionRows(const CSurface& surface);

// The entry as the range dialog shows it for editing.
std::string PointRangeText(std::int32_t number);

// Ranges typed in the range dialog: the point numbers read as whole numbers (text that is not a
// number reads as 0), codes and layer names cut to their stored lengths; choice 1 excludes, any
// other includes.
void AddPointRangeFromText(CSurface& surface, const std::string& min, const std::string& max, int choice);
void AddCodeRangeFromText(CSurface& surface, const std::string& min, const std::string& max, int choice);
void AddLayerSelectionFromText(CSurface& surface, const std::string& layer, int choice);
void EditPointRangeFromText(CSurface& surface, int row, const std::string& min, const std::string& max,
                            int choice);
void EditCodeRangeFromText(CSurface& surface, int row, const std::string& min, const std::string& max,
                           int choice);

// The rows selected in each of the three lists.
struct SelectedSelectionRows {
    std::vector<int> points;
    std::vector<int> codes;
    std::vector<int> layers;
};

// Deletes the selected rows' entries, from the bottom up.
void RemoveSelectedEntries(CSurface& surface, const SelectedSelectionRows& rows);
// Gives the selected rows' entries the status (1 include, 0 exclude).
void SetSelectedEntriesStatus(CSurface& surface, const SelectedSelectionRows& rows, std::int32_t include);

// The choices of the Reset dialog.
enum class SelectionReset { All = 0, PointRanges = 1, CodeRanges = 2, Layers = 3 };

// All: the three below. PointRanges: one include range from the lowest to the highest live point
// number; CodeRanges: one from the lowest to the highest code; Layers: no layer selections.
void ResetSelections(CSurface& surface, SelectionReset choice, CPointStore& store);

// Selected Points: the surface's selections become one include range per run of consecutive
// numbers of the selected points, which are sorted ascending in place.
void SelectPointsAsRanges(CSurface& surface, std::vector<std::int32_t>& selectedPoints);

}  // namespace qm
