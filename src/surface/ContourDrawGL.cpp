// The contour file as line strips of the 3D view.

#include "common/LineStrips3D.h"
#include "surface/ContourSet.h"

namespace qm {

namespace {

constexpr std::array<float, 3> kContourColour{0.0f, 1.0f, 0.0f};

}  // namespace

void CContourSet::DrawGL(const DrawingMapping3D& mapping, LineStrips3D& strips) const
{
    strips.colour = kContourColour;
    std::vector<ContourLine> lines;
    if (!ReadContourLines(lines, false))
        return;
    for (const ContourLine& line : lines) {
        strips.BeginStrip();
        for (std::size_t i = 0; i < line.eastings.size(); ++i)
            mapping.AddTo(strips, line.eastings[i], line.northings[i], line.level);
    }
    strips.EndStrip();
}

}  // namespace qm
