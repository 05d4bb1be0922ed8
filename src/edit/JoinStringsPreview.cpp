/*
 * Describes a planned join as text, once as list entries and once as a single definition. Both
 * functions walk the selection in its order and read the reverse flags by the same index, so the
 * two views agree.
 */
#include "edit/JoinStringsPreview.h"

#include "document/Qm1Doc.h"
#include "edit/StringDefinition.h"
#include "jobdb/StringFolder.h"

namespace qm {

namespace {

constexpr std::size_t kIdWidth = 15;

bool IsReversed(const std::vector<std::uint8_t>& reverse, std::size_t k)
{
    // The flags may be fewer than the strings; a string without one counts as not reversed.
    return k < reverse.size() && reverse[k] != 0;
}

}  // namespace

std::vector<std::string> JoinListEntries(const std::vector<SelectedString>& selection,
                                         const std::vector<std::uint8_t>& reverse)
{
    std::vector<std::string> entries;
    for (std::size_t k = 0; k < selection.size(); ++k) {
        const CStringFolder& folder = *selection[k].folder;
        // A copy, so the padding does not reach the stored ID; longer IDs stay whole.
        std::string id = folder.GetStringId(selection[k].stringIndex);
        // Left-aligned in 15 characters, as "%-15s" writes it.
        if (id.size() < kIdWidth)
            id.append(kIdWidth - id.size(), ' ');
        entries.push_back(folder.GetName() + "\t\t" + id + "\t" + (IsReversed(reverse, k) ? "Yes" : "No"));
    }
    return entries;
}

std::string JoinedDefinition(const std::vector<SelectedString>& selection,
                             const std::vector<std::uint8_t>& reverse)
{
    std::string text;
    for (std::size_t k = 0; k < selection.size(); ++k) {
        // Separators stand only between strings: three strings give two, and an empty selection
        // gives an empty text.
        if (k > 0)
            text += "+++";
        text += FormatPlainDefinition(selection[k].folder->GetStore(), selection[k].stringIndex,
                                      IsReversed(reverse, k));
    }
    return text;
}

}  // namespace qm
