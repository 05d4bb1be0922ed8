#pragma once

#include <cstdint>
#include <string>

namespace qm {

// The entries of the point selections that the plot parameters and the surfaces keep: each takes
// points in (include 1) or leaves them out (include 0).

// A range of point numbers from..to.
struct PointRange {
    std::int32_t from = 0;
    std::int32_t to = 0;
    std::int32_t include = 1;
    friend bool operator==(const PointRange&, const PointRange&) = default;
};

// A range of point codes from..to, compared as texts.
struct CodeRange {
    std::string from;
    std::string to;
    std::int32_t include = 1;
    friend bool operator==(const CodeRange&, const CodeRange&) = default;
};

// A layer, by its name.
struct LayerSelection {
    std::string name;
    std::int32_t include = 1;
    friend bool operator==(const LayerSelection&, const LayerSelection&) = default;
};

}  // namespace qm
