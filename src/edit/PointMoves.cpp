/*
 * Writes a batch of new plan positions into the store and settles its orders and extents once at
 * the end; an empty batch touches nothing.
 */
#include "edit/PointMoves.h"

#include "jobdb/PointStore.h"

namespace qm {

void WritePointMoves(CPointStore& store, std::span<const PointMove> moves)
{
    if (moves.empty())
        return;
    for (const PointMove& move : moves) {
        store.SetEasting(move.record, move.position.easting, false);
        store.SetNorthing(move.record, move.position.northing, false);
    }
    store.ReindexPointStore();
    store.MarkExtentsStale();
}

}  // namespace qm
