#pragma once

#include <string>
#include <vector>

namespace qm {

class CPointStore;

// Which points of the job Point Heights gives a new value.
enum class HeightSelection { AllPoints, NullHeights, NumberRange, Code, Layer };

// What Point Heights is asked: the points, which value is written, and the surface of the job (this
// one or another) that gives it.
struct PointHeightsRequest {
    HeightSelection selection = HeightSelection::AllPoints;
    int minNumber = 1;
    int maxNumber = 1;
    std::string code;
    std::string layer;
    // False: the points' heights; true: their design heights.
    bool designHeights = false;
    int surfaceNumber = 1;
    int surfaceType = 0;
    // Names the surface in the model check's message.
    std::string surfaceName;
    // The job that holds the surface.
    std::string drive;
    std::string folder;
    std::string job;
};

struct PointHeightsResult {
    // One line a selected point: its new value, or that it lies outside the surface.
    std::vector<std::string> lines;
    // True as soon as one value was written.
    bool changed = false;
};

// Gives the selected points of the job's store the surface's height at their position, point by
// point in record order, and lists each value as stored. A point that no triangle holds keeps its
// value and is listed as outside. The surface of another job is read from that job's own point
// store, opened for reading only and released at the end. Shows "Calculating heights" and the
// progress; a surface that cannot be worked with is reported and changes nothing.
PointHeightsResult InterpolatePointHeights(CPointStore& store, const PointHeightsRequest& request);

// The names of the job's layer table, in table order, each once (case ignored).
std::vector<std::string> JobLayerNames(CPointStore& store);

}  // namespace qm
