#pragma once

namespace qm {

class CDoubleArray;

// Smooths a polyline into a cubic Hermite spline through its vertices. Each segment gives its start
// vertex and five spline points (the fifth is the segment's end), and the last vertex closes the
// output, so n vertices give 6·(n - 1) + 1 points; two vertices or fewer are copied unchanged. A
// polyline whose first and last vertices are less than 5 apart is smoothed as closed. The tension
// scales the tangents, which also follow the shortest of the three chords about each segment.
// The output is replaced; it may be the input itself.
void SmoothPolyline(double tension, const CDoubleArray& xIn, const CDoubleArray& yIn, CDoubleArray& xOut,
                    CDoubleArray& yOut);

}  // namespace qm
