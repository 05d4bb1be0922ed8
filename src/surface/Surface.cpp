/*
 * Edits and reads the lists that describe one surface: its point and code ranges, layer
 * selections, contour intervals, colour bands and area polygons. The indexed accessors go through
 * a few templates that check the index and take a pointer to a member, so one bounds rule serves
 * lists of different entry types. Additions to the selections, intervals and polygons append and
 * then call MarkModified, which a loader keeps quiet by passing loading as true. Polygons arrive
 * as device points, as point numbers or ready made, and end in AddAreaPolygon.
 */
#include "surface/Surface.h"

#include "jobdb/PointStore.h"

#include <algorithm>

namespace qm {

namespace {

// Gives a pointer into the vector, or null for a bad index. The pointer is good only until the
// vector grows or loses an entry, so callers use it at once and do not keep it.
template <class Entry>
Entry* EntryAt(std::vector<Entry>& entries, int i)
{
    // The sign is tested first, so a negative index never reaches the cast to size_t, where -1
    // would turn into a huge position.
    return i >= 0 && i < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(i)] : nullptr;
}

template <class Entry>
const Entry* EntryAt(const std::vector<Entry>& entries, int i)
{
    return i >= 0 && i < static_cast<int>(entries.size()) ? &entries[static_cast<std::size_t>(i)] : nullptr;
}

// A field of entry i; zero or empty when there is no such entry.
template <class Entry, class Field>
Field FieldAt(const std::vector<Entry>& entries, int i, Field Entry::*field)
{
    const Entry* entry = EntryAt(entries, i);
    // Field{} is value-initialised, which gives 0 for the numeric fields and an empty string for
    // codes and names. A caller that must tell a stored 0 from a missing entry has to compare i
    // with the count.
    return entry ? entry->*field : Field{};
}

// Sets a field of entry i and marks the surface modified; an entry that does not exist is left.
template <class Entry, class Field, class Value>
void SetEntryField(std::vector<Entry>& entries, int i, Field Entry::*field, Value value, int& modified)
{
    // The value has its own template parameter, so it may differ in type from the field and is
    // converted by the assignment below.
    if (Entry* entry = EntryAt(entries, i)) {
        entry->*field = value;
        // Set even when the new value equals the old one. The flag comes in by reference because
        // these free functions have no access to the surface.
        modified = 1;
    }
}

template <class Entry>
void RemoveEntry(std::vector<Entry>& entries, int i, int& modified)
{
    if (EntryAt(entries, i) != nullptr) {
        // Later entries move down by one: after entry 1 of four is removed, the former entry 2 is
        // read as entry 1. A loop that removes several entries should therefore run from the
        // highest index down.
        entries.erase(entries.begin() + i);
        modified = 1;
    }
}

// Limits text to length chars, counted as bytes; shorter text comes back whole.
std::string Cut(const std::string& text, std::size_t length)
{
    return text.substr(0, std::min(text.size(), length));
}

}  // namespace

const char* CSurface::GetTypeName() const
{
    // The results are string literals, so the caller must not free them and they stay valid after
    // the surface is gone.
    switch (m_type) {
    case kSurfaceNatural: return "Natural";
    case kSurfaceDesign: return "Design";
    case kSurfaceCombined: return "Combined";
    case kSurfaceDifference: return "Difference";
    default: return "Unknown";
    }
}

// --- Point ranges ------------------------------------------------------------------------------

std::int32_t CSurface::GetPointRangeFrom(int i) const
{
    return FieldAt(m_pointRanges, i, &PointRange::from);
}

std::int32_t CSurface::GetPointRangeTo(int i) const
{
    return FieldAt(m_pointRanges, i, &PointRange::to);
}

std::int32_t CSurface::GetPointRangeInclude(int i) const
{
    return FieldAt(m_pointRanges, i, &PointRange::include);
}

void CSurface::SetPointRangeFrom(int i, std::int32_t from)
{
    SetEntryField(m_pointRanges, i, &PointRange::from, from, m_modified);
}

void CSurface::SetPointRangeTo(int i, std::int32_t to)
{
    SetEntryField(m_pointRanges, i, &PointRange::to, to, m_modified);
}

void CSurface::SetPointRangeInclude(int i, std::int32_t include)
{
    SetEntryField(m_pointRanges, i, &PointRange::include, include, m_modified);
}

void CSurface::RemovePointRange(int i)
{
    RemoveEntry(m_pointRanges, i, m_modified);
}

void CSurface::AddPointRange(std::int32_t from, std::int32_t to, std::int32_t include, bool loading)
{
    // Appended as given: from is not compared with to, and a range equal to an earlier one is kept
    // as a second entry.
    m_pointRanges.push_back({from, to, include});
    MarkModified(loading);
}

