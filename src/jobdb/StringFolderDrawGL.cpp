// The folder's strings as line strips of the 3D view.

#include "common/LineStrips3D.h"
#include "common/NullValue.h"
#include "common/PolarGeometry.h"
#include "jobdb/StringElements.h"
#include "jobdb/StringFolder.h"

namespace qm {

namespace {

constexpr std::array<float, 3> kStringColour{0.99f, 0.0f, 0.0f};
// An arc is drawn as this many chords.
constexpr int kArcChords = 10;

// Adds the element's far end (and, for an arc, the chords' ends before it) to the current strip.
void AddElementEnd(const StringElement& element, const DrawingMapping3D& mapping, LineStrips3D& strips)
{
    if (element.IsArc()) {
        for (int k = 1; k < kArcChords; ++k) {
            const double t = static_cast<double>(k) / kArcChords;
            double dE = 0.0;
            double dN = 0.0;
            PolarOffset(element.startBearing + element.direction * element.sweep * t, element.radius, dE, dN);
            mapping.AddTo(strips, element.centre.easting + dE, element.centre.northing + dN,
                          element.startH + t * (element.endH - element.startH));
        }
    }
    mapping.AddTo(strips, element.end.easting, element.end.northing, element.endH);
}

}  // namespace

void CStringFolder::DrawGL(const DrawingMapping3D& mapping, LineStrips3D& strips)
{
    strips.colour = kStringColour;
    for (int s = 0; s < GetStore().GetStringCount(); ++s) {
        if (GetStore().GetStringVisible(s) == 0 || GetStore().GetVertexCount(s) < 2)
            continue;
        bool drawing = false;
        for (const StringElement& element : StringElementsOf(*this, s)) {
            if (!element.resolved || IsNullValue(element.startH) || IsNullValue(element.endH)) {
                drawing = false;
                continue;
            }
            if (!drawing) {
                strips.BeginStrip();
                mapping.AddTo(strips, element.start.easting, element.start.northing, element.startH);
                drawing = true;
            }
            AddElementEnd(element, mapping, strips);
        }
    }
    strips.EndStrip();
}

}  // namespace qm
