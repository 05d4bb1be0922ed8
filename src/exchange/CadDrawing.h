#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace qm {

// A drawing as DWG and DXF files hold it, in memory: header variables, the symbol tables, the blocks
// with their entity lists (model and paper space among them) and the objects' root dictionary. Every
// object gets a handle from the drawing's counter when it is added; owners follow from where an object
// sits (a table record belongs to its table, an entity to the block record of its block, a vertex and
// the end of a polyline to the polyline). Names of tables and blocks are found without regard to the
// case of ASCII letters. Texts are Windows-1252 bytes.

// Lambdas joined into one visitor of a variant (an entity's data, a picture's records).
template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// A handle: a number unique in the drawing, 0 for none.
using CadHandle = std::uint32_t;

struct CadVec {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

// Colour numbers of the Colour Index, and the two that defer to the block or the layer.
inline constexpr int kCadColourByBlock = 0;
inline constexpr int kCadColourByLayer = 256;

// A value of a header variable: a group code and an integer, a real or a text.
struct CadGroup {
    int code = 0;
    std::variant<int, double, std::string> value;
};

struct CadHeaderVariable {
    std::string name;  // with its '$'
    std::vector<CadGroup> groups;
};

struct CadLineType {
    CadHandle handle = 0;
    std::string name;
    std::string description;
};

struct CadLayer {
    CadHandle handle = 0;
    std::string name;
    int colour = 7;
    std::string lineType = "CONTINUOUS";
};

struct CadTextStyle {
    CadHandle handle = 0;
    std::string name;
    std::string font = "txt";
    double height = 0.0;  // 0: the height is given by each text
    double widthFactor = 1.0;
    double lastHeight = 2.5;
};

// A record of a table that holds nothing but its name (application ids, dimension styles).
struct CadNamedRecord {
    CadHandle handle = 0;
    std::string name;
};

// The view the drawing opens in.
struct CadViewport {
    CadHandle handle = 0;
    std::string name = "*ACTIVE";
    double centreX = 0.0;
    double centreY = 0.0;
    double height = 1.0;
    double aspect = 1.0;
};

// What every entity has. An empty line type is BYLAYER.
struct CadEntityCommon {
    CadHandle handle = 0;
    std::string layer = "0";
    std::string lineType;
    int colour = kCadColourByLayer;
};

struct CadLine {
    CadVec start;
    CadVec end;
};
struct CadCircle {
    CadVec centre;
    double radius = 0.0;
};
// Angles in degrees, anticlockwise from the start angle to the end angle.
struct CadArc {
    CadVec centre;
    double radius = 0.0;
    double startAngle = 0.0;
    double endAngle = 0.0;
};
struct CadPoint {
    CadVec position;
    double xAxisAngle = 0.0;
};
struct Cad3DFace {
    CadVec corners[4];
};
struct CadVertex {
    CadHandle handle = 0;
    CadVec position;
    double bulge = 0.0;
};
// A polyline with its vertices and the handle of its end marker; vertices are on its layer.
struct CadPolyline {
    int flags = 0;
    double elevation = 0.0;
    std::vector<CadVertex> vertices;
    CadHandle seqEndHandle = 0;
};
// Horizontal alignment 0 left, 1 centre, 2 right; vertical 0 baseline, 1 bottom, 2 middle, 3 top.
// Rotation in degrees, anticlockwise.
struct CadText {
    CadVec insertion;
    CadVec alignment;
    double height = 0.0;
    double rotation = 0.0;
    double widthFactor = 1.0;
    double oblique = 0.0;
    int hAlign = 0;
    int vAlign = 0;
    std::string text;
    std::string style = "STANDARD";
};
// Rotation in degrees, anticlockwise.
struct CadInsert {
    std::string block;
    CadVec position;
    CadVec scale{1.0, 1.0, 1.0};
    double rotation = 0.0;
    int columns = 1;
    int rows = 1;
    double columnSpacing = 0.0;
    double rowSpacing = 0.0;
};

using CadEntityData =
    std::variant<CadLine, CadCircle, CadArc, CadPoint, Cad3DFace, CadPolyline, CadText, CadInsert>;

struct CadEntity {
    CadEntityCommon common;
    CadEntityData data;
};

// A block: its record in the block-record table, its begin and end markers and its entities.
struct CadBlock {
    CadHandle recordHandle = 0;
    CadHandle beginHandle = 0;
    CadHandle endHandle = 0;
    std::string name;
    int flags = 0;
    CadVec base;
    bool paperSpace = false;
    std::vector<CadEntity> entities;
};

class CCadDrawing {
public:
    // A new empty drawing: the header of a Release 14 drawing in the Windows-1252 code page, the
    // tables with their tables' own handles, the line types BYBLOCK, BYLAYER and CONTINUOUS, the layer
    // "0", the text style STANDARD, the view *ACTIVE, the application ACAD, the dimension style
    // STANDARD, the blocks *MODEL_SPACE and *PAPER_SPACE, and the root dictionary with its group and
    // multiline-style dictionaries. Handles are given in that order from 1.
    CCadDrawing();

