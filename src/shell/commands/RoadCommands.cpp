/*
 * Supplies the command table for road design: parameter sheets, templates, tables, cross sections,
 * volumes and chainage calculations. Most rows use Awaiting with a phrase that names the subject
 * instead of a handler; the section intersect points row calls into the document. The phrases are
 * shared constants, so rows on the same subject stay worded alike.
 */
#include "document/Commands.h"
#include "document/Qm1Doc.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

// These phrases point at string literals, which have static storage, and that is what lets the
// constexpr table below hold them. This one serves seven rows, so an edit here changes the wording
// for all of them.
constexpr const char* kParameters = "the road parameter sheet";
// Shared by the four template rows, including the standard design template, whose row has no text.
constexpr const char* kTemplates = "the road templates";
// Covers six rows; the conformance report among them also carries the PointsSelected rule.
constexpr const char* kTables = "the road tables";
// Used by three of the section rows. Section intersect points does not need it because that row
// has a handler.
constexpr const char* kSections = "the cross sections";
// Covers the three volume commands, the batter report and the two diagrams.
constexpr const char* kVolumes = "the road volumes";
// Goes with the two plan view rows at the end of the table, one for each direction of the
// conversion.
constexpr const char* kChainages = "chainage and offset from coordinates";

// The target passed in each row has to match the object that the command belongs to: Document for
// all but the last two rows, which are for the plan view. Several rows show the same text, such as
// the three called Profile Parameters, so it is the id and not the text that tells them apart.
// Nine rows use bare numbers as ids; take care that a new command constant does not reuse one of
// them.
constexpr CommandRow kRows[] = {
    // The document's road design tables and reports
    {kProfileParameters, "Profile Parameters", Awaiting(Target::Document, kParameters)},
    {kDesignProfileParameters, "Profile Parameters", Awaiting(Target::Document, kParameters)},
    {kSectionParameters, "Section Parameters", Awaiting(Target::Document, kParameters)},
    {kPlotSectionParameters, "Section Parameters", Awaiting(Target::Document, kParameters)},
    {kPlotProfileParameters, "Profile Parameters", Awaiting(Target::Document, kParameters)},
    {kNaturalVolumeParameters, "Natural Volume Parameters", Awaiting(Target::Document, kParameters)},
    {kDesignVolumeParameters, "Design Volume Parameters", Awaiting(Target::Document, kParameters)},
    {kStandardDesignTemplate, nullptr, Awaiting(Target::Document, kTemplates)},
    {kStandardTemplates, "Standard Templates", Awaiting(Target::Document, kTemplates)},
    {kVariableTemplates, "Variable Templates", Awaiting(Target::Document, kTemplates)},
    {kTemplatePositioning, "Template Positioning", Awaiting(Target::Document, kTemplates)},
    {kDesignIpTable, "Design IP Table", Awaiting(Target::Document, kTables)},
    {kChainageFilter, "Chainage Filter (Snap)", Awaiting(Target::Document, kTables)},
    {kSuperelevationTables, "Edit Tables", Awaiting(Target::Document, kTables)},
    {kOffsetCorrections, "Offset Corrections", Awaiting(Target::Document, kTables)},
    {kKerbLimits, "Kerb Limits", Awaiting(Target::Document, kTables)},
    {kConformanceReport, "Conformance Report", Awaiting(Target::Document, kTables), PointsSelected},
    {kSkewSections, "Skew Sections", Awaiting(Target::Document, kSections)},
    {kSectionsFromStrings, "Sections from Strings", Awaiting(Target::Document, kSections)},
    {kStoreDesignPoints, "Store Design Points", Awaiting(Target::Document, kSections)},
    {kSectionIntersectPoints, "Section intersect points", OnDocument<&CQm1Doc::OnSectionIntersectPoints>,
     JobHasRoadObjects},
    {kNaturalVolumes, "Natural Volumes", Awaiting(Target::Document, kVolumes)},
    {kDesignVolumes, "Design Volumes", Awaiting(Target::Document, kVolumes)},
    {kProgressVolumes, "Progress Volumes", Awaiting(Target::Document, kVolumes)},
    {kBatterReport, "Create Batter Report", Awaiting(Target::Document, kVolumes)},
    {kMassDiagram, "Mass Diagram", Awaiting(Target::Document, kVolumes)},
    {kHaulageDiagram, "Haulage Diagram", Awaiting(Target::Document, kVolumes)},
    // The document's commands without an action, numbered only: the last of them named "Design
    // Profile Parameters" and "run old road works program temporarily" in the string table.
    {32839, nullptr, NoAction(Target::Document)},
    {32840, nullptr, NoAction(Target::Document)},
    {32861, nullptr, NoAction(Target::Document)},
    {32863, nullptr, NoAction(Target::Document)},
    {32867, nullptr, NoAction(Target::Document)},
    {32869, nullptr, NoAction(Target::Document)},
    {32871, nullptr, NoAction(Target::Document)},
    {32846, nullptr, NoAction(Target::Document)},
    {32973, nullptr, NoAction(Target::Document)},
    // The plan view's
    {kChainageOffsetFromCoords, "Calculate Chainage Offset from Coords",
     Awaiting(Target::PlanView, kChainages)},
    {kCoordsFromChainageOffset, "Calculate Coordinates from Chainage  Offset",
     Awaiting(Target::PlanView, kChainages)},
};

}  // namespace

// The length of the span comes from the array, so adding or removing a row needs no change here.
std::span<const CommandRow> RoadCommandRows()
{
    return kRows;
}

}  // namespace qm
