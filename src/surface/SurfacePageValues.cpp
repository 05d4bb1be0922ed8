/*
 * Moves settings between a CSurface and the value record that its parameters page edits, and adds,
 * resets and deletes surfaces for that page. Loading copies a surface into SurfaceParameterValues;
 * applying writes the record back but leaves out the type, the interpolation choice and the edge
 * check. The record holds metres, so unitCode matters only where defaults are made.
 */
#include "surface/SurfacePageValues.h"

#include "common/Units.h"
#include "surface/Surface.h"
#include "surface/SurfaceList.h"

#include <memory>

namespace qm {

namespace {

// The conversion changes its argument in place; units is a copy, so callers can pass constants.
double DisplayUnits(int unitCode, double units)
{
    DisplayToMetres(unitCode, units);
    return units;
}

}  // namespace

SurfaceParameterValues InitialSurfaceParameters(int unitCode)
{
    SurfaceParameterValues values;
    values.majorInterval = DisplayUnits(unitCode, 5.0);
    values.minorInterval = DisplayUnits(unitCode, 1.0);
    return values;
}

int EdgeCheckChoice(double maxEdgeLength)
{
    // The limit itself counts as a check: 0.0005 gives 0 and 0.001 gives 1.
    return maxEdgeLength < 0.001 ? 0 : 1;
}

SurfaceParameterValues LoadSurfaceParameters(CSurface& surface, CPointStore* store, int interpolate)
{
    if (store)
        surface.RefreshExtents(*store);
    SurfaceParameterValues values;
    values.interpolate = interpolate;
    values.type = surface.m_type;
    values.minLevel = surface.m_minLevel;
    values.maxLevel = surface.m_maxLevel;
    values.maxEdgeLength = surface.m_maxEdgeLength;
    values.minPointDistance = surface.m_minPointDistance;
    values.minorInterval = surface.GetContourInterval(0);
    values.majorInterval = surface.GetContourInterval(1);
    values.minContourLevel = surface.GetContourMin(0);
    values.maxContourLevel = surface.GetContourMax(0);
    values.edgeCheck = EdgeCheckChoice(values.maxEdgeLength);
    values.number = surface.m_number;
    return values;
}

void ApplySurfaceParameters(const SurfaceParameterValues& values, CSurface& surface)
{
    surface.m_minPointDistance = static_cast<float>(values.minPointDistance);
    surface.m_maxEdgeLength = static_cast<float>(values.maxEdgeLength);
    surface.m_minLevel = values.minLevel;
    surface.m_maxLevel = values.maxLevel;
    surface.m_number = values.number;
    surface.m_modified = 1;
    // Entry 0 holds the minor interval and entry 1 the major; the contour levels are written to
    // entry 0 alone.
    surface.SetContourInterval(0, values.minorInterval);
    surface.SetContourInterval(1, values.majorInterval);
    surface.SetContourMin(0, values.minContourLevel);
    surface.SetContourMax(0, values.maxContourLevel);
}

CSurface* AddSurfaceOfType(CSurfaceList& surfaces, int type, CPointStore& store, int unitCode)
{
    const int number = surfaces.NextSurfaceNumber();
    if (number == 0)
        return nullptr;
    auto surface = std::make_unique<CSurface>();
    surface->SetDefaults(static_cast<std::int16_t>(type), static_cast<std::int16_t>(number), store, false,
                         unitCode);
    return surfaces.AddSurface(std::move(surface), false);
}

void ResetSurfaceDefaults(CSurface& surface, CPointStore& store, int unitCode)
{
    surface.SetDefaults(surface.m_type, surface.m_number, store, false, unitCode);
}

CSurface* DeleteSurfaceOfPage(CSurfaceList& surfaces, CSurface& surface)
{
    // Read before the removal, because the list owns the surface and the reference may not outlive
    // it.
    const int deletedNumber = surface.m_number;
    if (!surfaces.RemoveSurface(&surface))
        return nullptr;
    // With numbers 1, 2, 3 and no gaps, deleting 3 gives position 1, which holds surface 2;
    // deleting 1 gives -1 and falls back to the first.
    const int position = deletedNumber - 2;
    if (position >= 0 && position < surfaces.GetCount())
        return surfaces.GetAt(position);
    return surfaces.GetAt(0);
}

}  // namespace qm
