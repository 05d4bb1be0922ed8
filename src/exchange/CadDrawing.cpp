/*
 * Keeps a CAD drawing in memory and numbers its objects. The constructor lays down the tables, the
 * standard records and the two space blocks, and later additions draw their handles from the same
 * counter. Lookups in tables and blocks ignore ASCII case, whereas header names must match
 * exactly.
 */
#include "exchange/CadDrawing.h"

#include "platform/AsciiCase.h"

#include <algorithm>

namespace qm {

namespace {

// The entry of that name in a table, or null.
template <class Record>
const Record* FindByName(const std::vector<Record>& table, std::string_view name)
{
    const auto found = std::find_if(table.begin(), table.end(),
                                    [name](const Record& r) { return EqualIgnoringAsciiCase(r.name, name); });
    // Points into the vector itself, so it holds only until the table next grows.
    return found == table.end() ? nullptr : &*found;
}

}  // namespace

CCadDrawing::CCadDrawing()
{
    // The order of the calls fixes the handles: the nine tables take 1 to 9, the viewport 10, and
    // the records down to the dimension style 11 to 17. Moving a line renumbers what follows.
    tables_.viewports = NewHandle();
    tables_.lineTypes = NewHandle();
    tables_.layers = NewHandle();
    tables_.textStyles = NewHandle();
    tables_.views = NewHandle();
    tables_.userCoordinates = NewHandle();
    tables_.applicationIds = NewHandle();
    tables_.dimensionStyles = NewHandle();
    tables_.blockRecords = NewHandle();

    viewports_.push_back({NewHandle(), "*ACTIVE", 0.0, 0.0, 1.0, 1.0});
    for (const char* name : {"BYBLOCK", "BYLAYER"})
        lineTypes_.push_back({NewHandle(), name, ""});
    lineTypes_.push_back({NewHandle(), "CONTINUOUS", "Solid line"});
    layers_.push_back({NewHandle(), "0", 7, "CONTINUOUS"});
    textStyles_.push_back({NewHandle(), "STANDARD"});
    applicationIds_.push_back({NewHandle(), "ACAD"});
    dimensionStyles_.push_back({NewHandle(), "STANDARD"});

    // Model space has to be added first and paper space second, since ModelSpace() and
    // PaperSpace() read blocks_[0] and blocks_[1]. Each takes three handles, 18 to 20 and 21 to
    // 23.
    AddBlock("*MODEL_SPACE", 0);
    AddBlock("*PAPER_SPACE", 0).paperSpace = true;

    // These take 24 to 26, so the first object added to a new drawing gets 27.
    tables_.rootDictionary = NewHandle();
    tables_.groupDictionary = NewHandle();
    tables_.multilineStyleDictionary = NewHandle();

    SetHeader("$ACADVER", {{1, std::string("AC1014")}});
    SetHeader("$DWGCODEPAGE", {{3, std::string("ANSI_1252")}});
    SetHeaderPoint("$INSBASE", 0.0, 0.0, 0.0);
    SetHeaderPoint("$EXTMIN", 0.0, 0.0, 0.0);
    SetHeaderPoint("$EXTMAX", 0.0, 0.0, 0.0);
    SetHeaderPoint("$LIMMIN", 0.0, 0.0);
    SetHeaderPoint("$LIMMAX", 12.0, 9.0);
}

// Appends an empty variable if the name is new, which keeps the order of first setting. The
// reference goes into a vector, so it must be used before another variable is added.
CadHeaderVariable& CCadDrawing::HeaderVariable(std::string_view name)
{
    const auto found = std::find_if(header_.begin(), header_.end(),
                                    [name](const CadHeaderVariable& v) { return v.name == name; });
    if (found != header_.end())
        return *found;
    return header_.emplace_back(CadHeaderVariable{std::string(name), {}});
}

void CCadDrawing::SetHeader(std::string_view name, std::vector<CadGroup> groups)
{
    HeaderVariable(name).groups = std::move(groups);
}

void CCadDrawing::SetHeaderPoint(std::string_view name, double x, double y, double z)
{
    // Group codes 10, 20 and 30 carry x, y and z; the overload without z leaves 30 out.
    SetHeader(name, {{10, x}, {20, y}, {30, z}});
}

void CCadDrawing::SetHeaderPoint(std::string_view name, double x, double y)
{
    SetHeader(name, {{10, x}, {20, y}});
}

void CCadDrawing::SetHeaderReal(std::string_view name, double value)
{
    SetHeader(name, {{40, value}});
}

void CCadDrawing::SetHeaderInteger(std::string_view name, int value)
{
    SetHeader(name, {{70, value}});
}

const CadHeaderVariable* CCadDrawing::FindHeader(std::string_view name) const
{
    const auto found = std::find_if(header_.begin(), header_.end(),
                                    [name](const CadHeaderVariable& v) { return v.name == name; });
    return found == header_.end() ? nullptr : &*found;
}

const CadLineType* CCadDrawing::FindLineType(std::string_view name) const
{
    return FindByName(lineTypes_, name);
}

const CadLineType& CCadDrawing::DefaultLineType() const
{
    // Can be dereferenced untested because the constructor adds CONTINUOUS and no method takes
    // line types out.
    return *FindLineType("CONTINUOUS");
}

const CadLayer* CCadDrawing::FindLayer(std::string_view name) const
{
    return FindByName(layers_, name);
}

const CadTextStyle* CCadDrawing::FindTextStyle(std::string_view name) const
{
    return FindByName(textStyles_, name);
}

CadBlock* CCadDrawing::FindBlock(std::string_view name)
{
    const auto found = std::find_if(blocks_.begin(), blocks_.end(), [name](const CadBlock& b) {
        return EqualIgnoringAsciiCase(b.name, name);
    });
    return found == blocks_.end() ? nullptr : &*found;
}

const CadBlock* CCadDrawing::FindBlock(std::string_view name) const
{
    // The search changes nothing, so the cast only lets both forms share one body.
    return const_cast<CCadDrawing*>(this)->FindBlock(name);
}

CadHandle CCadDrawing::AddLayer(CadLayer layer)
{
    // Replaces whatever handle the caller left in the record.
    layer.handle = NewHandle();
    layers_.push_back(std::move(layer));
    return layers_.back().handle;
}

CadBlock& CCadDrawing::AddBlock(std::string_view name, int flags)
{
    // Growing a deque at its end leaves references to earlier blocks intact, which a vector would
    // not.
    CadBlock& block = blocks_.emplace_back();
    block.name = std::string(name);
    block.flags = flags;
    block.recordHandle = NewHandle();
    block.beginHandle = NewHandle();
    block.endHandle = NewHandle();
    return block;
}

CadHandle CCadDrawing::AddEntity(CadBlock& block, CadEntity entity)
{
    // The entity is numbered first, then its vertices, then the end marker: a polyline of three
    // vertices added at 27 takes 27, 28 to 30, and 31.
    entity.common.handle = NewHandle();
    if (CadPolyline* polyline = std::get_if<CadPolyline>(&entity.data)) {
        for (CadVertex& vertex : polyline->vertices)
            vertex.handle = NewHandle();
        polyline->seqEndHandle = NewHandle();
    }
    block.entities.push_back(std::move(entity));
    return block.entities.back().common.handle;
}

void CCadDrawing::DeleteModelSpaceInserts()
{
    // The handles of erased inserts are not given out again, as the counter only goes up.
    std::erase_if(ModelSpace().entities,
                  [](const CadEntity& entity) { return std::holds_alternative<CadInsert>(entity.data); });
}

}  // namespace qm
