/*
 * Turns a CCadDrawing into the complete text of a DXF file, built up in one string. Write makes a
 * writer on the drawing and calls the section methods in file order; they append their groups to
 * out_ through Group, Handle and Point, so the order of the calls is the order in the file. A
 * group is a line with its code and a line with its value. The handles come from the drawing and
 * tie records to tables and entities to blocks, so a handle written as an owner must be the one
 * its object is written with.
 */
#include "exchange/DxfWriter.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace qm {

std::string CDxfWriter::Write(const CCadDrawing& drawing)
{
    CDxfWriter writer(drawing);
    // About 256 bytes an entity and 128 a vertex, so that the text is seldom moved while it grows.
    std::size_t bytes = 16384;
    // A polyline of 10 vertices adds 256 + 1280 = 1536 bytes. The sum is only an estimate; a
    // longer text still makes the string grow.
    for (const CadBlock& block : drawing.Blocks()) {
        for (const CadEntity& entity : block.entities) {
            bytes += 256;
            if (const CadPolyline* polyline = std::get_if<CadPolyline>(&entity.data))
                bytes += 128 * polyline->vertices.size();
        }
    }
    writer.out_.reserve(bytes);
    writer.WriteHeader();
    writer.Section("CLASSES");
    writer.EndSection();
    writer.WriteTables();
    writer.WriteBlocks();
    writer.WriteEntities();
    writer.WriteObjects();
    writer.Group(0, "EOF");
    // out_ is a member and not a local variable, so without the move the return would copy the
    // whole text.
    return std::move(writer.out_);
}

std::string CDxfWriter::CaretEncoded(std::string_view text)
{
    std::string encoded;
    encoded.reserve(text.size());
    for (const char c : text) {
        // Taken as unsigned, bytes from 0x80 up pass through unchanged; where char is signed they
        // would be negative and count as control characters.
        const auto byte = static_cast<unsigned char>(c);
        // A tab, 9, becomes 9 + 64 = 73, so ^I. The results run from '@' for a zero byte to '_'
        // for 0x1F.
        if (byte < 0x20) {
            encoded += '^';
            encoded += static_cast<char>(byte + 0x40);
        } else if (c == '^') {
            // The blank marks a real caret: the two characters ^J in a text go out as ^ J and are
            // not read back as a line feed.
            encoded += "^ ";
        } else {
            encoded += c;
        }
    }
    return encoded;
}

