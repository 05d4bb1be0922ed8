// A surface's area, levels and selections taken from the job's points.

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "common/Units.h"
#include "jobdb/PointStore.h"
#include "surface/Surface.h"

namespace qm {

namespace {

// The surface's type must be set before this runs, because the lowest and highest heights are
// asked for by type.
void TakeExtents(CSurface& surface, CPointStore& store)
{
    surface.m_minEasting = store.GetMinEasting();
    surface.m_maxEasting = store.GetMaxEasting();
    surface.m_minNorthing = store.GetMinNorthing();
    surface.m_maxNorthing = store.GetMaxNorthing();
    surface.m_minLevel = store.GetMinHeight(surface.m_type);
    surface.m_maxLevel = store.GetMaxHeight(surface.m_type);
}

void AddWholeRanges(CSurface& surface, CPointStore& store)
{
    surface.AddPointRange(store.GetLowestNumber(), store.GetHighestNumber(), 1, true);
    surface.AddCodeRange(store.GetLowestCode(), store.GetHighestCode(), 1, true);
}

double DisplayUnitsInMetres(int unitCode, double units)
{
    // DisplayToMetres changes its argument in place, so the by-value parameter serves as the
    // working copy.
    DisplayToMetres(unitCode, units);
    return units;
}

}  // namespace

// Both entries take the surface's present level limits, so the extents must have been taken first.
// With feet as the display unit the steps come to about 0.3 m and 1.5 m.
void AddDefaultContourIntervals(CSurface& surface, int unitCode)
{
    surface.AddContourInterval(DisplayUnitsInMetres(unitCode, 1.0), kMinorIntervalName, surface.m_minLevel,
                               surface.m_maxLevel, false);
    surface.AddContourInterval(DisplayUnitsInMetres(unitCode, 5.0), kMajorIntervalName, surface.m_minLevel,
                               surface.m_maxLevel, false);
}

void CSurface::SetDefaults(std::int16_t type, std::int16_t number, CPointStore& store, bool withSelections,
                           int unitCode)
{
    m_type = type;
    TakeExtents(*this, store);
    if (withSelections)
        AddWholeRanges(*this, store);
    m_number = number;
    // Number 1 gives "Surface1"; a text longer than kSurfaceNameLength is cut to fit.
    m_name = FormatC("Surface%d", number).substr(0, kSurfaceNameLength);
    m_maxEdgeLength = 0.0f;
    m_minPointDistance = 0.001f;
    m_useAreaPolygons = 0;
    m_modified = 1;
    AddDefaultContourIntervals(*this, unitCode);
    for (int entry = 0; entry < 2; ++entry) {
        SetContourMin(entry, m_minLevel);
        SetContourMax(entry, m_maxLevel);
    }
}

void CSurface::RefreshExtents(CPointStore& store)
{
    // A lowest level that is already known ends the refresh here, and the surface keeps its limits
    // and ranges.
    if (!IsNullValue(m_minLevel))
        return;
    TakeExtents(*this, store);
    // Levels refreshed from the points are not a change the user made.
    for (std::size_t entry = 0; entry < 2 && entry < m_contourIntervals.size(); ++entry) {
        m_contourIntervals[entry].minLevel = m_minLevel;
        m_contourIntervals[entry].maxLevel = m_maxLevel;
    }
    // The ranges held so far give way to one over all numbers and one over all codes; layer
    // selections and area polygons stay.
    RemoveAllPointRanges();
    RemoveAllCodeRanges();
    AddWholeRanges(*this, store);
}

}  // namespace qm
