/*
 * Stores grid nodes in the job's point store as the grid walk produces them. The walk's callback
 * carries the running point number and stops the walk when a store fails, so the returned run
 * describes what was stored up to then.
 */
#include "cogo/GridStoring.h"

#include "document/Qm1Doc.h"
#include "jobdb/DuplicateNumberPrompt.h"
#include "jobdb/PointBatch.h"
#include "jobdb/PointStore.h"

namespace qm {

GridRun StoreGrid(CQm1Doc& document, std::uint16_t startRecord, const GridAxis& axis1, const GridAxis& axis2,
                  int nextPoint, const std::function<void(int number)>& stored)
{
    CPointStore& store = document.m_pointStore;
    const WorldPoint start{store.GetEasting(startRecord), store.GetNorthing(startRecord)};
    GridRun run{0, nextPoint};
    bool first = true;
    const PointBatch batch(store);
    WalkGridNodes(start, axis1, axis2, [&](const GridNode& node) {
        // The first node is the start point, which is already in the job: it uses up no number and
        // at most gets a code.
        if (std::exchange(first, false)) {
            if (!axis1.tag.empty() || !axis2.tag.empty())
                store.SetCode(startRecord, node.code);
            return true;
        }
        PointValues values;
        values.easting = node.position.easting;
        values.northing = node.position.northing;
        values.code = node.code;
        int number = run.nextPoint;
        const std::uint16_t record = document.StorePointWithModes(values, number, false);
        if (record == kNotFound)
            return false;
        // The number is read after the store call, so the run counts on from whatever it then
        // holds.
        run.lastStored = number;
        run.nextPoint = number + 1;
        stored(number);
        return true;
    });
    return run;
}

}  // namespace qm
