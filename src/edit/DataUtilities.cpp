/*
 * Does the work of several data tools: converting height units, turning soundings into levels,
 * copying string IDs to point codes and thinning points. The conversions walk the point store and
 * write in place, sharing one limit that tells real heights from null ones. Running a conversion
 * twice therefore converts twice. The thinning changes only the point selection, and the height
 * unit choices are kept in the profile between uses.
 */
#include "edit/DataUtilities.h"

#include "common/NumberText.h"
#include "common/Units.h"
#include "document/Qm1Doc.h"
#include "jobdb/StringFolder.h"
#include "platform/Profile.h"
#include "platform/UiServices.h"

#include <cstdint>

namespace qm {

namespace {

constexpr const char* kHeightUnitsSection = "Convert Height Units";
constexpr const char* kExistingUnitsKey = "Existing Units";
constexpr const char* kNewUnitsKey = "New Units";
constexpr const char* kHeightsKey = "Heights";
constexpr const char* kDesignHeightsKey = "Design Heights";
// A height below this is a value, for the height units; one at most this for the soundings.
constexpr double kHeightValueBelow = 1e14;
constexpr int kSoundingProgressEvery = 25;

int UnitOfName(const std::string& name)
{
    // The position in the name list is the unit code, so the order of the names matters; the
    // comparison is exact, including case.
    for (std::size_t unit = 0; unit < kHeightUnitNames.size(); ++unit)
        if (name == kHeightUnitNames[unit])
            return static_cast<int>(unit);
    return 0;
}

const char* NameOfUnit(int unit)
{
    // A code outside the list is stored as the first name, so the profile gets a text that
    // UnitOfName can read back.
    return unit >= 0 && unit < static_cast<int>(kHeightUnitNames.size())
               ? kHeightUnitNames[static_cast<std::size_t>(unit)]
               : kHeightUnitNames[0];
}

double Converted(double value, const HeightUnitsChoice& choice)
{
    // Goes through metres, so any pair of units works with one conversion to metres and one from
    // them; both change the value in place.
    DisplayToMetres(choice.existingUnit, value);
    MetresToDisplay(choice.newUnit, value);
    return value;
}

}  // namespace

HeightUnitsChoice HeightUnitsChoice::FromProfile()
{
    const Profile& profile = Profile::Instance();
    HeightUnitsChoice choice;
    choice.existingUnit = UnitOfName(profile.GetProfileString(kHeightUnitsSection, kExistingUnitsKey, ""));
    choice.newUnit = UnitOfName(profile.GetProfileString(kHeightUnitsSection, kNewUnitsKey, ""));
    choice.heights = profile.GetProfileInt(kHeightUnitsSection, kHeightsKey, 0) != 0;
    choice.designHeights = profile.GetProfileInt(kHeightUnitsSection, kDesignHeightsKey, 0) != 0;
    return choice;
}

void HeightUnitsChoice::WriteToProfile() const
{
    Profile& profile = Profile::Instance();
    profile.WriteProfileString(kHeightUnitsSection, kExistingUnitsKey, NameOfUnit(existingUnit));
    profile.WriteProfileString(kHeightUnitsSection, kNewUnitsKey, NameOfUnit(newUnit));
    profile.WriteProfileInt(kHeightUnitsSection, kHeightsKey, heights ? 1 : 0);
    profile.WriteProfileInt(kHeightUnitsSection, kDesignHeightsKey, designHeights ? 1 : 0);
}

const char* CheckHeightUnitsChoice(const HeightUnitsChoice& choice)
{
    // The units are compared first, so a choice that fails both checks gets the message about the
    // units.
    if (choice.existingUnit == choice.newUnit)
        return kSameUnitsMessage;
    if (!choice.heights && !choice.designHeights)
        return kNoHeightsChosenMessage;
    return nullptr;
}

void ConvertHeightUnits(CPointStore& store, const HeightUnitsChoice& choice)
{
    WaitCursorScope wait;
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        if (store.GetNumber(record) < 0)
            continue;
        // A null height is a huge number; converting it would scale it like a real one, so it is
        // left alone.
        if (const double height = store.GetHeight(record); choice.heights && height < kHeightValueBelow)
            store.SetHeight(record, Converted(height, choice));
        if (const double designHeight = store.GetDesignHeight(record);
            choice.designHeights && designHeight < kHeightValueBelow)
            store.SetDesignHeight(record, Converted(designHeight, choice));
    }
}

