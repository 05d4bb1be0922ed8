#pragma once

#include "exchange/AciColours.h"
#include "exchange/ExportLayerTable.h"
#include "exchange/ExportRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

class CCadDrawing;

// The bearing along a text's baseline, in 0 up to 2π, for its rotation in tenths of a degree
// clockwise (0: east).
double TextBaselineBearing(double rotation);

// The drawing formats a collection is written as.
enum class ExportKind { Dwg = 1, Dxf = 2, Fpf = 3 };

// What an export did: the file was written, the user refused to overwrite an existing one (nothing
// written), or the file could not be written (said to the user; nothing left at the path but what
// was there before).
enum class ExportResult { Written = 0, Refused = -1, Failed = 1 };

// The drawing-export collector. For a DWG, DXF or FPF export the painters draw into one collector
// instead of a device context; it keeps what they add as records, one list a kind of entity in the
// order of the calls, with a table of the layers they name, and is then written once as a drawing
// file. Coordinates come in the painter's units (ground metres for the plan, sheet millimetres for
// the section sheets) and are stored converted from metres into the distance unit; sizes, scales and
// angles are stored as given. Layer names are Windows-1252 bytes, as the job keeps them.
class CDrawingExport {
public:
    CDrawingExport() = default;
    CDrawingExport(const CDrawingExport&) = delete;
    CDrawingExport& operator=(const CDrawingExport&) = delete;

    // The distance unit coordinates are stored in (a code of the unit tables; metres until set).
    void SetDistanceUnit(int unit) { m_distanceUnit = unit; }
    int DistanceUnit() const { return m_distanceUnit; }

    // The placement of the drawing on an FPF sheet: the plot origin, the plot scale denominator
    // (factor 1000 / scale, or 1 for a scale below 0.001 in size) and the rotation in radians.
    void SetPlotTransform(double originE, double originN, double scale, double rotation);

    // The index of the layer of that name (upper-cased, '*' removed), added with the colour and line
    // type when new.
    ExportLayerIndex FindOrAddLayer(std::string_view layer, Rgb colour, std::int16_t lineType);

    // A symbol of the library (or a point symbol such as "CIRCLE") at a position, with its scale and
    // rotation.
    void AddSymbol(std::string_view layer, std::string_view symbol, double e, double n, double z,
                   double scale, double rotation);
    // An arc about the centre from start to end, clockwise for direction 1; start equal to end makes
    // a full circle.
    void AddArc(std::string_view layer, std::int32_t direction, double startE, double startN, double centreE,
                double centreN, double endE, double endN, Rgb colour, std::int16_t lineType);
    // A text at a point, rotation in tenths of a degree clockwise; a top (vJust 2) or middle (1)
    // text has its point moved down its own vertical by its height or half of it. Nothing is kept
    // of an empty text or one beyond 1e10 either way. An empty layer is "0", an empty style
    // "STANDARD", and the style loses its blanks.
    void AddText(Rgb colour, double e, double n, double z, double height, double rotation,
                 std::string_view text, std::string_view layer, std::string_view style, std::uint8_t hJust,
                 std::uint8_t vJust);
    // 3D faces go on the layer "col<colour as 0x00BBGGRR in decimal>", not on the one named.
    void Add3DFaceTriangle(std::string_view layer, double e1, double n1, double z1, double e2, double n2,
                           double z2, double e3, double n3, double z3, Rgb colour, std::int16_t lineType);
    void Add3DFaceQuad(std::string_view layer, double e1, double n1, double z1, double e2, double n2,
                       double z2, double e3, double n3, double z3, double e4, double n4, double z4,
                       Rgb colour, std::int16_t lineType);
    // Starts a polyline at its first vertex.
    void BeginPolyline(double e, double n, double z, std::string_view layer, Rgb colour,
                       std::int16_t lineType);
    // Appends a vertex to the polyline begun last. An arc angle beyond 1e-6 either way instead moves
    // the last vertex to the point and gives it the bulge -tan(angle / 4) (a positive angle bends
    // clockwise to the next vertex). Nothing happens before the first BeginPolyline.
    void AddPolylineVertex(double e, double n, double z, double arcAngle);
    // A straight line, coloured by its layer when byLayer is set; inside an open block it goes to
    // the block.
    void AddLine(std::string_view layer, double e1, double n1, double z1, double e2, double n2, double z2,
                 Rgb colour, std::int16_t lineType, bool byLayer);
    void AddPoint(std::string_view layer, double e, double n, double z);
    // The lines and texts added between these make one block "block<n>", numbered from 1; blocks do
    // not nest (a second BeginBlock starts the next one).
    void BeginBlock();
    void EndBlock();

