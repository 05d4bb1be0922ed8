/*
 * Converts between a view's separate display switches and the values of a page of grouped buttons.
 * DisplayValuesOf fills the page from a view and ApplyDisplayValues writes it back, while
 * TakeJobLimit and TakeJobLimits replace range ends with the job's own limits. The label buttons
 * form one numbered group, and the row table together with the row and column arithmetic ties each
 * button to its switches. Since the group holds one choice, a view with several labels on comes
 * back from the round trip with only one.
 */
#include "document/ModeDisplayValues.h"

#include "document/ViewDisplaySettings.h"
#include "jobdb/PointStore.h"

#include <array>

namespace qm {

namespace {

using Switch = int ViewDisplaySettings::*;

// One row of the label group: the switch its On sets, the in-range switch its Select sets with it
// (none where Select sets nothing), and the range its Select picks from.
struct LabelRow {
    Switch show;
    Switch inRange;
    int buttons;  // 3: On, Off, Select; 2: On, Off
    bool hasRange;
    DisplayRange range;
};

// The order matters twice. Rows with three buttons must come first, as the button arithmetic
// depends on it, and when several labels are on, the earliest row is the one shown. Buttons 0 to
// 20 belong to the first seven rows and 21 to 26 to the last three.
constexpr std::array<LabelRow, 10> kLabelRows{{
    {&ViewDisplaySettings::m_showNumbers, &ViewDisplaySettings::m_numbersInRange, 3, true,
     DisplayRange::Numbers},
    {&ViewDisplaySettings::m_showHeights, &ViewDisplaySettings::m_heightsInRange, 3, true,
     DisplayRange::Heights},
    {&ViewDisplaySettings::m_showCodes, &ViewDisplaySettings::m_codesInRange, 3, true, DisplayRange::Codes},
    {&ViewDisplaySettings::m_showDescriptions, nullptr, 3, false, {}},
    {&ViewDisplaySettings::m_showLayerNames, nullptr, 3, false, {}},
    {&ViewDisplaySettings::m_showRoadNumbers, &ViewDisplaySettings::m_roadNumbersInRange, 3, true,
     DisplayRange::RoadNumbers},
    {&ViewDisplaySettings::m_showChainages, &ViewDisplaySettings::m_chainagesInRange, 3, true,
     DisplayRange::Chainages},
    {&ViewDisplaySettings::m_showOffsets, nullptr, 2, false, {}},
    {&ViewDisplaySettings::m_showDesignHeights, nullptr, 2, false, {}},
    {&ViewDisplaySettings::m_showCutFill, nullptr, 2, false, {}},
}};

constexpr int kOnColumn = 0;
constexpr int kSelectColumn = 2;
// Must equal the number of leading rows in kLabelRows that have three buttons; adding or moving
// such a row means changing this too.
constexpr int kThreeButtonRows = 7;

int ShownOf(int viewSwitch)
{
    return viewSwitch != 0 ? kShownOn : kShownOff;
}

int SwitchOf(int shown)
{
    // Anything but Off counts as on, Select included.
    return shown == kShownOff ? 0 : 1;
}

}  // namespace

int LabelRowOf(int button)
{
    if (button < 0 || button >= kLabelButtonCount)
        return -1;
    // Button 7 lies in row 7 / 3 = 2. Button 24 is past the 21 buttons of the first seven rows, so
    // it lies in row 7 + (24 - 21) / 2 = 8.
    const int threeButtonEnd = 3 * kThreeButtonRows;
    return button < threeButtonEnd ? button / 3 : kThreeButtonRows + (button - threeButtonEnd) / 2;
}

int LabelColumnOf(int button)
{
    const int row = LabelRowOf(button);
    if (row < 0)
        return -1;
    // Buttons 7 and 24 both give column 1, their rows' Off: 7 % 3 = 1 and (24 - 21) % 2 = 1.
    return row < kThreeButtonRows ? button % 3 : (button - 3 * kThreeButtonRows) % 2;
}

int LabelButtonAt(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(kLabelRows.size()) || column < 0 ||
        column >= kLabelRows[static_cast<std::size_t>(row)].buttons)
        return kNoLabelButton;
    // The inverse of LabelRowOf and LabelColumnOf: row 8, column 1 gives 21 + 2 * 1 + 1 = 24.
    // Column 2 of that row was refused above, since it has only two buttons.
    return row < kThreeButtonRows ? 3 * row + column
                                  : 3 * kThreeButtonRows + 2 * (row - kThreeButtonRows) + column;
}

bool LabelRowRange(int row, DisplayRange& range)
{
    // On false the caller's range is left untouched, so the result must be checked before it is
    // used.
    if (row < 0 || row >= static_cast<int>(kLabelRows.size()) ||
        !kLabelRows[static_cast<std::size_t>(row)].hasRange)
        return false;
    range = kLabelRows[static_cast<std::size_t>(row)].range;
    return true;
}

