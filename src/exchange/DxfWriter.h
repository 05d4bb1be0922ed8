#pragma once

#include "exchange/CadDrawing.h"

#include <string>
#include <string_view>

namespace qm {

// Writes a drawing as the text of a Release 14 (AC1014) DXF file: the header (with $HANDSEED), an
// empty classes section, the nine tables, the blocks, the entities of model space and then of paper
// space, and the objects' dictionaries. Every object carries its handle, its owner and its subclass
// markers. Group codes are right-aligned in three columns and every line ends in a line feed. Reals
// are written whatever the process locale: whole numbers below 1e15 as their digits and ".0", others
// in the shortest form that reads back to the same double; texts go out as their bytes, with control
// characters in caret form (a line feed as ^J) and a caret as "^ ", so no value can start a group of
// its own.
class CDxfWriter {
public:
    static std::string Write(const CCadDrawing& drawing);

    // A text value as DXF writes it.
    static std::string CaretEncoded(std::string_view text);

private:
    explicit CDxfWriter(const CCadDrawing& drawing) : drawing_(drawing) {}

    void Code(int code);
    void Group(int code, std::string_view text);
    void Group(int code, double value);
    void Group(int code, int value);
    void Handle(int code, CadHandle handle);
    void Point(int code, const CadVec& point);
    void Point2(int code, double x, double y);

    void Section(std::string_view name);
    void EndSection();
    void WriteHeader();
    void TableHead(std::string_view name, CadHandle handle, std::size_t count);
    void RecordHead(std::string_view kind, CadHandle handle, CadHandle table, std::string_view subclass,
                    int handleCode = 5);
    void WriteTables();
    void WriteBlocks();
    void WriteEntities();
    void WriteObjects();
    void EntityHead(std::string_view kind, CadHandle handle, std::string_view layer, CadHandle owner,
                    bool paperSpace);
    void EntityHead(std::string_view kind, const CadEntityCommon& common, CadHandle owner, bool paperSpace);
    void WriteEntity(const CadEntity& entity, CadHandle owner, bool paperSpace);

    const CCadDrawing& drawing_;
    std::string out_;
};

}  // namespace qm
