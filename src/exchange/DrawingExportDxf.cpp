/*
 * Builds a CAD drawing from the collected records and writes it as DXF text. MakeCadDrawing first
 * settles the layers, so that record indexes can be turned into names, then draws a block for each
 * distinct symbol, fills model space kind by kind, and finally replays the block stream.
 * CadDrawingMaker does the conversion shared by these steps: layer names, colours, text alignment
 * and insert rotation. Heights are dropped except at symbol inserts. WriteDrawing runs all this in
 * memory before it opens the file.
 */
#include "common/AngleConversions.h"
#include "common/PolarGeometry.h"
#include "exchange/CadDrawing.h"
#include "exchange/CadDrawingSymbols.h"
#include "exchange/DrawingExport.h"
#include "exchange/DxfWriter.h"
#include "platform/AsciiCase.h"
#include "platform/FileNames.h"
#include "platform/FileReading.h"
#include "platform/MetafileReader.h"
#include "platform/SafeFileWriter.h"
#include "platform/UiServices.h"

#include <cmath>
#include <numbers>

namespace qm {

namespace {

constexpr double kRadiansToDegrees = 180.0 / std::numbers::pi;
// The largest symbol file read.
constexpr std::size_t kMaxSymbolFileBytes = 64u * 1024 * 1024;
// Bulges up to this size either way are straight segments.
constexpr double kStraightBulge = 1e-6;
// Extents beyond this either way are not finite.
constexpr double kFarCoordinate = 1e10;

// Sets the height to zero, so entities built with it lie in one plane.
CadVec Flat(double e, double n)
{
    return {e, n, 0.0};
}

// The picture of a symbol file of the Variable folder; none when the name is no plain file name or
// the file is missing or no picture.
std::optional<Metafile> LoadSymbolPicture(const std::string& variableFolder, const std::string& name)
{
    // The name comes from a record, so it is checked before it is joined to the folder; a refused
    // name ends up as the star, like a missing file.
    if (!IsSafeNameComponent(name))
        return std::nullopt;
    const std::string path = FindFileNoCase(variableFolder, name);
    std::vector<std::uint8_t> bytes;
    // ReadWholeFile reports failure by a result that is not empty, hence the negated test.
    if (path.empty() || !ReadWholeFile(path, kMaxSymbolFileBytes, bytes).empty())
        return std::nullopt;
    return ReadMetafile(bytes, std::nullopt).picture;
}

// The block name of a symbol: its name up to the first '.', upper-cased.
std::string SymbolBlockName(const std::string& symbol)
{
    // "tree.wmf" gives "TREE", and a name without a '.' is kept whole. Names that differ only in
    // case or extension share one block.
    return UpperAscii(symbol.substr(0, symbol.find('.')));
}

// The smallest and largest eastings and northings the entities reach.
struct Extents {
    // The limits start reversed, so the first point taken in replaces all four, and extents that
    // took in nothing fail Finite.
    double minE = 1e15, minN = 1e15, maxE = -1e15, maxN = -1e15;

    void TakeIn(double e, double n)
    {
        minE = std::min(minE, e);
        minN = std::min(minN, n);
        maxE = std::max(maxE, e);
        maxN = std::max(maxN, n);
    }
    bool Finite() const
    {
        for (const double value : {minE, minN, maxE, maxN})
            if (!(value < kFarCoordinate && value > -kFarCoordinate))
                return false;
        return true;
    }
};

// The drawing being made and the layer names of the collection's layer indexes.
class CadDrawingMaker {
public:
    // The names must stand in the order of the layer indexes, and the drawing must outlive the
    // maker, which holds only a reference to it.
    CadDrawingMaker(CCadDrawing& drawing, std::vector<std::string> layerNames)
        : drawing_(drawing), layerNames_(std::move(layerNames))
    {
    }

    CadEntity OnLayer(ExportLayerIndex layer, CadEntityData data) const
    {
        CadEntity entity{{}, std::move(data)};
        // An index without a name throws here instead of putting the entity on a wrong layer.
        entity.common.layer = layerNames_.at(layer);
        return entity;
    }

    void Add(CadBlock& block, ExportLayerIndex layer, CadEntityData data)
    {
        drawing_.AddEntity(block, OnLayer(layer, std::move(data)));
    }

