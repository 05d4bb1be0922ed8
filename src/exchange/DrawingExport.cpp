/*
 * Turns drawing calls into stored records. The Add methods look up their layer's index through
 * FindOrAddLayer, convert coordinates with ToDistanceUnit and append to the list of their kind.
 * Lines and texts go to m_blockStream instead while BeginBlock has m_blockOpen set; arcs, points,
 * symbols, faces and polylines ignore an open block. The distance unit must be set before the
 * first call that stores a coordinate, because stored values are not converted again. Polyline
 * vertices go to the polyline begun last, so calls for two polylines cannot be interleaved.
 */
#include "exchange/DrawingExport.h"

#include "common/PolarGeometry.h"
#include "common/Units.h"

#include <cmath>
#include <numbers>
#include <string>

namespace qm {

namespace {

// Points beyond this either way are null values, of which no text is kept.
constexpr double kFarCoordinate = 1e10;
// Arc angles up to this size either way are straight segments.
constexpr double kStraightAngle = 1e-6;
// Plot scales smaller than this in size leave the sheet factor at 1.
constexpr double kSmallestScale = 0.001;

constexpr char kDefaultLayer[] = "0";
constexpr char kDefaultStyle[] = "STANDARD";
// Passed for symbols and points, whose calls carry no colour; a layer first named by one of them
// is entered as black.
constexpr Rgb kNoColour{0, 0, 0};
constexpr std::int16_t kContinuous = 1;

// Drops the space character only, so "ROMAN S" becomes "ROMANS" while a tab would stay.
std::string WithoutBlanks(std::string_view text)
{
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text)
        if (c != ' ')
            kept.push_back(c);
    return kept;
}

}  // namespace

double TextBaselineBearing(double rotation)
{
    // A rotation of 900 (90 degrees clockwise) gives pi, south; -1200 gives -pi/6, which the added
    // turn makes 11pi/6. At most one turn is added and none is taken off, so the rotation has to
    // be from -4500 up to but not including 2700 for the result to fall within one turn.
    double bearing = std::numbers::pi / 2 + rotation * std::numbers::pi / 1800.0;
    if (bearing < 0)
        bearing += 2 * std::numbers::pi;
    return bearing;
}

void CDrawingExport::SetPlotTransform(double originE, double originN, double scale, double rotation)
{
    m_originE = originE;
    m_originN = originN;
    m_rotation = rotation;
    // A scale of 500 gives the factor 2. The size test keeps a scale of 0 from dividing by zero,
    // and a negative scale keeps its sign in the factor.
    m_scaleFactor = std::fabs(scale) >= kSmallestScale ? 1000.0 / scale : 1.0;
}

double CDrawingExport::ToDistanceUnit(double metres) const
{
    return MetresToDisplayValue(m_distanceUnit, metres);
}

ExportLayerIndex CDrawingExport::FindOrAddLayer(std::string_view layer, Rgb colour, std::int16_t lineType)
{
    return m_layers.FindOrAdd(layer, colour, lineType);
}

void CDrawingExport::AddSymbol(std::string_view layer, std::string_view symbol, double e, double n, double z,
                               double scale, double rotation)
{
    m_symbols.push_back({FindOrAddLayer(layer, kNoColour, kContinuous), std::string(symbol),
                         ToDistanceUnit(e), ToDistanceUnit(n), ToDistanceUnit(z), scale, rotation});
}

void CDrawingExport::AddArc(std::string_view layer, std::int32_t direction, double startE, double startN,
                            double centreE, double centreN, double endE, double endN, Rgb colour,
                            std::int16_t lineType)
{
    // Start and end go through the same conversion, so points given equal stay equal and the arc
    // is still known as a full circle.
    m_arcs.push_back({FindOrAddLayer(layer, colour, lineType), direction, ToDistanceUnit(startE),
                      ToDistanceUnit(startN), ToDistanceUnit(centreE), ToDistanceUnit(centreN),
                      ToDistanceUnit(endE), ToDistanceUnit(endN)});
}

void CDrawingExport::AddText(Rgb colour, double e, double n, double z, double height, double rotation,
                             std::string_view text, std::string_view layer, std::string_view style,
                             std::uint8_t hJust, std::uint8_t vJust)
{
    // Leaving before the layer lookup means a dropped text adds no layer either. The limit applies
    // to the coordinates as given, before conversion.
    if (std::fabs(e) > kFarCoordinate || std::fabs(n) > kFarCoordinate || text.empty())
        return;
    // A quarter turn clockwise from the baseline points down the text. At rotation 0 and height 2
    // the bearing is pi, so a top text moves 2 south and a middle one 1 south; a rotated text
    // moves along its own vertical. The shift is made before the conversion below.
    if (vJust == kTextTop || vJust == kTextMiddle) {
        double dE = 0;
        double dN = 0;
        PolarOffset(TextBaselineBearing(rotation) + std::numbers::pi / 2,
                    vJust == kTextTop ? height : height / 2, dE, dN);
        e += dE;
        n += dN;
    }
    ExportText record{colour,
                      ToDistanceUnit(e),
                      ToDistanceUnit(n),
                      ToDistanceUnit(z),
                      height,
                      rotation,
                      std::string(text),
                      FindOrAddLayer(layer.empty() ? kDefaultLayer : layer, colour, kContinuous),
                      style.empty() ? std::string(kDefaultStyle) : WithoutBlanks(style),
                      hJust,
                      vJust};
    // The stream holds begin marks, lines, texts and end marks in call order, which is how a
    // reader knows the block an entry belongs to.
    if (m_blockOpen)
        m_blockStream.emplace_back(std::move(record));
    else
        m_texts.push_back(std::move(record));
}