    // The Colour Index nearest to the colour.
    std::uint16_t NearestAciColour(Rgb colour) { return m_aciColours.Nearest(colour); }

    // Write the collection. DWG and DXF ask before an existing file is replaced (Refused when the
    // user says no); FPF asks nothing and takes its sheet from the default printer's paper.
    ExportResult ExportDwg(const std::string& path, const std::string& variableFolder);
    ExportResult ExportDxf(const std::string& path, const std::string& variableFolder);
    ExportResult ExportFpf(const std::string& path);

    // The FPF plot file of the collection on a sheet of that size in metres, written over the file
    // at path after a complete write; false, with the failure shown naming the file, when it cannot.
    bool WriteFpf(const std::string& path, double sheetWidth, double sheetHeight) const;

    // The collection as a DWG or DXF drawing holds it: the layers, and BLOCKS for the inserts of the
    // blocks; a block for each symbol, drawn from its metafile in the Variable folder (a star when it
    // cannot be read); the entities in model space, flat; the fixed header values of the view.
    CCadDrawing MakeCadDrawing(const std::string& variableFolder) const;
    // MakeCadDrawing written as a Release 14 DXF file over the file at path after a complete write;
    // false, with the failure shown naming the file, when it cannot be.
    bool WriteDrawing(const std::string& path, const std::string& variableFolder) const;

    const std::vector<ExportLayer>& Layers() const { return m_layers.Layers(); }
    const std::vector<ExportSymbol>& Symbols() const { return m_symbols; }
    const std::vector<ExportArc>& Arcs() const { return m_arcs; }
    const std::vector<ExportPoint>& Points() const { return m_points; }
    const std::vector<ExportLine>& Lines() const { return m_lines; }
    const std::vector<ExportPolyline>& Polylines() const { return m_polylines; }
    const std::vector<ExportText>& Texts() const { return m_texts; }
    const std::vector<Export3DFace>& Faces() const { return m_faces; }
    const std::vector<ExportBlockEntry>& BlockStream() const { return m_blockStream; }
    bool IsBlockOpen() const { return m_blockOpen; }

    double OriginE() const { return m_originE; }
    double OriginN() const { return m_originN; }
    double Rotation() const { return m_rotation; }
    double ScaleFactor() const { return m_scaleFactor; }

private:
    double ToDistanceUnit(double metres) const;
    ExportResult Export(ExportKind kind, const std::string& path, const std::string& variableFolder);
    void AddFace(const double (&e)[4], const double (&n)[4], const double (&z)[4], Rgb colour,
                 std::int16_t lineType);

    int m_distanceUnit = 0;
    double m_originE = 0.0;
    double m_originN = 0.0;
    double m_rotation = 1.5707963267948966;  // pi/2: north up
    double m_scaleFactor = 1.0;

    ExportLayerTable m_layers;
    AciColourMatcher m_aciColours;
    std::vector<ExportSymbol> m_symbols;
    std::vector<ExportArc> m_arcs;
    std::vector<ExportPoint> m_points;
    std::vector<ExportLine> m_lines;
    std::vector<ExportPolyline> m_polylines;
    std::vector<ExportText> m_texts;
    std::vector<Export3DFace> m_faces;
    std::vector<ExportBlockEntry> m_blockStream;
    bool m_blockOpen = false;
    int m_blockCount = 0;
};

}  // namespace qm
