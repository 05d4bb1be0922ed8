#pragma once

#include <array>
#include <functional>
#include <string>

namespace qm {

class CPointStore;
class CQm1Doc;

// --- Convert Height Units ---------------------------------------------------------------------

// The units of the two lists, in the order of the distance unit codes.
inline constexpr std::array<const char*, 6> kHeightUnitNames{"Metres", "Feet (decimal)", "Feet & Inches",
                                                             "Links",  "US Survey Feet", "Spanish Vara"};

// The choices of the "Convert Height Units" dialog, kept in the profile section of that name.
struct HeightUnitsChoice {
    int existingUnit = 0;
    int newUnit = 0;
    bool heights = false;
    bool designHeights = false;

    // The stored item texts and ticks; an absent or unknown text gives "Metres".
    static HeightUnitsChoice FromProfile();
    void WriteToProfile() const;
};

inline constexpr const char* kSameUnitsMessage = "Existing Units & New Units are the same";
inline constexpr const char* kNoHeightsChosenMessage = "You must select Heights and/or Design Heights";
// The message that refuses the choice, or none.
const char* CheckHeightUnitsChoice(const HeightUnitsChoice& choice);

// Every live point's height and design height (as chosen) below 1e14 is converted from the existing
// unit to the new one, kept at 32 bits; null values stay.
void ConvertHeightUnits(CPointStore& store, const HeightUnitsChoice& choice);

// --- Convert Soundings to Levels --------------------------------------------------------------

// Every live point's height of 1e14 or less becomes datum - height (32 bits); progress(done, total)
// is told every 25 records from record 0.
void ConvertSoundingsToLevels(CPointStore& store, float datum, const std::function<void(int, int)>& progress);
// The lowest and highest heights below 1e14 as "%.3f" texts ("1000000000000000.000" for none).
std::array<std::string, 2> HeightRangeTexts(CPointStore& store);

// --- Copy String ID's to Codes ----------------------------------------------------------------

// Each selected string, in selection order, gives the points of its vertices its ID (lower case, cut
// to the 8 characters of a code); a point in two strings keeps the later one's.
void CopyStringIdsToCodes(CQm1Doc& document);

// --- Simple Data Thinning ---------------------------------------------------------------------

enum class ThinningOrder { Easting = 0, Northing = 1, PointNumber = 2, Random = 3 };

inline constexpr const char* kThinningCountMessage = "Fill in number of points to select";
inline constexpr const char* kRandomThinningMessage = "Random option not yet done";
inline constexpr const char* kThinningDoneMessage =
    "Use copy and paste options to put points in a new database";

// The number of live points.
int LivePointCount(CPointStore& store);
// Adds about `wanted` of the live points, spread evenly along the order, to the point selection
// (what was selected stays): of the n live points in that order the one at position j is taken when
// it is the first or j / k >= n / wanted with k taken so far. Deleted points are never taken. False
// for the random order, which is not offered yet, or nothing wanted.
bool ThinPoints(CQm1Doc& document, int wanted, ThinningOrder order);

}  // namespace qm
