/*
 * Divides both spirals of a curve into n + 1 equal lengths and collects the division points
 * between the stored end points.
 */
#include "cogo/SpiralPositions.h"

namespace qm {

SpiralPositions PositionsAlongSpirals(const TransitionCurve& curve, int pointsPerSpiral)
{
    SpiralPositions positions;
    // With n = 3, a spiral of length 80 gets points at 20, 40 and 60.
    const double parts = pointsPerSpiral + 1.0;
    positions.entry.push_back(curve.ts);
    positions.exit.push_back(curve.st);
    for (int k = 1; k <= pointsPerSpiral; ++k) {
        positions.entry.push_back(EntrySpiralPoint(curve, k * curve.spiralIn / parts));
        positions.exit.push_back(ExitSpiralPoint(curve, k * curve.spiralOut / parts));
    }
    positions.entry.push_back(curve.sc);
    positions.exit.push_back(curve.cs);
    return positions;
}

}  // namespace qm