void CDrawingExport::Add3DFaceTriangle(std::string_view /*layer*/, double e1, double n1, double z1, double e2,
                                       double n2, double z2, double e3, double n3, double z3, Rgb colour,
                                       std::int16_t lineType)
{
    // The fourth corner repeats the third, the usual way to hold a triangle in a four-cornered 3D
    // face.
    AddFace({e1, e2, e3, e3}, {n1, n2, n3, n3}, {z1, z2, z3, z3}, colour, lineType);
}

void CDrawingExport::Add3DFaceQuad(std::string_view /*layer*/, double e1, double n1, double z1, double e2,
                                   double n2, double z2, double e3, double n3, double z3, double e4,
                                   double n4, double z4, Rgb colour, std::int16_t lineType)
{
    AddFace({e1, e2, e3, e4}, {n1, n2, n3, n4}, {z1, z2, z3, z4}, colour, lineType);
}

// A face goes on the layer of its colour, so that a drawing program can switch colour bands.
void CDrawingExport::AddFace(const double (&e)[4], const double (&n)[4], const double (&z)[4], Rgb colour,
                             std::int16_t lineType)
{
    Export3DFace face;
    // Pure red (255, 0, 0) goes on "col255" and pure green on "col65280", so faces of one colour
    // share a layer.
    face.layer = FindOrAddLayer("col" + std::to_string(colour.ToColorRef()), colour, lineType);
    face.colour = colour;
    for (int corner = 0; corner < 4; ++corner) {
        face.e[corner] = ToDistanceUnit(e[corner]);
        face.n[corner] = ToDistanceUnit(n[corner]);
        face.z[corner] = ToDistanceUnit(z[corner]);
    }
    m_faces.push_back(face);
}

void CDrawingExport::BeginPolyline(double e, double n, double z, std::string_view layer, Rgb colour,
                                   std::int16_t lineType)
{
    ExportPolyline polyline;
    polyline.layer = FindOrAddLayer(layer, colour, lineType);
    polyline.lineType = lineType;
    // The colour is kept with the polyline as well as the layer, since a layer that already exists
    // keeps its first colour.
    polyline.aciColour = NearestAciColour(colour);
    polyline.vertices.push_back({ToDistanceUnit(e), ToDistanceUnit(n), ToDistanceUnit(z), 0.0});
    m_polylines.push_back(std::move(polyline));
}

void CDrawingExport::AddPolylineVertex(double e, double n, double z, double arcAngle)
{
    if (m_polylines.empty())
        return;
    std::vector<ExportVertex>& vertices = m_polylines.back().vertices;
    const ExportVertex vertex{ToDistanceUnit(e), ToDistanceUnit(n), ToDistanceUnit(z), 0.0};
    // An arc call replaces the last vertex and leaves the count as it was, so the arc starts at
    // this point and the next call must supply its end. A quarter circle, angle pi/2, gives the
    // bulge -tan(pi/8), about -0.414; negative bulges run clockwise.
    if (std::fabs(arcAngle) > kStraightAngle) {
        vertices.back() = vertex;
        vertices.back().bulge = -std::tan(arcAngle / 4);
    } else {
        vertices.push_back(vertex);
    }
}

void CDrawingExport::AddLine(std::string_view layer, double e1, double n1, double z1, double e2, double n2,
                             double z2, Rgb colour, std::int16_t lineType, bool byLayer)
{
    // The layer is looked up with the colour even when byLayer is set, because a new layer needs
    // it to colour the line.
    ExportLine line{FindOrAddLayer(layer, colour, lineType),
                    ToDistanceUnit(e1),
                    ToDistanceUnit(n1),
                    ToDistanceUnit(z1),
                    ToDistanceUnit(e2),
                    ToDistanceUnit(n2),
                    ToDistanceUnit(z2),
                    byLayer ? kAciByLayer : NearestAciColour(colour)};
    if (m_blockOpen)
        m_blockStream.emplace_back(line);
    else
        m_lines.push_back(line);
}

void CDrawingExport::AddPoint(std::string_view layer, double e, double n, double z)
{
    m_points.push_back({FindOrAddLayer(layer, kNoColour, kContinuous), ToDistanceUnit(e), ToDistanceUnit(n),
                        ToDistanceUnit(z)});
}

void CDrawingExport::BeginBlock()
{
    // Counting before naming makes the first block "block1"; the counter is not reset, so names do
    // not repeat within a collection.
    ++m_blockCount;
    m_blockOpen = true;
    m_blockStream.emplace_back(ExportBlockBegin{"block" + std::to_string(m_blockCount)});
}

void CDrawingExport::EndBlock()
{
    // The end mark is what later places the block in the drawing, so a block without its EndBlock
    // gets no insert.
    m_blockOpen = false;
    m_blockStream.emplace_back(ExportBlockEnd{});
}

}  // namespace qm
