/*
 * Lists the commands for platforms, lots and grading, none of which has a handler to run. An
 * Awaiting row is passed over, so the command goes on along its route and is disabled if no later
 * row serves it. An AlwaysDisabled row does serve its command, without a handler, and so ends the
 * route there.
 */
#include "document/Commands.h"
#include "shell/commands/CommandRows.h"
#include "shell/commands/EnableRules.h"

namespace qm {

namespace {

using namespace command;

// These texts also decide how a row is routed: IsAwaiting tests the pointer, so a null here would
// turn an awaiting row into one that serves its command as disabled.
constexpr const char* kPlatforms = "the design platforms";
constexpr const char* kLots = "the house lots";
constexpr const char* kRoadGrading = "road junction and road grading";
constexpr const char* kLandGrading = "land grading";

// House Lot Design already carries its rule, which takes effect once a handler replaces Awaiting.
constexpr CommandRow kRows[] = {
    {kCreateDesignPlatforms, "&Create Design Platforms", Awaiting(Target::PlanView, kPlatforms)},
    {kDesignPlatformsWithTemplates, "&Design Platforms with Templates",
     Awaiting(Target::PlanView, kPlatforms)},
    {kDesignPlatformsMultiple, "Design Platforms Multiple", Awaiting(Target::PlanView, kPlatforms)},
    {kStoreProfileDesignPoints, "Store Profile Design Points", Awaiting(Target::PlanView, kPlatforms)},
    {kPlatformCombinedSurface, "Platform Combined Surface", Awaiting(Target::PlanView, kPlatforms)},
    {kHouseLotDesign, "&House Lot Design", Awaiting(Target::PlanView, kLots), StringsSelected},
    {kAutoHouseLotDesign, "&Auto House Lot Design", Awaiting(Target::PlanView, kLots)},
    {kRoadJunctionDesign, "Road &Junction Design", Awaiting(Target::PlanView, kRoadGrading)},
    {kRoadGradingDesign, "Road &Grading Design", Awaiting(Target::PlanView, kRoadGrading)},
    {kRandomPointGrading, "Random Point Grading", Awaiting(Target::PlanView, kLandGrading)},
    {kGridEntryGrading, "Grid Entry && Grading", Awaiting(Target::PlanView, kLandGrading)},
    // Road junction kinds the program does not design, kept disabled.
    {kTwoWayJunction, "Two Way", AlwaysDisabled(Target::PlanView)},
    {kThreeWayJunction, "Three Way", AlwaysDisabled(Target::PlanView)},
    {kTwoCurveJunction, "T-2Curve", AlwaysDisabled(Target::PlanView)},
    {kFourWayJunction, "Four Way", AlwaysDisabled(Target::PlanView)},
    {kToeToToe, "&Toe to Toe", AlwaysDisabled(Target::PlanView)},
};

}  // namespace

std::span<const CommandRow> GradingCommandRows()
{
    return kRows;
}

}  // namespace qm
