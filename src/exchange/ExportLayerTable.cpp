/*
 * Keeps the layers of an export in a list and finds them by normalised name through a map of
 * indexes into it.
 */
#include "exchange/ExportLayerTable.h"

#include "platform/AsciiCase.h"

namespace qm {

std::string ExportLayerTable::NormalisedName(std::string_view name)
{
    std::string normalised;
    normalised.reserve(name.size());
    for (const char c : name)
        if (c != '*')
            normalised.push_back(UpperAsciiChar(c));
    return normalised;
}

ExportLayerIndex ExportLayerTable::FindOrAdd(std::string_view name, Rgb colour, std::int16_t lineType)
{
    std::string normalised = NormalisedName(name);
    // The new index is the list's length before the push, so map and list must grow together.
    const auto [entry, isNew] =
        indexes_.try_emplace(normalised, static_cast<ExportLayerIndex>(layers_.size()));
    if (isNew)
        layers_.push_back({std::move(normalised), colour, lineType});
    return entry->second;
}

}  // namespace qm