    void AddLine(CadBlock& block, const ExportLine& line)
    {
        CadEntity entity = OnLayer(line.layer, CadLine{Flat(line.e1, line.n1), Flat(line.e2, line.n2)});
        // A line drawn by layer leaves the colour at the entity's default; other lines carry their
        // own number.
        if (line.aciColour != kAciByLayer)
            entity.common.colour = line.aciColour;
        drawing_.AddEntity(block, std::move(entity));
    }

    // A text anticlockwise in degrees; a justified one has its insertion point moved back along its
    // baseline by the share of its length the justification gives, its alignment point stays.
    void AddText(CadBlock& block, const ExportText& record)
    {
        CadText text;
        const CadTextStyle* style = drawing_.FindTextStyle(record.style);
        // A style the drawing does not hold falls back to STANDARD, so the text never names an
        // undefined style.
        text.style = style != nullptr ? style->name : "STANDARD";
        text.height = record.height;
        // Records turn clockwise in tenths of a degree and DXF anticlockwise in degrees: 900
        // becomes -90.
        text.rotation = -record.rotation / 10.0;
        // DXF codes: horizontally 0 left, 1 centre, 2 right; vertically 1 bottom, 2 middle, 3 top.
        text.hAlign = record.hJust == kTextCentre ? 1 : record.hJust == kTextRight ? 2 : 0;
        text.vAlign = record.vJust == kTextMiddle ? 2 : record.vJust == kTextTop ? 3 : 1;
        text.text = record.text;
        text.alignment = Flat(record.e, record.n);
        text.insertion = text.alignment;
        // The test reads the record's vJust because vAlign is 1 even for a plain left-aligned
        // text.
        const bool justified = text.hAlign != 0 || record.vJust == kTextMiddle || record.vJust == kTextTop;
        if (justified) {
            // The length is estimated as 0.75 of the height for each character, and centring takes
            // half of that. Eight characters of height 2 go back 6 when centred and 12 when
            // right-aligned. A left-aligned middle or top text has the share 0 and does not move.
            const double share = text.hAlign == 1 ? 0.375 : text.hAlign == 2 ? 0.75 : 0.0;
            double dE = 0.0, dN = 0.0;
            PolarOffset(TextBaselineBearing(record.rotation) + std::numbers::pi,
                        static_cast<double>(record.text.size()) * record.height * share, dE, dN);
            text.insertion = Flat(record.e + dE, record.n + dN);
        }
        Add(block, record.layer, std::move(text));
    }

