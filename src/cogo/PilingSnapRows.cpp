#include "cogo/PilingSnapRows.h"

#include "cogo/PilingLocations.h"
#include "cogo/StructureInsertion.h"
#include "common/NumberText.h"
#include "document/Qm1Doc.h"

namespace qm {

int PilingSnapGridNumber(const std::string& tableNumber, std::size_t gridCount)
{
    const long number = ReadLeadingLong(tableNumber);
    return number < 1 || static_cast<std::size_t>(number) > gridCount ? 1 : static_cast<int>(number);
}

int SnapPilings(CQm1Doc& document, std::span<const PilingGridNodes> grids,
                const std::vector<PilingSnapRow>& rows, int firstNumber)
{
    int added = 0;
    for (const PilingSnapRow& row : rows) {
        if (row.structure.empty() || row.locations.empty())
            break;
        const std::vector<PilePosition> piles = ComputePilePositions(
            grids, PilingSnapGridNumber(row.tableNumber, grids.size()), row.locations,
            ReadLeadingDouble(row.offX), ReadLeadingDouble(row.offY), document.m_pointStore);
        for (const PilePosition& pile : piles)
            added += InsertStructureByName(document, row.structure, pile.at, 1.0, pile.rotation, firstNumber);
    }
    return added;
}

}  // namespace qm
