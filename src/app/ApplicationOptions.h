#pragma once

namespace qm {

// Settings of the running program that the job documents read and set.
struct ApplicationOptions {
    // 0: coordinates are shown easting first; 1: northing first.
    int coordinateOrder = 0;

    static ApplicationOptions& Current();
};

}  // namespace qm