// --- Code ranges -------------------------------------------------------------------------------

std::string CSurface::GetCodeRangeFrom(int i) const
{
    return FieldAt(m_codeRanges, i, &CodeRange::from);
}

std::string CSurface::GetCodeRangeTo(int i) const
{
    return FieldAt(m_codeRanges, i, &CodeRange::to);
}

std::int32_t CSurface::GetCodeRangeInclude(int i) const
{
    return FieldAt(m_codeRanges, i, &CodeRange::include);
}

void CSurface::SetCodeRangeFrom(int i, const std::string& from)
{
    // Cut before storing, as AddCodeRange does, so an edited code obeys the same length limit as
    // an added one.
    SetEntryField(m_codeRanges, i, &CodeRange::from, Cut(from, kRangeCodeLength), m_modified);
}

void CSurface::SetCodeRangeTo(int i, const std::string& to)
{
    SetEntryField(m_codeRanges, i, &CodeRange::to, Cut(to, kRangeCodeLength), m_modified);
}

void CSurface::SetCodeRangeInclude(int i, std::int32_t include)
{
    SetEntryField(m_codeRanges, i, &CodeRange::include, include, m_modified);
}

void CSurface::RemoveCodeRange(int i)
{
    RemoveEntry(m_codeRanges, i, m_modified);
}

void CSurface::AddCodeRange(const std::string& from, const std::string& to, std::int32_t include,
                            bool loading)
{
    m_codeRanges.push_back({Cut(from, kRangeCodeLength), Cut(to, kRangeCodeLength), include});
    MarkModified(loading);
}

// --- Layer selections --------------------------------------------------------------------------

std::string CSurface::GetLayerName(int i) const
{
    return FieldAt(m_layerSelections, i, &LayerSelection::name);
}

std::int32_t CSurface::GetLayerInclude(int i) const
{
    return FieldAt(m_layerSelections, i, &LayerSelection::include);
}

// Only the include value of a selection can be set in place. To change its layer name, remove the
// selection and add it again, which puts it at the end of the list.
void CSurface::SetLayerInclude(int i, std::int32_t include)
{
    SetEntryField(m_layerSelections, i, &LayerSelection::include, include, m_modified);
}

void CSurface::RemoveLayerSelection(int i)
{
    RemoveEntry(m_layerSelections, i, m_modified);
}

void CSurface::AddLayerSelection(const std::string& name, std::int32_t include, bool loading)
{
    m_layerSelections.push_back({Cut(name, kSelectionLayerLength), include});
    MarkModified(loading);
}

// --- Contour intervals -------------------------------------------------------------------------

double CSurface::GetContourInterval(int i) const
{
    return FieldAt(m_contourIntervals, i, &ContourInterval::interval);
}

double CSurface::GetContourMin(int i) const
{
    return FieldAt(m_contourIntervals, i, &ContourInterval::minLevel);
}

double CSurface::GetContourMax(int i) const
{
    return FieldAt(m_contourIntervals, i, &ContourInterval::maxLevel);
}

void CSurface::SetContourInterval(int i, double interval)
{
    SetEntryField(m_contourIntervals, i, &ContourInterval::interval, interval, m_modified);
}

void CSurface::SetContourMin(int i, double level)
{
    SetEntryField(m_contourIntervals, i, &ContourInterval::minLevel, level, m_modified);
}

void CSurface::SetContourMax(int i, double level)
{
    SetEntryField(m_contourIntervals, i, &ContourInterval::maxLevel, level, m_modified);
}

void CSurface::RemoveContourInterval(int i)
{
    // Entries are told apart by position, so removing entry 0 makes the former "major" entry the
    // one read as "minor".
    RemoveEntry(m_contourIntervals, i, m_modified);
}

void CSurface::AddContourInterval(double interval, const std::string& name, double minLevel, double maxLevel,
                                  bool loading)
{
    // The braces fill the record by position, so their order has to follow the order of the fields
    // in ContourInterval.
    m_contourIntervals.push_back({interval, Cut(name, kIntervalNameLength), minLevel, maxLevel});
    MarkModified(loading);
}

// --- Colours -----------------------------------------------------------------------------------

bool CSurface::GetColorBand(int i, double* upperHeight, std::uint32_t* colour) const
{
    const ColourBand* band = EntryAt(m_colourBands, i);
    // Returning before either output is touched matters to LoadSurfaceColours, which fills in
    // defaults first and relies on a missing band leaving them in place.
    if (band == nullptr)
        return false;
    // Either output may be null when the caller wants just the other value.
    if (upperHeight != nullptr)
        *upperHeight = band->upperHeight;
    if (colour != nullptr)
        *colour = band->colour;
    return true;
}