namespace {

// Writes a group code right-aligned in three columns, and its line feed, at text; the end.
char* PutCode(char* text, int code)
{
    // A code outside three digits goes out unpadded. The longest int takes 11 characters, which
    // with the line feed fits the smallest caller's buffer of 16.
    if (code < 0 || code > 999) {
        text = std::to_chars(text, text + 12, code).ptr;
    } else {
        // Code 5 becomes two blanks and 5, and 62 one blank and 62. For 105 the middle digit is 10
        // % 10 = 0, so its zero is kept.
        text[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
        text[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
        text[2] = static_cast<char>('0' + code % 10);
        text += 3;
    }
    *text = '\n';
    return text + 1;
}

}  // namespace

void CDxfWriter::Code(int code)
{
    char text[16];
    out_.append(text, static_cast<std::size_t>(PutCode(text, code) - text));
}

void CDxfWriter::Group(int code, std::string_view text)
{
    Code(code);
    // A text with nothing to encode is appended as it is. The first control character or caret
    // sends the whole text through CaretEncoded instead, before any of it has been appended.
    for (const char c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == '^') {
            out_ += CaretEncoded(text);
            out_ += '\n';
            return;
        }
    }
    out_ += text;
    out_ += '\n';
}

void CDxfWriter::Group(int code, double value)
{
    char text[64];
    char* const digits = PutCode(text, code);
    // Whole numbers, the most common reals of a drawing, go out as their digits and ".0".
    const bool whole = std::fabs(value) < 1e15 && value == std::trunc(value);
    // Below 1e15 the value fits a long long, so the cast is exact: 2500 gives 2500.0, and negative
    // zero loses its sign. Three characters are held back at the end of the buffer for the ".0"
    // and the line feed.
    char* end = whole ? std::to_chars(digits, text + sizeof text - 3, static_cast<long long>(value)).ptr
                      : std::to_chars(digits, text + sizeof text - 3, value).ptr;
    // Larger whole numbers can also come out as bare digits and need the ".0" to read as reals:
    // 1234567890123456 gets it, while 1e+15 has an exponent and stays as it is.
    if (whole || std::all_of(digits, end, [](char c) { return c == '-' || (c >= '0' && c <= '9'); })) {
        *end++ = '.';
        *end++ = '0';
    }
    *end++ = '\n';
    out_.append(text, static_cast<std::size_t>(end - text));
}

void CDxfWriter::Group(int code, int value)
{
    char text[32];
    char* end = std::to_chars(PutCode(text, code), text + sizeof text - 1, value).ptr;
    *end++ = '\n';
    out_.append(text, static_cast<std::size_t>(end - text));
}

void CDxfWriter::Handle(int code, CadHandle handle)
{
    char text[32];
    char* const digits = PutCode(text, code);
    char* end = std::to_chars(digits, text + sizeof text - 1, handle, 16).ptr;
    // to_chars gives hexadecimal letters in lower case, and they are raised here: handle 255 goes
    // out as FF.
    for (char* c = digits; c != end; ++c)
        if (*c >= 'a')
            *c = static_cast<char>(*c - 'a' + 'A');
    *end++ = '\n';
    out_.append(text, static_cast<std::size_t>(end - text));
}

// The y goes under the code plus 10 and the z under the code plus 20, so a point at 10 fills 10,
// 20 and 30, and one at 11 fills 11, 21 and 31.
void CDxfWriter::Point(int code, const CadVec& point)
{
    Group(code, point.x);
    Group(code + 10, point.y);
    Group(code + 20, point.z);
}

void CDxfWriter::Point2(int code, double x, double y)
{
    Group(code, x);
    Group(code + 10, y);
}

void CDxfWriter::Section(std::string_view name)
{
    Group(0, "SECTION");
    Group(2, name);
}

void CDxfWriter::EndSection()
{
    Group(0, "ENDSEC");
}

void CDxfWriter::WriteHeader()
{
    Section("HEADER");
    for (const CadHeaderVariable& variable : drawing_.Header()) {
        Group(9, variable.name);
        // The type held by the group's value chooses the Group overload, and with it the way the
        // value is written.
        for (const CadGroup& group : variable.groups)
            std::visit([this, &group](const auto& value) { Group(group.code, value); }, group.value);
    }
    // The seed is the next handle a reader may give out. It has to lie above the handles written
    // below, or new objects would clash with existing ones. It goes through Handle because it is
    // written in hexadecimal.
    Group(9, "$HANDSEED");
    Handle(5, drawing_.NextHandle());
    EndSection();
}

// Opens a table; the caller then writes its records and closes it with ENDTAB. The count is taken
// from the list the caller loops over, so that the two agree.
void CDxfWriter::TableHead(std::string_view name, CadHandle handle, std::size_t count)
{
    Group(0, "TABLE");
    Group(2, name);
    Handle(5, handle);
    // Owner 0 says that the table belongs to no other object.
    Handle(330, 0);
    Group(100, "AcDbSymbolTable");
    Group(70, static_cast<int>(count));
}

// Writes what the records of all tables have in common: the handle, the table as owner, the
// general subclass marker and then the record's own one. The caller goes on with the fields of
// that subclass.
void CDxfWriter::RecordHead(std::string_view kind, CadHandle handle, CadHandle table,
                            std::string_view subclass, int handleCode)
{
    Group(0, kind);
    Handle(handleCode, handle);
    Handle(330, table);
    Group(100, "AcDbSymbolTableRecord");
    Group(100, subclass);
}

void CDxfWriter::WriteTables()
{
    // Each table's handle is passed to TableHead and again to RecordHead, where it is the owner of
    // the records; the two must stay the same.
    const CCadDrawing::TableHandles& tables = drawing_.Tables();
    Section("TABLES");

    TableHead("VPORT", tables.viewports, drawing_.Viewports().size());
    for (const CadViewport& viewport : drawing_.Viewports()) {
        RecordHead("VPORT", viewport.handle, tables.viewports, "AcDbViewportTableRecord");
        Group(2, viewport.name);
        Group(70, 0);
        // Beyond the handle and the name, only the centre, height and aspect come from the
        // viewport; the other values are the same for each one.
        Point2(10, 0.0, 0.0);
        Point2(11, 1.0, 1.0);
        Point2(12, viewport.centreX, viewport.centreY);
        Point2(13, 0.0, 0.0);
        Point2(14, 1.0, 1.0);
        Point2(15, 0.0, 0.0);
        Point(16, {0.0, 0.0, 1.0});
        Point(17, {0.0, 0.0, 0.0});
        Group(40, viewport.height);
        Group(41, viewport.aspect);
        // The type of the literal chooses the overload: 50.0 is written as a real, while 50 would
        // go out as an integer.
        Group(42, 50.0);
        Group(43, 0.0);
        Group(44, 0.0);
        Group(50, 0.0);
        Group(51, 0.0);
        Group(71, 0);
        Group(72, 100);
        Group(73, 1);
        Group(74, 3);
        Group(75, 0);
        Group(76, 0);
        Group(77, 0);
        Group(78, 0);
    }
    Group(0, "ENDTAB");

    TableHead("LTYPE", tables.lineTypes, drawing_.LineTypes().size());
    for (const CadLineType& lineType : drawing_.LineTypes()) {
        RecordHead("LTYPE", lineType.handle, tables.lineTypes, "AcDbLinetypeTableRecord");
        Group(2, lineType.name);
        Group(70, 0);
        Group(3, lineType.description);
        Group(72, 65);
        // No dashes and a pattern length of 0 make each line type a continuous line, whatever its
        // name and description say.
        Group(73, 0);
        Group(40, 0.0);
    }
    Group(0, "ENDTAB");

    TableHead("LAYER", tables.layers, drawing_.Layers().size());
    for (const CadLayer& layer : drawing_.Layers()) {
        RecordHead("LAYER", layer.handle, tables.layers, "AcDbLayerTableRecord");
        Group(2, layer.name);
        Group(70, 0);
        Group(62, layer.colour);
        Group(6, layer.lineType);
    }
    Group(0, "ENDTAB");

    TableHead("STYLE", tables.textStyles, drawing_.TextStyles().size());
    for (const CadTextStyle& style : drawing_.TextStyles()) {
        RecordHead("STYLE", style.handle, tables.textStyles, "AcDbTextStyleTableRecord");
        Group(2, style.name);
        Group(70, 0);
        Group(40, style.height);
        Group(41, style.widthFactor);
        Group(50, 0.0);
        Group(71, 0);
        Group(42, style.lastHeight);
        Group(3, style.font);
        // An empty value still takes a line of its own; without it the next code would be read as
        // this group's value.
        Group(4, "");
    }
    Group(0, "ENDTAB");

    // A table without records still gets its head, with a count of 0, and its end.
    TableHead("VIEW", tables.views, 0);
    Group(0, "ENDTAB");
    TableHead("UCS", tables.userCoordinates, 0);
    Group(0, "ENDTAB");

    TableHead("APPID", tables.applicationIds, drawing_.ApplicationIds().size());
    for (const CadNamedRecord& application : drawing_.ApplicationIds()) {
        RecordHead("APPID", application.handle, tables.applicationIds, "AcDbRegAppTableRecord");
        Group(2, application.name);
        Group(70, 0);
    }
    Group(0, "ENDTAB");

    // Dimension styles carry their handle under 105, as 5 is one of their variables.
    TableHead("DIMSTYLE", tables.dimensionStyles, drawing_.DimensionStyles().size());
    for (const CadNamedRecord& style : drawing_.DimensionStyles()) {
        RecordHead("DIMSTYLE", style.handle, tables.dimensionStyles, "AcDbDimStyleTableRecord", 105);
        Group(2, style.name);
        Group(70, 0);
    }
    Group(0, "ENDTAB");

    TableHead("BLOCK_RECORD", tables.blockRecords, drawing_.Blocks().size());
    for (const CadBlock& block : drawing_.Blocks()) {
        // The block's BLOCK, ENDBLK and entities name this record handle as their owner later in
        // the file.
        RecordHead("BLOCK_RECORD", block.recordHandle, tables.blockRecords, "AcDbBlockTableRecord");
        Group(2, block.name);
    }
    Group(0, "ENDTAB");

    EndSection();
}

void CDxfWriter::WriteBlocks()
{
    Section("BLOCKS");
    for (const CadBlock& block : drawing_.Blocks()) {
        // The first two blocks are the model and paper spaces, known by their place in the list
        // and not by name. They get an empty BLOCK and ENDBLK pair here, as WriteEntities writes
        // their contents; written in both places, the same handles would appear twice.
        const bool layout = &block == &drawing_.Blocks()[0] || &block == &drawing_.Blocks()[1];
        EntityHead("BLOCK", block.beginHandle, "0", block.recordHandle, block.paperSpace);
        Group(100, "AcDbBlockBegin");
        Group(2, block.name);
        Group(70, block.flags);
        Point(10, block.base);
        Group(3, block.name);
        Group(1, "");
        if (!layout) {
            // With false, group 67 is left out: these entities belong to the block's definition
            // and not to paper space.
            for (const CadEntity& entity : block.entities)
                WriteEntity(entity, block.recordHandle, false);
        }
        EntityHead("ENDBLK", block.endHandle, "0", block.recordHandle, block.paperSpace);
        Group(100, "AcDbBlockEnd");
    }
    EndSection();
}

void CDxfWriter::WriteEntities()
{
    Section("ENTITIES");
    // Both spaces share one section, and an entity is told apart by its owner handle and, in paper
    // space, by group 67. The drawing must hold at least two blocks, even when both are empty.
    for (const CadBlock* space : {&drawing_.Blocks()[0], &drawing_.Blocks()[1]}) {
        for (const CadEntity& entity : space->entities)
            WriteEntity(entity, space->recordHandle, space->paperSpace);
    }
    EndSection();
}

void CDxfWriter::WriteObjects()
{
    const CCadDrawing::TableHandles& tables = drawing_.Tables();
    Section("OBJECTS");
    Group(0, "DICTIONARY");
    Handle(5, tables.rootDictionary);
    Handle(330, 0);
    Group(100, "AcDbDictionary");
    Group(3, "ACAD_GROUP");
    Handle(350, tables.groupDictionary);
    Group(3, "ACAD_MLINESTYLE");
    Handle(350, tables.multilineStyleDictionary);
    // Both dictionaries are written without entries, but they must be there because the root has
    // just referred to their handles.
    for (const CadHandle owned : {tables.groupDictionary, tables.multilineStyleDictionary}) {
        Group(0, "DICTIONARY");
        Handle(5, owned);
        // The braces enclose the objects to be told of changes, here the root. The 330 after the
        // closing brace is the owner, which is why the same handle is written twice.
        Group(102, "{ACAD_REACTORS");
        Handle(330, tables.rootDictionary);
        Group(102, "}");
        Handle(330, tables.rootDictionary);
        Group(100, "AcDbDictionary");
    }
    EndSection();
}

void CDxfWriter::EntityHead(std::string_view kind, CadHandle handle, std::string_view layer, CadHandle owner,
                            bool paperSpace)
{
    Group(0, kind);
    Handle(5, handle);
    Handle(330, owner);
    Group(100, "AcDbEntity");
    // A missing group 67 means model space.
    if (paperSpace)
        Group(67, 1);
    Group(8, layer);
}

void CDxfWriter::EntityHead(std::string_view kind, const CadEntityCommon& common, CadHandle owner,
                            bool paperSpace)
{
    EntityHead(kind, common.handle, common.layer, owner, paperSpace);
    // Without a line type or colour group a reader takes the value of the entity's layer, so each
    // is written only when the entity has its own.
    if (!common.lineType.empty())
        Group(6, common.lineType);
    if (common.colour != kCadColourByLayer)
        Group(62, common.colour);
}

void CDxfWriter::WriteEntity(const CadEntity& entity, CadHandle owner, bool paperSpace)
{
    const CadEntityCommon& common = entity.common;
    // The visit picks the lambda for the type that entity.data holds. A new entity type needs its
    // own lambda here, or the call does not compile.
    std::visit(Overloaded{
                   [&](const CadLine& line) {
                       EntityHead("LINE", common, owner, paperSpace);
                       Group(100, "AcDbLine");
                       Point(10, line.start);
                       Point(11, line.end);
                   },
                   [&](const CadCircle& circle) {
                       EntityHead("CIRCLE", common, owner, paperSpace);
                       Group(100, "AcDbCircle");
                       Point(10, circle.centre);
                       Group(40, circle.radius);
                   },
                   [&](const CadArc& arc) {
                       EntityHead("ARC", common, owner, paperSpace);
                       // An arc is a circle with an addition: the centre and radius stand under
                       // the circle's marker, and the angles under the arc's own.
                       Group(100, "AcDbCircle");
                       Point(10, arc.centre);
                       Group(40, arc.radius);
                       Group(100, "AcDbArc");
                       Group(50, arc.startAngle);
                       Group(51, arc.endAngle);
                   },
                   [&](const CadPoint& point) {
                       EntityHead("POINT", common, owner, paperSpace);
                       Group(100, "AcDbPoint");
                       Point(10, point.position);
                       Group(50, point.xAxisAngle);
                   },
                   [&](const Cad3DFace& face) {
                       EntityHead("3DFACE", common, owner, paperSpace);
                       Group(100, "AcDbFace");
                       // The corners take the codes 10 to 13, so the last one fills 13, 23 and 33.
                       for (int corner = 0; corner < 4; ++corner)
                           Point(10 + corner, face.corners[corner]);
                   },
                   [&](const CadPolyline& polyline) {
                       EntityHead("POLYLINE", common, owner, paperSpace);
                       Group(100, "AcDb2dPolyline");
                       // Tells the reader that vertices follow, up to the SEQEND below; the two
                       // must be written together.
                       Group(66, 1);
                       // Only the z of this point has a meaning, the elevation; the x and y are
                       // fillers.
                       Point(10, {0.0, 0.0, polyline.elevation});
                       Group(70, polyline.flags);
                       for (const CadVertex& vertex : polyline.vertices) {
                           // Vertices and the SEQEND are owned by the polyline and not by the
                           // block, and they share its layer. This form of EntityHead gives them
                           // no line type or colour of their own.
                           EntityHead("VERTEX", vertex.handle, common.layer, common.handle, paperSpace);
                           Group(100, "AcDbVertex");
                           Group(100, "AcDb2dVertex");
                           Point(10, vertex.position);
                           // A missing bulge reads as 0, a straight segment, so the group is spent
                           // on curved ones only.
                           if (vertex.bulge != 0.0)
                               Group(42, vertex.bulge);
                       }
                       EntityHead("SEQEND", polyline.seqEndHandle, common.layer, common.handle, paperSpace);
                   },
                   [&](const CadText& text) {
                       EntityHead("TEXT", common, owner, paperSpace);
                       Group(100, "AcDbText");
                       Point(10, text.insertion);
                       Group(40, text.height);
                       Group(1, text.text);
                       Group(50, text.rotation);
                       Group(41, text.widthFactor);
                       Group(51, text.oblique);
                       Group(7, text.style);
                       Group(72, text.hAlign);
                       Point(11, text.alignment);
                       // The format has this marker twice in a TEXT, and the vertical
                       // justification belongs after the second.
                       Group(100, "AcDbText");
                       Group(73, text.vAlign);
                   },
                   [&](const CadInsert& insert) {
                       EntityHead("INSERT", common, owner, paperSpace);
                       Group(100, "AcDbBlockReference");
                       Group(2, insert.block);
                       Point(10, insert.position);
                       Group(41, insert.scale.x);
                       Group(42, insert.scale.y);
                       Group(43, insert.scale.z);
                       Group(50, insert.rotation);
                       // The counts and spacings let one INSERT stand for a grid: 3 columns and 2
                       // rows show the block 6 times.
                       Group(70, insert.columns);
                       Group(71, insert.rows);
                       Group(44, insert.columnSpacing);
                       Group(45, insert.rowSpacing);
                   },
               },
               entity.data);
}

}  // namespace qm
