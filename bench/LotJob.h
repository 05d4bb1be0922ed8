#pragma once

// A job of 5,000 closed lots of ten vertices each (100 columns by 50 rows over the benchmarks'
// square), a quarter of them with an arc, in one string folder, their class labelling them with
// their IDs, areas, distances and bearings or not at all.

#include "document/StringClassDef.h"
#include "jobdb/PointStore.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace qm {
class CQm1Doc;
class CQm1View;
class CStringFolder;
}  // namespace qm

namespace qm::bench {

// The lots' points, as the job's db file holds them.
std::vector<std::uint8_t> LotPointBytes();
// The folder of the lots over the store's points.
std::unique_ptr<CStringFolder> LotFolder(CPointStore& store);
// The lots' class, with its IDs, areas, distances and bearings on or off.
CStringClassDef LotClass(bool labelled);
// Adds the lots' folder to the document, whose job holds the lots' points, with their class
// labelling them or not, and has the view show the lots without their points.
void ShowLots(CQm1Doc& document, CQm1View& view, bool labelled);

}  // namespace qm::bench
