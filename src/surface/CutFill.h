#pragma once

namespace qm {

// The volume kernels: cut and fill between a reference height and a compared height over one
// triangle or one grid cell. At any point the depth is compared - reference: above 0.001 is fill,
// below -0.001 cut, between the two matching.

// The eight sums of a cut-and-fill computation, in the kernels' order of outputs.
struct CutFillSums {
    double cutArea = 0.0;
    double fillArea = 0.0;
    double matchingArea = 0.0;
    double cutSurfaceArea = 0.0;
    double fillSurfaceArea = 0.0;
    double matchingSurfaceArea = 0.0;
    double cutVolume = 0.0;
    double fillVolume = 0.0;

    CutFillSums& operator+=(const CutFillSums& other);
    // The eight sums into eight places, in this order.
    void CopyTo(double& cut, double& fill, double& matching, double& cutSurface, double& fillSurface,
                double& matchingSurface, double& cutVol, double& fillVol) const;
};

// A corner of a prism: plan position, reference height and compared height.
struct PrismCorner {
    double e = 0.0;
    double n = 0.0;
    double h = 0.0;
    double g = 0.0;
};

// One triangle: the parts of its plan area in cut, fill and matching, their surface areas on the
// compared heights and the cut (negative) and fill volumes. The zero-depth line splits it into up
// to three sub-triangles, each counted by its mean depth.
CutFillSums CutFillPrism(const PrismCorner& p1, const PrismCorner& p2, const PrismCorner& p3);
void CutFillPrism(double e1, double n1, double h1, double g1, double e2, double n2, double h2, double g2,
                  double e3, double n3, double h3, double g3, double& cutArea, double& fillArea,
                  double& matchingArea, double& cutSurfaceArea, double& fillSurfaceArea,
                  double& matchingSurfaceArea, double& cutVolume, double& fillVolume);

// One rectangular grid cell whose corner 1 adjoins corners 2 and 3 and faces corner 4: four
// quarters, one at each corner, each counted by the mean depth of its own four corners. No surface
// areas.
void GridCellCutFill(double e1, double n1, double h1, double g1, double e2, double n2, double h2, double g2,
                     double e3, double n3, double h3, double g3, double e4, double n4, double h4, double g4,
                     double& cutArea, double& fillArea, double& matchingArea, double& cutVolume,
                     double& fillVolume);

// The height at (x, y) on the segment from (x1, y1, z1) to (x2, y2, z2), by the fraction along
// its easting (or its northing when the easting barely changes); 1e20 for a segment shorter than
// 1e-6 in both.
double InterpolateAlongEdge(double x1, double y1, double z1, double x2, double y2, double z2, double x,
                            double y);

}  // namespace qm
