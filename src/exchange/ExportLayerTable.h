#pragma once

#include "exchange/ExportRecords.h"

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace qm {

// The layers of a drawing export, in the order they were first named. A name is normalised (ASCII
// letters upper-cased, every '*' removed) and found in constant time; the table grows as long as
// new names come.
class ExportLayerTable {
public:
    // The index of the layer of that name, added with the colour and line type when it is new; an
    // existing layer keeps the colour and line type it was added with.
    ExportLayerIndex FindOrAdd(std::string_view name, Rgb colour, std::int16_t lineType);

    const std::vector<ExportLayer>& Layers() const { return layers_; }

    // The name a layer of that name is kept under.
    static std::string NormalisedName(std::string_view name);

private:
    std::vector<ExportLayer> layers_;
    std::unordered_map<std::string, ExportLayerIndex> indexes_;
};

}  // namespace qm
