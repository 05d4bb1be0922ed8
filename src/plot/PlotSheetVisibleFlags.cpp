/*
 * Takes a snapshot of string visibility per folder and writes it back on request. Items without a
 * folder are skipped. Flags are matched by string index, and the folders are kept as bare
 * pointers, so they must still exist when Restore runs.
 */
#include "plot/PlotSheetVisibleFlags.h"

#include "jobdb/StringFolder.h"
#include "jobdb/StringFolderItem.h"

#include <algorithm>

namespace qm {

PlotSheetVisibleFlags::PlotSheetVisibleFlags(const StringFolderItems& folders)
{
    for (const auto& entry : folders) {
        CStringFolder* folder = entry->GetFolder();
        if (folder == nullptr)
            continue;
        const CStringStore& strings = folder->GetStore();
        std::vector<std::uint8_t> visible(static_cast<std::size_t>(strings.GetStringCount()));
        for (std::size_t s = 0; s < visible.size(); ++s)
            visible[s] = strings.IsStringVisible(static_cast<int>(s)) ? 1 : 0;
        flags_.emplace_back(folder, std::move(visible));
    }
}

void PlotSheetVisibleFlags::Restore() const
{
    for (const auto& [folder, visible] : flags_) {
        CStringStore& strings = folder->GetStore();
        // With 5 flags kept and 7 strings now, 5 are written; with 3 strings now, 3.
        const int count = std::min(strings.GetStringCount(), static_cast<int>(visible.size()));
        for (int s = 0; s < count; ++s)
            strings.SetStringVisible(s, visible[static_cast<std::size_t>(s)]);
    }
}

}  // namespace qm
