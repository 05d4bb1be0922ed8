/*
 * Converts coordinates between two map grids, either one typed pair or the job's selected points
 * in place, and words each result as a report line. The conversion itself takes and gives chains,
 * so values in metres are scaled on the way in and out. Settings come from the profile, where
 * unusable values give way to defaults, and steer the other functions. The lines gather in a list
 * the caller passes in, which the last function writes out and opens.
 */
#include "cogo/MalaysianTransformation.h"

#include "cogo/RsoCassini.h"
#include "common/NumberText.h"
#include "common/RtfReport.h"
#include "document/Qm1Doc.h"
#include "platform/Profile.h"

#include <unordered_set>

namespace qm {

namespace {

// Saved choices are found by these exact texts; changing one makes the stored value read as its
// default.
constexpr const char* kZoneKey = "Zone";
constexpr const char* kDirectionKey = "RSOtoCarsini";
constexpr const char* kInputUnitsKey = "InputUnits";
constexpr const char* kOutputUnitsKey = "OutputUnits";
constexpr int kMetres = 0;
constexpr std::uint16_t kNoRecord = 0xFFFF;

// A stored choice of two, or the default when the profile holds anything else.
int ChoiceOfTwo(const Profile& profile, const char* key, int defaultValue)
{
    const int value = profile.GetProfileInt(kMalaysianTransformationsSection, key, defaultValue);
    return value == 0 || value == 1 ? value : defaultValue;
}

// What a value in these units is divided by to give chains.
double MetresPerUnit(int units)
{
    // Chains need no scaling, hence 1.0. The same factor serves both ways: input is divided by it
    // and output multiplied.
    return units == kMetres ? kMetresPerChain : 1.0;
}

}  // namespace

MalaysianTransformationSettings MalaysianTransformationSettings::FromProfile()
{
    const Profile& profile = Profile::Instance();
    MalaysianTransformationSettings settings;
    const int zone = profile.GetProfileInt(kMalaysianTransformationsSection, kZoneKey, settings.zone);
    // A stored zone that the lookup does not know leaves the default of 1 in place.
    if (FindRsoCassiniZone(zone) != nullptr)
        settings.zone = zone;
    settings.rsoToCassini = ChoiceOfTwo(profile, kDirectionKey, settings.rsoToCassini);
    settings.inputUnits = ChoiceOfTwo(profile, kInputUnitsKey, settings.inputUnits);
    settings.outputUnits = ChoiceOfTwo(profile, kOutputUnitsKey, settings.outputUnits);
    return settings;
}

void MalaysianTransformationSettings::WriteToProfile() const
{
    // The values go out unchecked; FromProfile is where bad ones are dropped.
    Profile& profile = Profile::Instance();
    profile.WriteProfileInt(kMalaysianTransformationsSection, kZoneKey, zone);
    profile.WriteProfileInt(kMalaysianTransformationsSection, kDirectionKey, rsoToCassini);
    profile.WriteProfileInt(kMalaysianTransformationsSection, kInputUnitsKey, inputUnits);
    profile.WriteProfileInt(kMalaysianTransformationsSection, kOutputUnitsKey, outputUnits);
}

const char* RsoCassiniDirectionText(int rsoToCassini)
{
    return rsoToCassini != 0 ? "RSO to Carsini" : "Carsini to RSO";
}

const char* RsoCassiniUnitText(int units)
{
    return units == kMetres ? "Metres" : "Chains";
}

void AddMalaysianTransformationTitle(CReportLines& lines, const std::string& today)
{
    lines.Add("Malaysian Transformations");
    lines.AddLiteral("Date: " + today);
    lines.Add("");
}

void AddRsoCassiniRunLines(CReportLines& lines, const MalaysianTransformationSettings& settings,
                           int inputUnits, int outputUnits)
{
    // An unknown zone gives an empty name, and the line itself is still written.
    const RsoCassiniZone* zone = FindRsoCassiniZone(settings.zone);
    lines.Add(RsoCassiniDirectionText(settings.rsoToCassini));
    lines.AddLiteral(std::string("Zone: ") + (zone != nullptr ? zone->name : ""));
    lines.Add(std::string("Input Units:  ") + RsoCassiniUnitText(inputUnits));
    lines.Add(std::string("Output Units: ") + RsoCassiniUnitText(outputUnits));
    lines.Add("");
}

RsoCassiniTypedResult ConvertTypedRsoCassini(const MalaysianTransformationSettings& settings, double north,
                                             double east)
{
    RsoCassiniTypedResult result;
    const double in = MetresPerUnit(settings.inputUnits);
    const double out = MetresPerUnit(settings.outputUnits);
    // With input in metres and output in chains, north is divided by kMetresPerChain and the
    // result multiplied by 1.0. On failure the report line stays empty.
    if (!ConvertRsoCassini(settings.rsoToCassini, north / in, east / in, settings.zone, &result.north,
                           &result.east))
        return result;
    result.north *= out;
    result.east *= out;
    // The typed values are printed first as entered, then the converted ones in the output units.
    result.line =
        settings.rsoToCassini != 0
            ? FormatC("R.S.O.N %.3f R.S.O.E. %.3f X %.3f Y %.3f", north, east, result.north, result.east)
            : FormatC("X %.3f Y %.3f R.S.O.N %.3f R.S.O.E %.3f", north, east, result.north, result.east);
    return result;
}

int TransformSelectedPoints(CQm1Doc& document, const MalaysianTransformationSettings& settings,
                            CReportLines& lines)
{
    AddRsoCassiniRunLines(lines, settings, kMetres, kMetres);
    lines.Add(settings.rsoToCassini != 0 ? "Point    R.S.O.North   R.S.O.East   North   East"
                                         : "Point    North     East   R.S.O. North R.S.O. East");
    CPointStore& store = document.m_pointStore;
    // A number selected twice would otherwise be converted a second time, from its already
    // converted position.
    std::unordered_set<std::int32_t> done;
    int moved = 0;
    for (const std::int32_t number : document.GetSelectedPoints()) {
        if (!done.insert(number).second)
            continue;
        const std::uint16_t record = store.FindByNumber(number);
        if (record == kNoRecord)
            continue;
        const double northing = store.GetNorthing(record);
        const double easting = store.GetEasting(record);
        double north = 0;
        double east = 0;
        // A failed conversion ends the loop, but the points moved before it keep their new
        // positions and count in the result.
        if (!ConvertRsoCassini(settings.rsoToCassini, northing / kMetresPerChain, easting / kMetresPerChain,
                               settings.zone, &north, &east))
            break;
        north *= kMetresPerChain;
        east *= kMetresPerChain;
        // The old coordinates were read out before the writes below, so the line can show both.
        lines.Add(FormatC("%5d %10.3f %10.3f %10.3f %10.3f", number, northing, easting, north, east));
        store.SetNorthing(record, north, false);
        store.SetEasting(record, east, false);
        ++moved;
    }
    // Reached after an early end of the loop too, since some points may have moved by then.
    store.ReindexPointStore();
    return moved;
}

bool OpenMalaysianTransformationReport(CQm1Doc& document, const CReportLines& lines)
{
    // The parts are joined with no separator added, so the job folder must end in one.
    return OpenRtfReport(
        lines, document.GetJobDrive() + document.GetJobFolder() + kMalaysianTransformationReport, false);
}

}  // namespace qm
