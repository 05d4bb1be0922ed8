// The string annotations as they go into a drawing export: texts in world coordinates with the
// justification codes of the collector, instead of aligned device texts.

#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "draw/StringAnnotator.h"
#include "draw/StringDrawingState.h"
#include "exchange/DrawingExport.h"
#include "jobdb/StringFolder.h"

#include <cmath>

namespace qm {

namespace {

constexpr double kTenthsOfDegreePerRadian = 572.9577951308232;
// Segment labels stand this far beside the segment, vertex labels this far out along the bisector
// (drawing units).
constexpr double kSegmentLabelGap = 0.25;
constexpr double kVertexLabelGap = 2.5;
constexpr const char* kExportStyle = "standard";

// The clockwise rotation in tenths of a degree of a text along the bearing.
double RotationAlong(double bearing)
{
    return -BearingToMathAngle(bearing) * kTenthsOfDegreePerRadian;
}

}  // namespace

WorldPoint CStringAnnotator::BesideMiddle(const WorldPoint& from, const WorldPoint& to, double side)
{
    const WorldPoint middle{(from.easting + to.easting) / 2, (from.northing + to.northing) / 2};
    return PointAtBearing(middle, side, kSegmentLabelGap);
}

double CStringAnnotator::ExportSegmentRotation(double bearing)
{
    return RotationAlong(bearing > kPi ? bearing - kPi : bearing);
}

void CStringAnnotator::ExportLabel(const CStringClassDef& classDef, AnnotationKind kind, bool kindColour,
                                   const WorldPoint& at, double height, double rotation,
                                   const std::string& text, std::uint8_t hJust, std::uint8_t vJust)
{
    const Rgb colour = kindColour ? Rgb::FromColorRef(classDef.annotationColour[kind]) : Rgb{};
    const std::string& layer =
        classDef.useFolderLayer != 0 ? folder_.GetName() : classDef.annotationLayer[kind];
    state_.m_export->AddText(colour, at.easting, at.northing, 0.0, height, rotation, text, layer,
                             kExportStyle, hJust, vJust);
}

void CStringAnnotator::ExportVertexLabel(const CStringClassDef& classDef, AnnotationKind kind,
                                         const WorldPoint& vertex, double bisector, const std::string& text)
{
    const double bearing = kHalfPi - state_.m_plotRotation + bisector;
    ExportLabel(classDef, kind, false, PointAtBearing(vertex, bearing, kVertexLabelGap),
                std::trunc(classDef.annotationHeight[kind]), RotationAlong(bearing), text, 0, 0);
}

}  // namespace qm