    // Header variables in the order first set; setting one again replaces its values in place.
    void SetHeader(std::string_view name, std::vector<CadGroup> groups);
    void SetHeaderPoint(std::string_view name, double x, double y, double z);
    void SetHeaderPoint(std::string_view name, double x, double y);
    void SetHeaderReal(std::string_view name, double value);
    void SetHeaderInteger(std::string_view name, int value);
    const CadHeaderVariable* FindHeader(std::string_view name) const;
    const std::vector<CadHeaderVariable>& Header() const { return header_; }

    const CadLineType* FindLineType(std::string_view name) const;
    // The line type of a layer that names none it may have: CONTINUOUS.
    const CadLineType& DefaultLineType() const;
    const CadLayer* FindLayer(std::string_view name) const;
    const CadTextStyle* FindTextStyle(std::string_view name) const;
    CadBlock* FindBlock(std::string_view name);
    const CadBlock* FindBlock(std::string_view name) const;

    // Adds a layer with a new handle (a name already in the table is not looked for).
    CadHandle AddLayer(CadLayer layer);
    // Adds an empty block with its record; the reference stays valid while the drawing lives.
    CadBlock& AddBlock(std::string_view name, int flags);
    // Adds an entity to a block, giving it (and a polyline's vertices and end) new handles.
    CadHandle AddEntity(CadBlock& block, CadEntity entity);
    // Deletes every INSERT of model space; the other entities keep their order.
    void DeleteModelSpaceInserts();

    CadBlock& ModelSpace() { return blocks_[0]; }
    CadBlock& PaperSpace() { return blocks_[1]; }
    const CadBlock& ModelSpace() const { return blocks_[0]; }
    const CadBlock& PaperSpace() const { return blocks_[1]; }

    const std::vector<CadLineType>& LineTypes() const { return lineTypes_; }
    const std::vector<CadLayer>& Layers() const { return layers_; }
    const std::vector<CadTextStyle>& TextStyles() const { return textStyles_; }
    const std::vector<CadViewport>& Viewports() const { return viewports_; }
    const std::vector<CadNamedRecord>& ApplicationIds() const { return applicationIds_; }
    const std::vector<CadNamedRecord>& DimensionStyles() const { return dimensionStyles_; }
    // Model space first, paper space second, then the blocks in the order added.
    const std::deque<CadBlock>& Blocks() const { return blocks_; }

    // The handles of the tables themselves, of the root dictionary and of its two dictionaries.
    struct TableHandles {
        CadHandle viewports = 0, lineTypes = 0, layers = 0, textStyles = 0, views = 0, userCoordinates = 0,
                  applicationIds = 0, dimensionStyles = 0, blockRecords = 0;
        CadHandle rootDictionary = 0, groupDictionary = 0, multilineStyleDictionary = 0;
    };
    const TableHandles& Tables() const { return tables_; }

    // The handle the next object will get (the header's $HANDSEED).
    CadHandle NextHandle() const { return nextHandle_; }

private:
    CadHandle NewHandle() { return nextHandle_++; }
    CadHeaderVariable& HeaderVariable(std::string_view name);

    CadHandle nextHandle_ = 1;
    std::vector<CadHeaderVariable> header_;
    TableHandles tables_;
    std::vector<CadViewport> viewports_;
    std::vector<CadLineType> lineTypes_;
    std::vector<CadLayer> layers_;
    std::vector<CadTextStyle> textStyles_;
    std::vector<CadNamedRecord> applicationIds_;
    std::vector<CadNamedRecord> dimensionStyles_;
    std::deque<CadBlock> blocks_;
};

}  // namespace qm
