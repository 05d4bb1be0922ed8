#pragma once

#include "cogo/GridNodes.h"

#include <cstdint>
#include <functional>

namespace qm {

class CQm1Doc;

// What a grid run stored: the number of the last point stored (0 when none) and the next number.
struct GridRun {
    int lastStored = 0;
    int nextPoint = 0;
};

// Stores the nodes of the grid from the job's point at the start record as new points numbered on
// from nextPoint, each with its tags as the code (and the start point's code set when either axis
// has a tag), through the job's mode settings as one batch that sorts the point orders once. stored
// is told each stored number; a store the user cancels ends the run, keeping the points stored.
GridRun StoreGrid(CQm1Doc& document, std::uint16_t startRecord, const GridAxis& axis1, const GridAxis& axis2,
                  int nextPoint, const std::function<void(int number)>& stored);

}  // namespace qm