void ConvertSoundingsToLevels(CPointStore& store, float datum, const std::function<void(int, int)>& progress)
{
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record) {
        // For 60 records the calls come at 0, 25 and 50, and the one after the loop reports 60 of
        // 60. An empty function is allowed and is not called.
        if (record % kSoundingProgressEvery == 0 && progress)
            progress(record, count);
        const double height = store.GetHeight(record);
        // A datum of 10 and a sounding of 3.5 give a level of 6.5; a sounding deeper than the
        // datum gives a negative level.
        if (store.GetNumber(record) >= 0 && height <= kHeightValueBelow)
            store.SetHeight(record, static_cast<double>(datum - static_cast<float>(height)));
    }
    if (progress)
        progress(count, count);
}

std::array<std::string, 2> HeightRangeTexts(CPointStore& store)
{
    return {FormatC("%.3f", store.ScanMinHeight()), FormatC("%.3f", store.ScanMaxHeight())};
}

void CopyStringIdsToCodes(CQm1Doc& document)
{
    WaitCursorScope wait;
    CPointStore& store = document.m_pointStore;
    for (const SelectedString& selected : document.GetSelectedStrings()) {
        CStringFolder& folder = *selected.folder;
        const int s = selected.stringIndex;
        const std::string id = folder.GetStringId(s);
        for (int i = 0; i < folder.GetStore().GetVertexCount(s); ++i) {
            const std::uint16_t record = folder.GetVertexRecord(s, i);
            // A vertex whose point has no record is passed over, and the rest of the string still
            // gets the ID.
            if (record != kNotFound)
                store.SetCode(record, id);
        }
    }
}

int LivePointCount(CPointStore& store)
{
    int live = 0;
    const int count = store.GetCount();
    for (int record = 0; record < count; ++record)
        if (store.GetNumber(record) > 0)
            ++live;
    return live;
}

bool ThinPoints(CQm1Doc& document, int wanted, ThinningOrder order)
{
    // Refusing a count of 0 here also keeps the division for the spacing below valid.
    if (wanted <= 0 || order == ThinningOrder::Random)
        return false;
    CPointStore& store = document.m_pointStore;
    const int count = store.GetCount();
    // Turns a position in the chosen order into a record; the random order has already been
    // refused, so the default case is the point number.
    const auto recordAt = [&store, order](int position) {
        switch (order) {
        case ThinningOrder::Easting: return store.GetEastingOrder(position);
        case ThinningOrder::Northing: return store.GetNorthingOrder(position);
        default: return store.GetNumberOrder(position);
        }
    };
    // 10 live points and 4 wanted give a spacing of 2.5, and positions 0, 3, 5 and 8 are taken:
    // 3/1, 5/2 and 8/3 are the first quotients to reach it. If more are wanted than there are, the
    // spacing is below 1 and every live point is taken.
    const double spacing = static_cast<double>(LivePointCount(store)) / wanted;
    int j = 0;
    int taken = 0;
    for (int position = 0; position < count; ++position) {
        const std::int32_t number = store.GetNumber(recordAt(position));
        if (number <= 0)
            continue;
        // The test for 0 takes the first live point and keeps the division from running with
        // nothing taken.
        if (taken == 0 || static_cast<double>(j) / taken >= spacing) {
            document.SelectPoint(number);
            ++taken;
        }
        // Counts live points only, so gaps left by deleted ones do not shift the spacing.
        ++j;
    }
    return true;
}

}  // namespace qm
