/*
 * Holds the in-memory side of a view's plot parameters: how a record is built, how it falls back
 * to defaults and how its selection lists are edited. Construction stores the job context and then
 * loads the job's file, and a failed load comes back here through SetDefaults. Defaults are made
 * in two layers, first the member initialisers and then the tables and values taken from the point
 * store. The list accessors share one bounds check, so a bad index is handled in the same way for
 * the three kinds of list.
 */
#include "plot/PlotControlParams.h"

#include "common/NumberText.h"
#include "jobdb/PointStore.h"
#include "platform/DrawingTypes.h"

#include <utility>

namespace qm {

namespace {

// Coordinates above this are the store's "not known" value, asked for again.
constexpr double kUnknownCoordinateLimit = 1e10;

// The first axis of a grid that is not defined yet has this origin.
constexpr double kUndefinedGridOrigin = -1e15;

// Indexed by ContourPenKind, as is the layer table below, so a new or moved kind needs the same
// change in both tables. Entry 1, for instance, is red and belongs to kMajorNegativePen.
constexpr std::array<std::uint32_t, kContourPenCount> kContourPenDefaults = {
    Rgb{128, 0, 128}.ToColorRef(), Rgb{255, 0, 0}.ToColorRef(), Rgb{0, 0, 0}.ToColorRef(),
    Rgb{0, 0, 128}.ToColorRef(),   Rgb{0, 128, 0}.ToColorRef(), Rgb{0, 0, 0}.ToColorRef(),
    Rgb{128, 128, 0}.ToColorRef(),
};

constexpr std::array<const char*, kContourPenCount> kContourLayerDefaults = {
    "MAJOR", "MAJOR", "MAJANN", "MINOR", "MINOR", "MINANN", "TRIANG",
};

constexpr std::array<const char*, kStringLabelKindCount> kStringLabelLayerDefaults = {
    "STR_ID", "AREA", "BEAR", "DIST", "ANGLES", "HAO",
};

// The order is that of LabelAccuracyKind, which has no entry for string IDs. Index 0 here is
// therefore the area, while index 0 of the label layers above is the string ID.
constexpr std::array<double, kLabelAccuracyCount> kLabelAccuracyDefaults = {0.001, 0.0001, 0.001, 0.0001,
                                                                            0.001};

struct PointTextDefault {
    const char* layer;
    std::int32_t decimals;
};
// One row for each PointTextKind, in the same order. The last four kinds share one layer name. The
// decimals of a kind that PointTextHasDecimals rejects are set in memory but not stored.
constexpr std::array<PointTextDefault, kPointTextKindCount> kPointTextDefaults = {{
    {"pt", 0},
    {"height", 2},
    {"code", 0},
    {"chainage", 3},
    {"offset", 3},
    {"desc", 0},
    {"dsnht", 2},
    {"dsnht", 2},
    {"dsnht", 2},
    {"dsnht", 2},
}};

}  // namespace

// The answer also decides whether the file has a decimals field for the kind, so adding or
// removing a case here shifts every field stored after it and breaks files already written.
bool PointTextHasDecimals(PointTextKind kind)
{
    switch (kind) {
    case kHeightText:
    case kChainageText:
    case kOffsetText:
    case kDesignHeightText:
    case kCutFillText:
    case kEastingText:
    case kNorthingText: return true;
    default: return false;
    }
}

CPlotControlParams::CPlotControlParams(std::string drive, std::string folder, std::string job,
                                       CPointStore* store, CQm1Doc* document)
    : m_drive(std::move(drive)), m_folder(std::move(folder)), m_job(std::move(job)), m_store(store),
      m_document(document)
{
    // The lowest coordinates must be taken before the file is loaded, because a load that fails
    // calls SetDefaults, which uses them as the sheet origin. Without a store they keep their null
    // value.
    if (m_store) {
        m_lowestEasting = m_store->GetMinEasting();
        m_lowestNorthing = m_store->GetMinNorthing();
    }
    LoadJobFile();
}

// Members not named in this list take their initialisers from the header. A new member that must
// survive SetDefaults, as the job context does, has to be copied here as well.
CPlotControlParams::CPlotControlParams(const CPlotControlParams& context, BuiltInDefaults)
    : m_plotWindowEast(context.m_plotWindowEast), m_plotWindowNorth(context.m_plotWindowNorth),
      m_drive(context.m_drive), m_folder(context.m_folder), m_job(context.m_job), m_store(context.m_store),
      m_document(context.m_document), m_lowestEasting(context.m_lowestEasting),
      m_lowestNorthing(context.m_lowestNorthing)
{
}

// Resets in a fixed order: refresh the lowest coordinates, rebuild the record around the kept
// context, then fill in what depends on tables, store and job. Earlier settings, lists included,
// are lost.
void CPlotControlParams::SetDefaults()
{
    // The store may have had no known coordinates when the record was built, so each value is
    // asked for again while it is above the limit. Easting and northing are tested separately,
    // since one can be known without the other.
    if (m_store && m_lowestEasting > kUnknownCoordinateLimit)
        m_lowestEasting = m_store->GetMinEasting();
    if (m_store && m_lowestNorthing > kUnknownCoordinateLimit)
        m_lowestNorthing = m_store->GetMinNorthing();

    // The constant defaults are the members' initialisers; this also empties the four lists.
    *this = CPlotControlParams(*this, BuiltInDefaults{});
    // This has to follow the assignment above, which leaves the pens at 0 and the table layers
    // empty.
    SetTableDefaults();

    m_originEast = m_lowestEasting;
    m_originNorth = m_lowestNorthing;
    // With a store, one included range from the lowest to the highest number, and one for the
    // codes, covers the whole job. Without one, a single placeholder entry still goes into each
    // list.
    if (m_store) {
        AddPointRange(m_store->GetLowestNumber(), m_store->GetHighestNumber(), 1);
        AddCodeRange(m_store->GetLowestCode(), m_store->GetHighestCode(), 1);
    } else {
        AddPointRange(0, 0, 1);
        AddCodeRange("", "", 1);
    }
    // The job name serves as the extension: drive "C:", folder "\jobs\" and job "smith" give
    // "C:\jobs\db.smith". The folder must bring its own closing separator, as none is added here.
    m_designLocationFile = FormatC("%s%sdb.%s", m_drive.c_str(), m_folder.c_str(), m_job.c_str());
    m_surveyedLocationFile = m_designLocationFile;
}

void CPlotControlParams::SetTableDefaults()
{
    for (std::size_t pen = 0; pen < kContourPenCount; ++pen) {
        m_contourPens[pen] = kContourPenDefaults[pen];
        m_contourLayers[pen] = kContourLayerDefaults[pen];
    }
    for (std::size_t kind = 0; kind < kStringLabelKindCount; ++kind)
        m_stringLabels[kind].layer = kStringLabelLayerDefaults[kind];
    m_labelAccuracy = kLabelAccuracyDefaults;
    for (std::size_t kind = 0; kind < kPointTextKindCount; ++kind) {
        // Point numbers are the one kind of point text switched on by default.
        m_pointTexts[kind].on = kind == kPointNumberText ? 1 : 0;
        m_pointTexts[kind].layer = kPointTextDefaults[kind].layer;
        m_pointTexts[kind].decimals = kPointTextDefaults[kind].decimals;
    }
    // The undefined mark goes on the first axis alone; the second keeps origin 0 and bearing 0, at
    // right angles to the first axis's 90 degrees. Labels start at "A" on one axis and "1" on the
    // other.
    for (PilingGridTable& grid : m_pilingGrids) {
        PilingAxis& first = grid.axes[0];
        first.originEast = kUndefinedGridOrigin;
        first.originNorth = kUndefinedGridOrigin;
        first.bearing = 90.0;
        first.startLabel = "A";
        grid.axes[1].startLabel = "1";
    }
}

// --- Selection lists ----------------------------------------------------------------------------
// The list boxes of the plot sheet mirror the lists, so an index outside a list is a caller's
// fault: it reads 0 or an empty text and changes nothing rather than reaching outside the list.

namespace {

// The entry at position i of a list, const or not; none when i lies outside the list.
template <typename List>
auto EntryAt(List& list, int i) -> decltype(&list[0])
{
    // The sign is tested before the cast, since -1 as std::size_t would become a huge number. The
    // pointer goes straight into the list, so it must not be kept across an add, remove or clear.
    return i >= 0 && static_cast<std::size_t>(i) < list.size() ? &list[static_cast<std::size_t>(i)] : nullptr;
}

template <typename Entry>
void RemoveEntry(std::vector<Entry>& list, int i)
{
    // Later entries move down by one: removing 1 from a list of three makes the old entry 2 the
    // new entry 1. A loop that removes entries should therefore run from the end.
    if (EntryAt(list, i))
        list.erase(list.begin() + i);
}

}  // namespace

// The values are stored as given; a reversed or overlapping range is neither reordered nor merged.
void CPlotControlParams::AddPointRange(int from, int to, int include)
{
    m_pointRanges.push_back({from, to, include});
}

int CPlotControlParams::GetPointRangeFrom(int i) const
{
    const PointRange* range = EntryAt(m_pointRanges, i);
    return range ? range->from : 0;
}

int CPlotControlParams::GetPointRangeTo(int i) const
{
    const PointRange* range = EntryAt(m_pointRanges, i);
    return range ? range->to : 0;
}

int CPlotControlParams::IsPointRangeIncluded(int i) const
{
    const PointRange* range = EntryAt(m_pointRanges, i);
    return range ? range->include : 0;
}

void CPlotControlParams::SetPointRangeFrom(int i, int value)
{
    if (PointRange* range = EntryAt(m_pointRanges, i))
        range->from = value;
}

void CPlotControlParams::SetPointRangeTo(int i, int value)
{
    if (PointRange* range = EntryAt(m_pointRanges, i))
        range->to = value;
}

void CPlotControlParams::SetPointRangeIncluded(int i, int value)
{
    if (PointRange* range = EntryAt(m_pointRanges, i))
        range->include = value;
}

void CPlotControlParams::RemovePointRange(int i)
{
    RemoveEntry(m_pointRanges, i);
}

void CPlotControlParams::ClearPointRanges()
{
    m_pointRanges.clear();
}

void CPlotControlParams::AddCodeRange(const std::string& from, const std::string& to, int include)
{
    m_codeRanges.push_back({from, to, include});
}

std::string CPlotControlParams::GetCodeRangeFrom(int i) const
{
    const CodeRange* range = EntryAt(m_codeRanges, i);
    return range ? range->from : std::string();
}

std::string CPlotControlParams::GetCodeRangeTo(int i) const
{
    const CodeRange* range = EntryAt(m_codeRanges, i);
    return range ? range->to : std::string();
}

int CPlotControlParams::IsCodeRangeIncluded(int i) const
{
    const CodeRange* range = EntryAt(m_codeRanges, i);
    return range ? range->include : 0;
}

void CPlotControlParams::SetCodeRangeFrom(int i, const std::string& value)
{
    if (CodeRange* range = EntryAt(m_codeRanges, i))
        range->from = value;
}

void CPlotControlParams::SetCodeRangeTo(int i, const std::string& value)
{
    if (CodeRange* range = EntryAt(m_codeRanges, i))
        range->to = value;
}

void CPlotControlParams::SetCodeRangeIncluded(int i, int value)
{
    if (CodeRange* range = EntryAt(m_codeRanges, i))
        range->include = value;
}

void CPlotControlParams::RemoveCodeRange(int i)
{
    RemoveEntry(m_codeRanges, i);
}

void CPlotControlParams::ClearCodeRanges()
{
    m_codeRanges.clear();
}

void CPlotControlParams::AddLayerSelection(const std::string& layer, int include)
{
    m_layerSelections.push_back({layer, include});
}

std::string CPlotControlParams::GetLayerSelectionName(int i) const
{
    const LayerSelection* selection = EntryAt(m_layerSelections, i);
    return selection ? selection->name : std::string();
}

int CPlotControlParams::IsLayerSelectionIncluded(int i) const
{
    const LayerSelection* selection = EntryAt(m_layerSelections, i);
    return selection ? selection->include : 0;
}

void CPlotControlParams::SetLayerSelectionIncluded(int i, int value)
{
    if (LayerSelection* selection = EntryAt(m_layerSelections, i))
        selection->include = value;
}

void CPlotControlParams::RemoveLayerSelection(int i)
{
    RemoveEntry(m_layerSelections, i);
}

void CPlotControlParams::ClearLayerSelections()
{
    m_layerSelections.clear();
}

SheetPlacement PlacementOf(const CPlotControlParams& plot)
{
    // The braces fill SheetPlacement by position, so this line depends on the order of its
    // members.
    return {{plot.m_originEast, plot.m_originNorth}, plot.m_scale, plot.m_shiftX, plot.m_shiftY};
}

}  // namespace qm