    // An insert of a block, its rotation a d.mmss bearing.
    void AddInsert(const std::string& block, ExportLayerIndex layer, CadVec position, double scale,
                   double bearing)
    {
        CadInsert insert;
        insert.block = block;
        insert.position = position;
        insert.scale = {scale, scale, 1.0};
        // A bearing runs clockwise from north, a DXF rotation anticlockwise from east. The bearing
        // 45.3000 is 45 degrees 30 minutes, or 45.5 degrees, and becomes 44.5; the bearing 90
        // becomes 0.
        insert.rotation =
            BearingToMathAngle(DmsToDegrees(bearing) * std::numbers::pi / 180.0) * kRadiansToDegrees;
        Add(drawing_.ModelSpace(), layer, std::move(insert));
    }

private:
    CCadDrawing& drawing_;
    std::vector<std::string> layerNames_;
};

}  // namespace

CCadDrawing CDrawingExport::MakeCadDrawing(const std::string& variableFolder) const
{
    // No template drawing is read: the writer starts from a new empty drawing, whose layer "0" and
    // line type CONTINUOUS stand for the template's first entries. It holds no other line type for
    // a layer to take.
    CCadDrawing drawing;
    // Works on a copy, so the extra layer below does not enter the collection and a second export
    // starts from the same table.
    ExportLayerTable layers = m_layers;
    // Added before the names are gathered, so that its index has a name too.
    const ExportLayerIndex blocksLayer = layers.FindOrAdd("blocks", Rgb{}, 1);

    AciColourMatcher aci;
    std::vector<std::string> layerNames;
    for (const ExportLayer& layer : layers.Layers()) {
        // An unnamed layer has no name in a drawing; its entities go on layer "0".
        if (layer.name == "0" || layer.name.empty()) {
            // A name is pushed even though no layer is added; skipping it would shift the names of
            // all later indexes.
            layerNames.push_back("0");
            continue;
        }
        layerNames.push_back(layer.name);
        drawing.AddLayer({0, layer.name, aci.Nearest(layer.colour), drawing.DefaultLineType().name});
    }
    drawing.DeleteModelSpaceInserts();
    CadDrawingMaker maker(drawing, std::move(layerNames));

    for (const ExportSymbol& symbol : m_symbols) {
        const std::string name = SymbolBlockName(symbol.name);
        // The first symbol of a block name draws the block, and later ones only add inserts of it.
        if (drawing.FindBlock(name) != nullptr)
            continue;
        CadBlock& block = drawing.AddBlock(name, 0);
        if (const std::optional<Metafile> picture = LoadSymbolPicture(variableFolder, symbol.name))
            DrawMetafileIntoBlock(drawing, block, *picture);
        else
            DrawStarIntoBlock(drawing, block);
    }

    // Fetched after the symbol blocks are added and not used in the block loop below, which adds
    // more; AddInsert asks for model space afresh.
    CadBlock& model = drawing.ModelSpace();
    // An upper bound, since a record gives at most one model space entity and a whole block only
    // one insert.
    model.entities.reserve(m_arcs.size() + m_points.size() + m_faces.size() + m_lines.size() +
                           m_polylines.size() + m_texts.size() + m_symbols.size() + m_blockStream.size());
    // Gathered only to choose the view centre at the end, so arcs count by their end points and
    // faces by one corner; texts, symbols and block contents are left out.
    Extents extents;
    for (const ExportArc& arc : m_arcs) {
        extents.TakeIn(arc.startE, arc.startN);
        extents.TakeIn(arc.endE, arc.endN);
        if (arc.IsFullCircle())
            continue;
        const double toStart = MathAngleBetweenPoints(arc.centreE, arc.centreN, arc.startE, arc.startN);
        const double toEnd = MathAngleBetweenPoints(arc.centreE, arc.centreN, arc.endE, arc.endN);
        CadArc entity{Flat(arc.centreE, arc.centreN),
                      std::hypot(arc.startE - arc.centreE, arc.startN - arc.centreN)};
        // DXF arcs run anticlockwise from start to end, so a clockwise arc has its ends swapped.
        // One going clockwise from north (90) to east (0) is stored as 0 to 90.
        entity.startAngle = (arc.IsClockwise() ? toEnd : toStart) * kRadiansToDegrees;
        entity.endAngle = (arc.IsClockwise() ? toStart : toEnd) * kRadiansToDegrees;
        maker.Add(model, arc.layer, entity);
    }
    // Full circles get a pass of their own, which puts them after the arcs; their extents were
    // taken in above.
    for (const ExportArc& arc : m_arcs) {
        if (arc.IsFullCircle())
            maker.Add(model, arc.layer,
                      CadCircle{Flat(arc.centreE, arc.centreN),
                                std::hypot(arc.startE - arc.centreE, arc.startN - arc.centreN)});
    }
    for (const ExportPoint& point : m_points) {
        extents.TakeIn(point.e, point.n);
        maker.Add(model, point.layer, CadPoint{Flat(point.e, point.n)});
    }
    for (const Export3DFace& face : m_faces) {
        extents.TakeIn(face.e[0], face.n[0]);
        Cad3DFace entity;
        for (int corner = 0; corner < 4; ++corner)
            entity.corners[corner] = Flat(face.e[corner], face.n[corner]);
        maker.Add(model, face.layer, entity);
    }
    for (const ExportLine& line : m_lines) {
        extents.TakeIn(line.e1, line.n1);
        extents.TakeIn(line.e2, line.n2);
        maker.AddLine(model, line);
    }
    for (const ExportPolyline& polyline : m_polylines) {
        // A single vertex makes no segment. This also drops a polyline whose only further call was
        // an arc, as that call replaces the first vertex.
        if (polyline.vertices.size() < 2)
            continue;
        CadPolyline entity;
        // In DXF, 128 carries the line type pattern on across the vertices. The closed bit is not
        // set, so a ring closes only by repeating its first point.
        entity.flags = 128;
        for (const ExportVertex& vertex : polyline.vertices) {
            extents.TakeIn(vertex.e, vertex.n);
            // The collector tests the angle, this tests the bulge, about a quarter of it: an angle
            // of 0.000002 gives -0.0000005 and is written as straight.
            entity.vertices.push_back(
                {0, Flat(vertex.e, vertex.n), std::fabs(vertex.bulge) > kStraightBulge ? vertex.bulge : 0.0});
        }
        // Built with OnLayer instead of Add because the colour and line type must be set before
        // the entity is handed over.
        CadEntity withStyle = maker.OnLayer(polyline.layer, std::move(entity));
        withStyle.common.colour = polyline.aciColour;
        // The line type is named only when the drawing defines it, so no entity refers to a
        // missing entry.
        if (drawing.FindLineType("BYLAYER") != nullptr)
            withStyle.common.lineType = "BYLAYER";
        drawing.AddEntity(model, std::move(withStyle));
    }
    for (const ExportText& text : m_texts)
        maker.AddText(model, text);
    // The blocks named here were all made in the symbol loop above.
    for (const ExportSymbol& symbol : m_symbols)
        maker.AddInsert(SymbolBlockName(symbol.name), symbol.layer, {symbol.e, symbol.n, symbol.z},
                        symbol.scale, symbol.rotation);

    // The block being filled, null between blocks; lines, texts and end marks met while it is null
    // are passed over.
    CadBlock* open = nullptr;
    for (const ExportBlockEntry& entry : m_blockStream) {
        std::visit(
            Overloaded{
                [&](const ExportBlockBegin& begin) { open = &drawing.AddBlock(UpperAscii(begin.name), 0); },
                [&](const ExportLine& line) {
                    if (open != nullptr)
                        maker.AddLine(*open, line);
                },
                [&](const ExportText& text) {
                    if (open != nullptr)
                        maker.AddText(*open, text);
                },
                [&](const ExportBlockEnd&) {
                    // The block's contents already hold drawing coordinates, so the insert sits at
                    // the origin with scale 1 and the bearing 90, which is rotation 0, and
                    // everything shows where it was drawn.
                    if (open != nullptr)
                        maker.AddInsert(open->name, blocksLayer, {}, 1.0, 90.0);
                    open = nullptr;
                },
            },
            entry);
    }

    drawing.SetHeaderPoint("$EXTMIN", 5.0, 5.0, 0.0);
    drawing.SetHeaderPoint("$EXTMAX", 13.0, 12.98480775, 0.0);
    // The easting depends on the extents: a drawing of texts alone takes in no point and gets
    // 6.591288.
    drawing.SetHeaderPoint("$VIEWCTR", extents.Finite() ? 0.0 : 6.591288, 4.579184);
    drawing.SetHeaderReal("$VIEWSIZE", 9.158369);
    drawing.SetHeaderInteger("$PDMODE", 0);
    // Gives $UCSORG and $PUCSORG and their axis directions, for model and paper space, with the
    // axes of the world system.
    for (const char* prefix : {"$", "$P"}) {
        const std::string ucs = std::string(prefix) + "UCS";
        drawing.SetHeaderPoint(ucs + "ORG", 0.0, 0.0, 0.0);
        drawing.SetHeaderPoint(ucs + "XDIR", 1.0, 0.0, 0.0);
        drawing.SetHeaderPoint(ucs + "YDIR", 0.0, 1.0, 0.0);
    }
    return drawing;
}

bool CDrawingExport::WriteDrawing(const std::string& path, const std::string& variableFolder) const
{
    const std::string text = CDxfWriter::Write(MakeCadDrawing(variableFolder));
    SafeFileWriter file;
    // Commit comes last and only after a complete write; if any step fails, the steps after it are
    // skipped and the writer's error is shown.
    if (file.Open(path) && file.Write(text.data(), text.size()) && file.Commit())
        return true;
    UiServices::Current().Message(file.Error(), MessageIcon::Warning);
    return false;
}

}  // namespace qm
