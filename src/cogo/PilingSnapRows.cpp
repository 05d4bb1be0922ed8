/*
 * Places pile structures from the rows of a typed table. Each row's text is read into a grid
 * number, offsets and a location list, which ComputePilePositions turns into positions; the row's
 * structure is then inserted at each of them. RowStructures lives for one SnapPilings call, so
 * rows that share a structure share one load.
 */
#include "cogo/PilingSnapRows.h"

#include "cogo/PilingLocations.h"
#include "cogo/Structure.h"
#include "cogo/StructureInsertion.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"

#include <map>
#include <optional>
#include <utility>

namespace qm {

namespace {

// The pile structures the rows name, each read from its file once however many piles use it.
class RowStructures {
public:
    explicit RowStructures(CQm1Doc& document) : document_(document) {}

    // The loaded structure of that name; none when it has no file.
    const CStructure* Find(const std::string& name)
    {
        // The empty entry is made before loading, so a name that fails to load is remembered too
        // and its file is not tried again.
        auto [found, added] = loaded_.try_emplace(name);
        if (added) {
            CStructure structure(&document_, name);
            if (structure.LoadByName(name))
                found->second = std::move(structure);
        }
        // The pointer stays valid while more names are added, because a std::map does not move its
        // elements.
        return found->second ? &*found->second : nullptr;
    }

private:
    CQm1Doc& document_;
    std::map<std::string, std::optional<CStructure>> loaded_;
};

}  // namespace

int PilingSnapGridNumber(const std::string& tableNumber, std::size_t gridCount)
{
    const long number = ReadLeadingLong(tableNumber);
    // With 3 grids, "2" gives 2, while "0" and "7" both give 1. With no grids it still gives 1,
    // which ComputePilePositions answers with no piles.
    return number < 1 || static_cast<std::size_t>(number) > gridCount ? 1 : static_cast<int>(number);
}

int SnapPilings(CQm1Doc& document, std::span<const PilingGridNodes> grids,
                const std::vector<PilingSnapRow>& rows, int firstNumber)
{
    RowStructures structures(document);
    int added = 0;
    for (const PilingSnapRow& row : rows) {
        // An incomplete row ends the table, whereas a row without piles or without a loadable
        // structure is skipped and the rows after it are still placed.
        if (row.structure.empty() || row.locations.empty())
            break;
        const std::vector<PilePosition> piles = ComputePilePositions(
            grids, PilingSnapGridNumber(row.tableNumber, grids.size()), row.locations,
            ReadLeadingDouble(row.offX), ReadLeadingDouble(row.offY), document.m_pointStore);
        if (piles.empty())
            continue;
        const CStructure* structure = structures.Find(row.structure);
        if (structure == nullptr)
            continue;
        for (const PilePosition& pile : piles) {
            StructurePlacement placement;
            placement.at = pile.at;
            placement.rotation = pile.rotation;
            placement.firstNumber = firstNumber;
            added += InsertStructure(document, *structure, placement);
        }
    }
    return added;
}

}  // namespace qm