ModeDisplayValues DisplayValuesOf(const ViewDisplaySettings& view, int coordinateOrder)
{
    ModeDisplayValues values;
    values.displayBy = view.m_displayByLayer != 0 ? kDisplayByLayer : kDisplayByModes;
    // The in-range switch is looked at first, so a view with it set reads as Select even when
    // m_showPoints is 0.
    values.points = view.m_pointsInRange != 0 ? kShownSelect : ShownOf(view.m_showPoints);
    // Ends at the first row with a switch on, because the group can show only one button. With
    // both heights and codes on, heights is shown. When no row has a switch on, label keeps
    // kNoLabelButton.
    for (int row = 0; row < static_cast<int>(kLabelRows.size()) && values.label == kNoLabelButton; ++row) {
        const LabelRow& labels = kLabelRows[static_cast<std::size_t>(row)];
        if (labels.inRange != nullptr && view.*labels.inRange != 0)
            values.label = LabelButtonAt(row, kSelectColumn);
        else if (view.*labels.show != 0)
            values.label = LabelButtonAt(row, kOnColumn);
    }
    values.pointsFrom = view.m_pointsFrom;
    values.pointsTo = view.m_pointsTo;
    values.numbersFrom = view.m_numbersFrom;
    values.numbersTo = view.m_numbersTo;
    values.heightsFrom = view.m_heightsFrom;
    values.heightsTo = view.m_heightsTo;
    values.codesFrom = view.m_codesFrom;
    values.codesTo = view.m_codesTo;
    values.roadNumbersFrom = view.m_roadNumbersFrom;
    values.roadNumbersTo = view.m_roadNumbersTo;
    values.chainagesFrom = view.m_chainagesFrom;
    values.chainagesTo = view.m_chainagesTo;
    // Comes from the caller rather than the view, and ApplyDisplayValues does not write it back,
    // so the caller has to store a changed order itself.
    values.coordinateOrder = coordinateOrder;
    values.contours = ShownOf(view.m_showContours);
    values.triangles = ShownOf(view.m_showTriangles);
    values.symbols = ShownOf(view.m_showSymbols);
    return values;
}

void ApplyDisplayValues(const ModeDisplayValues& values, ViewDisplaySettings& view)
{
    view.m_displayByLayer = values.displayBy == kDisplayByLayer ? 1 : 0;
    // Select sets both point switches, On sets only the first, and Off clears both.
    view.m_showPoints = values.points == kShownOff ? 0 : 1;
    view.m_pointsInRange = values.points == kShownSelect ? 1 : 0;
    view.m_pointsFrom = values.pointsFrom;
    view.m_pointsTo = values.pointsTo;
    view.m_numbersFrom = values.numbersFrom;
    view.m_numbersTo = values.numbersTo;
    view.m_heightsFrom = values.heightsFrom;
    view.m_heightsTo = values.heightsTo;
    view.m_codesFrom = values.codesFrom;
    view.m_codesTo = values.codesTo;
    view.m_roadNumbersFrom = values.roadNumbersFrom;
    view.m_roadNumbersTo = values.roadNumbersTo;
    view.m_chainagesFrom = values.chainagesFrom;
    view.m_chainagesTo = values.chainagesTo;
    // Every label switch is cleared first, so at most one row ends up on whatever the view showed
    // before. With Off, or with no button chosen, nothing is set again below.
    for (const LabelRow& labels : kLabelRows) {
        view.*labels.show = 0;
        if (labels.inRange != nullptr)
            view.*labels.inRange = 0;
    }
    const int row = LabelRowOf(values.label);
    if (row >= 0) {
        const LabelRow& labels = kLabelRows[static_cast<std::size_t>(row)];
        const int column = LabelColumnOf(values.label);
        if (column == kOnColumn) {
            view.*labels.show = 1;
        } else if (column == kSelectColumn && labels.inRange != nullptr) {
            // Select needs both switches. The description and layer name rows have a Select button
            // but no in-range switch, so choosing it there leaves all labels off.
            view.*labels.show = 1;
            view.*labels.inRange = 1;
        }
    }
    view.m_showContours = SwitchOf(values.contours);
    view.m_showTriangles = SwitchOf(values.triangles);
    view.m_showSymbols = SwitchOf(values.symbols);
}

void TakeJobLimit(ModeDisplayValues& values, DisplayRange range, RangeEnd end, CPointStore& store)
{
    // Only the end asked for is looked up: the height, code and chainage limits scan the job.
    const auto take = [end](auto& from, auto& to, auto lowest, auto highest) {
        // The limits arrive as callables and only the chosen one is run; passing their results
        // instead would carry out both lookups each time.
        if (end == RangeEnd::Min)
            from = lowest();
        else
            to = highest();
    };
    switch (range) {
    case DisplayRange::Points:
        take(
            values.pointsFrom, values.pointsTo, [&] { return store.GetLowestNumber(); },
            [&] { return store.GetHighestNumber(); });
        break;
    // Takes the same point number limits as Points but stores them in its own pair, so the two
    // ranges can differ afterwards.
    case DisplayRange::Numbers:
        take(
            values.numbersFrom, values.numbersTo, [&] { return store.GetLowestNumber(); },
            [&] { return store.GetHighestNumber(); });
        break;
    case DisplayRange::Heights:
        take(
            values.heightsFrom, values.heightsTo, [&] { return store.ScanMinHeight(); },
            [&] { return store.ScanMaxHeight(); });
        break;
    case DisplayRange::Codes:
        take(
            values.codesFrom, values.codesTo, [&] { return store.GetLowestCode(); },
            [&] { return store.GetHighestCode(); });
        break;
    case DisplayRange::RoadNumbers:
        take(
            values.roadNumbersFrom, values.roadNumbersTo, [&] { return store.GetLowestRoadNumber(); },
            [&] { return store.GetHighestRoadNumber(); });
        break;
    case DisplayRange::Chainages:
        take(
            values.chainagesFrom, values.chainagesTo, [&] { return store.GetFirstChainage(); },
            [&] { return store.GetLastChainage(); });
        break;
    }
}

void TakeJobLimits(ModeDisplayValues& values, CPointStore& store)
{
    // Overwrites both ends of each range in kDisplayRanges, so limits typed earlier for those
    // ranges are lost.
    for (const DisplayRange range : kDisplayRanges)
        for (const RangeEnd end : {RangeEnd::Min, RangeEnd::Max})
            TakeJobLimit(values, range, end, store);
}

}  // namespace qm