void CSurface::AddColorBand(double upperHeight, std::uint32_t colour)
{
    m_colourBands.push_back({upperHeight, colour});
}

void CSurface::SetUseColors(std::int16_t on)
{
    m_useColours = on != 0 ? 1 : 0;
    m_modified = 1;
}

void CSurface::SetShowLegend(std::int16_t on)
{
    m_showLegend = on != 0 ? 1 : 0;
    m_modified = 1;
}

void CSurface::SetLegendEasting(double easting)
{
    m_legendEasting = easting;
    m_modified = 1;
}

void CSurface::SetLegendNorthing(double northing)
{
    m_legendNorthing = northing;
    m_modified = 1;
}

// --- Area polygons -----------------------------------------------------------------------------

int CSurface::GetAreaPolygonSize(int i) const
{
    const CAreaPolygon* polygon = EntryAt(m_areaPolygons, i);
    return polygon ? polygon->GetVertexCount() : 0;
}

bool CSurface::GetAreaPolygon(int i, std::vector<double>& eastings, std::vector<double>& northings) const
{
    const CAreaPolygon* polygon = EntryAt(m_areaPolygons, i);
    // The outputs receive copies, so the caller may change them without altering the polygon, and
    // whatever they held before is replaced.
    eastings = polygon ? polygon->Eastings() : std::vector<double>();
    northings = polygon ? polygon->Northings() : std::vector<double>();
    return polygon != nullptr;
}

void CSurface::AddAreaPolygonFromScreen(std::span<const DcPoint> points, double originEasting,
                                        double originNorthing, double scale, int clientHeight)
{
    // Without this return the loop below would still run once for an empty span and compute k % 0.
    if (points.empty())
        return;
    std::vector<double> eastings;
    std::vector<double> northings;
    // Runs one step past the last point, where the remainder wraps to the first: three points give
    // k = 0 to 3 and four vertices, the last equal to the first.
    for (std::size_t k = 0; k <= points.size(); ++k) {
        const DcPoint& point = points[k % points.size()];
        eastings.push_back(originEasting + point.x / scale);
        // Device y grows downwards and northing upwards, hence the subtraction. With a client
        // height of 600 and a scale of 2, y = 100 lies 250 m above originNorthing. The scale must
        // not be 0.
        northings.push_back(originNorthing + (clientHeight - point.y) / scale);
    }
    AddAreaPolygon(CAreaPolygon(std::move(eastings), std::move(northings)), false);
}

// Vertices follow the order of the numbers, and the outline is not closed here: a caller that
// wants the first vertex repeated has to list its number again at the end.
void CSurface::AddAreaPolygonFromPoints(const std::vector<std::int32_t>& pointNumbers, CPointStore& store)
{
    std::vector<double> eastings;
    std::vector<double> northings;
    for (const std::int32_t number : pointNumbers) {
        const std::uint16_t record = store.FindByNumber(number);
        // 0xFFFF is the store's answer for a number it does not hold, so it must not be used as a
        // record index.
        if (record == 0xFFFF)
            continue;
        eastings.push_back(store.GetEasting(record));
        northings.push_back(store.GetNorthing(record));
    }
    AddAreaPolygon(CAreaPolygon(std::move(eastings), std::move(northings)), false);
}

void CSurface::AddAreaPolygon(CAreaPolygon polygon, bool loading)
{
    // Adding a polygon does not touch m_useAreaPolygons; while that is 0, DrawAreaPolygons still
    // draws the rectangle.
    m_areaPolygons.push_back(std::move(polygon));
    MarkModified(loading);
}

// --- Merging -----------------------------------------------------------------------------------

void CombineSurfaceParams(const CSurface& first, const CSurface& second, CSurface& merged)
{
    merged.RemoveAllAreaPolygons();
    merged.RemoveAllPointRanges();
    merged.RemoveAllCodeRanges();
    merged.RemoveAllLayerSelections();
    merged.RemoveAllContourIntervals();
    // The levels have to be set before the two interval entries are added, since those take their
    // range from merged. Surfaces of 10 to 20 and 15 to 32 give 10 to 32.
    merged.m_minLevel = std::min(first.m_minLevel, second.m_minLevel);
    merged.m_maxLevel = std::max(first.m_maxLevel, second.m_maxLevel);
    // Added as a change, which is what marks merged modified; the removals and the level
    // assignments above do not. This entry must come first, because "minor" is entry 0 and "major"
    // entry 1.
    merged.AddContourInterval(1.0, kMinorIntervalName, merged.m_minLevel, merged.m_maxLevel, false);
    merged.AddContourInterval(5.0, kMajorIntervalName, merged.m_minLevel, merged.m_maxLevel, false);
}

}  // namespace qm
