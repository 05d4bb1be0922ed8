/*
 * Carries the page's edits of point ranges, code ranges and layer selections into a CSurface.
 * Small helpers turn the dialog's text and choice into numbers and include flags, which go on to
 * the surface's add and set methods. Removing entries and changing their status share one walk
 * over the selected rows, while the bulk operations empty a list before they add new ranges to it.
 * Rows are indexes into the surface's own lists, so a selection goes stale once entries are
 * removed.
 */
#include "surface/SurfacePointSelection.h"

#include "common/NumberText.h"
#include "document/SelectionRangeRows.h"
#include "jobdb/PointStore.h"
#include "plot/PlotSheetSession.h"
#include "surface/Surface.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace qm {

namespace {

std::int32_t IncludeOfChoice(int choice)
{
    // The dialog's choice and the stored flag run opposite ways: choice 1 becomes 0, while 0 or an
    // unset -1 becomes 1.
    return choice == 1 ? 0 : 1;
}

std::int32_t WholeNumber(const std::string& text)
{
    // Reading stops at the first character that cannot belong to the number, so "12a" gives 12.
    return static_cast<std::int32_t>(std::atol(text.c_str()));
}

// Visits the selected rows of each list from the bottom up.
void ForEachSelectedRow(const SelectedSelectionRows& rows, const std::function<void(int)>& point,
                        const std::function<void(int)>& code, const std::function<void(int)>& layer)
{
    // Takes the list by value, so the sort leaves the caller's selection as it was.
    const auto walk = [](std::vector<int> selected, const std::function<void(int)>& visit) {
        // Sorting through reverse iterators gives descending order. With rows 2 and 5 selected, 5
        // is visited first; removing 2 first would shift the old row 5 to 4 and the wrong entry
        // would go. A row listed twice is visited twice.
        std::sort(selected.rbegin(), selected.rend());
        for (int row : selected)
            visit(row);
    };
    walk(rows.points, point);
    walk(rows.codes, code);
    walk(rows.layers, layer);
}

}  // namespace

std::vector<std::string> PointRangeRows(const CSurface& surface)
{
    return SelectionRows(surface.PointRanges());
}

std::vector<std::string> CodeRangeRows(const CSurface& surface)
{
    return SelectionRows(surface.CodeRanges());
}

std::vector<std::string> LayerSelectionRows(const CSurface& surface)
{
    return SelectionRows(surface.LayerSelections());
}

std::string PointRangeText(std::int32_t number)
{
    return FormatC("%ld", static_cast<long>(number));
}

void AddPointRangeFromText(CSurface& surface, const std::string& min, const std::string& max, int choice)
{
    surface.AddPointRange(WholeNumber(min), WholeNumber(max), IncludeOfChoice(choice), false);
}

void AddCodeRangeFromText(CSurface& surface, const std::string& min, const std::string& max, int choice)
{
    surface.AddCodeRange(min, max, IncludeOfChoice(choice), false);
}

void AddLayerSelectionFromText(CSurface& surface, const std::string& layer, int choice)
{
    surface.AddLayerSelection(layer, IncludeOfChoice(choice), false);
}

void EditPointRangeFromText(CSurface& surface, int row, const std::string& min, const std::string& max,
                            int choice)
{
    // The entry is changed field by field in place, so it keeps its row in the list.
    surface.SetPointRangeFrom(row, WholeNumber(min));
    surface.SetPointRangeTo(row, WholeNumber(max));
    surface.SetPointRangeInclude(row, IncludeOfChoice(choice));
}

void EditCodeRangeFromText(CSurface& surface, int row, const std::string& min, const std::string& max,
                           int choice)
{
    surface.SetCodeRangeFrom(row, min);
    surface.SetCodeRangeTo(row, max);
    surface.SetCodeRangeInclude(row, IncludeOfChoice(choice));
}

void RemoveSelectedEntries(CSurface& surface, const SelectedSelectionRows& rows)
{
    ForEachSelectedRow(
        rows, [&](int row) { surface.RemovePointRange(row); }, [&](int row) { surface.RemoveCodeRange(row); },
        [&](int row) { surface.RemoveLayerSelection(row); });
}

void SetSelectedEntriesStatus(CSurface& surface, const SelectedSelectionRows& rows, std::int32_t include)
{
    ForEachSelectedRow(
        rows, [&](int row) { surface.SetPointRangeInclude(row, include); },
        [&](int row) { surface.SetCodeRangeInclude(row, include); },
        [&](int row) { surface.SetLayerInclude(row, include); });
}

void ResetSelections(CSurface& surface, SelectionReset choice, CPointStore& store)
{
    const bool all = choice == SelectionReset::All;
    if (all || choice == SelectionReset::PointRanges) {
        surface.RemoveAllPointRanges();
        surface.AddPointRange(store.GetLowestNumber(), store.GetHighestNumber(), 1, false);
    }
    if (all || choice == SelectionReset::CodeRanges) {
        surface.RemoveAllCodeRanges();
        surface.AddCodeRange(store.GetLowestCode(), store.GetHighestCode(), 1, false);
    }
    if (all || choice == SelectionReset::Layers) {
        surface.RemoveAllLayerSelections();
        // No range is added in this branch, so the change is marked here directly.
        surface.m_modified = 1;
    }
}

void SelectPointsAsRanges(CSurface& surface, std::vector<std::int32_t>& selectedPoints)
{
    // All three lists are emptied, so that no earlier code or layer entry still has a say in which
    // points are taken.
    surface.RemoveAllPointRanges();
    surface.RemoveAllCodeRanges();
    surface.RemoveAllLayerSelections();
    // Selected points 7, 3, 4 are sorted to 3, 4, 7 and give the ranges 3 to 4 and 7 to 7.
    std::vector<PointRange> ranges = RangesOfSelectedPoints(selectedPoints);
    // No point selected: a range that takes no point, not one that leaves every point in.
    if (ranges.empty())
        ranges.push_back(PointRange{-1, -1, 1});
    for (const PointRange& range : ranges)
        surface.AddPointRange(range.from, range.to, range.include, false);
}

}  // namespace qm
