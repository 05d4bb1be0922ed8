#pragma once

#include <string>

namespace qm::test {

// The DXF file of the tiny collection: one layer KERB in red, a line and a text on it.
std::string TinyCollectionDxf();

}  // namespace qm::test
