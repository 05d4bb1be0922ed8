/*
 * Rebuilds what the roads derive from the job's tables and answers chainage queries from the range
 * tables. A recalculation reloads the three kinds of range table first, then refreshes the design
 * lines, the superelevation and the section index, and last updates the views. Deleting a
 * section's design points ends in that same recalculation. The road parts are looked up at each
 * use and may be absent, in which case the commands skip the road work and the queries fall back
 * to a default.
 */
#include "document/JobView.h"
#include "document/Qm1Doc.h"
#include "document/RoadServices.h"
#include "platform/UiServices.h"

#include <cmath>

namespace qm {

namespace {

// A section's points are deleted only for a chainage this close to the section's.
constexpr double kSectionChainageTolerance = 0.001;

}  // namespace

// Null when the slot is empty or holds a part of another type, so callers must test it.
RoadParameterSwitches* CQm1Doc::GetRoadParameters()
{
    return dynamic_cast<RoadParameterSwitches*>(GetPart(JobPart::RoadParameters));
}

RoadObjects* CQm1Doc::GetRoadObjects()
{
    return dynamic_cast<RoadObjects*>(GetPart(JobPart::RoadObjects));
}

// Returns 0 in every case. Without road objects only the range tables are reloaded and the views
// updated.
int CQm1Doc::RecalculateRoads()
{
    LoadCorrectionTables();
    LoadFilterTables();
    LoadExtraChainageTables();
    if (RoadObjects* roads = GetRoadObjects()) {
        RoadDesignLines& designLines = roads->DesignLines();
        designLines.Refresh(0);
        // Each line's vertical design is saved before the load that follows, so the load must not
        // be moved ahead of this loop.
        for (int line = 0; line < kRoadLineCount; ++line)
            designLines.SaveVerticalDesign(line);
        designLines.LoadVerticalDesigns(-1);
        roads->SuperelevationUsage().Load();
        roads->Sections().BuildSectionIndex();
    }
    UpdateAllViews(kHintJobData);
    return 0;
}

// --- Range tables ---------------------------------------------------------------------------------

void CQm1Doc::LoadRangeTables(RangeTableKind kind)
{
    m_rangeTables.Load(kind, RoadRangeTables::SlotRoads(GetRoadParameters()), m_jobDrive + m_jobFolder,
                       m_jobName, m_modes.distanceOutputUnit);
}

void CQm1Doc::LoadCorrectionTables()
{
    LoadRangeTables(RangeTableKind::Correction);
}

void CQm1Doc::LoadFilterTables()
{
    LoadRangeTables(RangeTableKind::Filter);
}

void CQm1Doc::LoadExtraChainageTables()
{
    LoadRangeTables(RangeTableKind::Extra);
}

void CQm1Doc::GetIntervalChainages(int road, CDoubleArray& out) const
{
    m_rangeTables.GetIntervalChainages(road, out);
}

int CQm1Doc::IsChainageFiltered(int road, double chainage)
{
    const RoadParameterSwitches* parameters = GetRoadParameters();
    // Without road parameters the extra chainages are not kept from the filter.
    const bool keepExtraChainages = parameters != nullptr && parameters->IsProfileExtraChainagesOn();
    return m_rangeTables.IsFiltered(road, chainage, keepExtraChainages) ? 1 : 0;
}

double CQm1Doc::AddRangeOffset(int road, double chainage)
{
    // With no parameters, or with the switch off, the chainage comes back unchanged.
    const RoadParameterSwitches* parameters = GetRoadParameters();
    if (parameters == nullptr || !parameters->IsSectionAdjustChainagesOn())
        return chainage;
    return m_rangeTables.Corrected(road, chainage);
}

void CQm1Doc::ClearVariableTemplates()
{
    // Swapping with an empty vector gives the memory back, where clear would keep the capacity.
    for (auto& table : m_variableTemplates)
        std::vector<VariableWidthRecord>().swap(table);
}

// --- Section commands -------------------------------------------------------------------------------

void CQm1Doc::DeleteSectionDesignPoints(double chainage)
{
    WaitCursorScope waitCursor;
    RoadObjects* roads = GetRoadObjects();
    if (roads == nullptr)
        return;
    RoadSectionSet& sections = roads->Sections();
    const int current = sections.GetCurrentSection();
    // The index is checked before the chainage is read with it. For a section at 100.000, 100.0005
    // is accepted and 100.002 is not. The negated comparison also turns away a chainage that is
    // not a number.
    if (current < 0 || current >= sections.GetSectionCount() ||
        !(std::abs(chainage - sections.GetSectionChainage(current)) <= kSectionChainageTolerance))
        return;
    for (int number : sections.GetSectionPointNumbers(current))
        m_pointStore.DeletePoint(number, true);
    // Recalculated once, after all the section's points have been dealt with, not after each.
    RecalculateRoads();
}

void CQm1Doc::OnSectionIntersectPoints()
{
    RoadObjects* roads = GetRoadObjects();
    if (roads == nullptr)
        return;
    RoadSectionSet& sections = roads->Sections();
    // Each section's crossing points may add to the sections: the count is read again after each
    // rebuild.
    for (int section = 0; section < sections.GetSectionCount(); ++section) {
        // The rebuild must come before the loop reads the count again; sections that land after
        // the current index are then visited in turn.
        sections.SectionIntersectPoints(section);
        sections.BuildSectionIndex();
    }
}

}  // namespace qm
