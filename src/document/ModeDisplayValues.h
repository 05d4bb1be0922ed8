#pragma once

#include <string>

namespace qm {

class CPointStore;
struct ViewDisplaySettings;

// The values of the Modes sheet's Display page: one a control group, as the page shows them, and
// the mapping between them and the view's display switches.

// "Display by": the points are drawn by their layer's settings, or by the switches of the page.
inline constexpr int kDisplayByLayer = 0;
inline constexpr int kDisplayByModes = 1;

// The Points row, and the On / Off groups (Contours, Triangles, Symbols) by their first two.
inline constexpr int kShownOn = 0;
inline constexpr int kShownOff = 1;
inline constexpr int kShownSelect = 2;

// The single label group runs over ten rows: On, Off and Select of Point Numbers (0 to 2), Heights
// (3 to 5), Codes (6 to 8), Descriptions (9 to 11), Layer Names (12 to 14), Road Numbers (15 to 17)
// and Chainages (18 to 20), then On and Off of Offset (21, 22), Design Height (23, 24) and Height
// Difference (25, 26). kNoLabelButton: no button of the group is set.
inline constexpr int kLabelButtonCount = 27;
inline constexpr int kNoLabelButton = -1;

// The ranges of the page, each with its Min: and Max: buttons.
enum class DisplayRange { Points, Numbers, Heights, Codes, RoadNumbers, Chainages };
inline constexpr DisplayRange kDisplayRanges[] = {DisplayRange::Points,      DisplayRange::Numbers,
                                                  DisplayRange::Heights,     DisplayRange::Codes,
                                                  DisplayRange::RoadNumbers, DisplayRange::Chainages};
enum class RangeEnd { Min, Max };

struct ModeDisplayValues {
    int displayBy = kDisplayByModes;
    int points = kShownOn;
    int label = kNoLabelButton;
    int pointsFrom = 0;
    int pointsTo = 0;
    int numbersFrom = 0;
    int numbersTo = 0;
    double heightsFrom = 0.0;
    double heightsTo = 0.0;
    std::string codesFrom;
    std::string codesTo;
    int roadNumbersFrom = 0;
    int roadNumbersTo = 0;
    double chainagesFrom = 0.0;
    double chainagesTo = 0.0;
    int coordinateOrder = 0;  // 0 "E,N", 1 "N,E"
    int contours = kShownOn;
    int triangles = kShownOn;
    int symbols = kShownOn;
};

// The page's values from the view's switches and the program's coordinate order. The label button
// is that of the first switch that holds, in-range switches before their row's: numbers, heights,
// codes, descriptions, layer names, road numbers, chainages, offsets, design heights, cut/fill.
ModeDisplayValues DisplayValuesOf(const ViewDisplaySettings& view, int coordinateOrder);

// The view takes the page's values: every label switch and in-range switch is cleared, then those
// of the label button set (Select of Descriptions and of Layer Names sets none). The coordinate
// order is the caller's; the view's other members (the F4 display switch among them) stay.
void ApplyDisplayValues(const ModeDisplayValues& values, ViewDisplaySettings& view);

// The label button's row (0 Point Numbers to 9 Height Difference) and its column (0 On, 1 Off,
// 2 Select); none for kNoLabelButton.
int LabelRowOf(int button);
int LabelColumnOf(int button);
// The label button of a row and column; kNoLabelButton when the row has no such button.
int LabelButtonAt(int row, int column);
// The range a label row selects in (Point Numbers, Heights, Codes, Road Numbers, Chainages); false
// for the rows without one.
bool LabelRowRange(int row, DisplayRange& range);

// Puts the job's limit into one end of a range: the lowest or highest point number (Points and
// Numbers), the smallest or largest height, the lowest or highest code, the lowest or highest road
// number, the first or last chainage.
void TakeJobLimit(ModeDisplayValues& values, DisplayRange range, RangeEnd end, CPointStore& store);
// Job Limits: both ends of all six ranges.
void TakeJobLimits(ModeDisplayValues& values, CPointStore& store);

}  // namespace qm
