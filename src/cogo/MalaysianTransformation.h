#pragma once

#include "common/ReportLines.h"

#include <string>

namespace qm {

class CQm1Doc;

inline constexpr const char* kMalaysianTransformationsSection = "Malaysian Transformations";
inline constexpr const char* kMalaysianTransformationReport = "MalaysianTransformation.rtf";

// The choices of the state grid transformation, kept in the profile: the zone (1 to 14), the
// direction (0 Cassini to RSO, 1 RSO to Cassini) and the units of typed coordinates (0 metres,
// 1 chains).
struct MalaysianTransformationSettings {
    int zone = 1;
    int rsoToCassini = 0;
    int inputUnits = 1;
    int outputUnits = 1;

    static MalaysianTransformationSettings FromProfile();
    void WriteToProfile() const;
};

// "Carsini to RSO" or "RSO to Carsini".
const char* RsoCassiniDirectionText(int rsoToCassini);
// "Metres" or "Chains".
const char* RsoCassiniUnitText(int units);

// The report's title lines: the name, the date given (day/month/year) and an empty line.
void AddMalaysianTransformationTitle(CReportLines& lines, const std::string& today);
// The lines that open a run: the direction, the zone and the two unit names, then an empty line.
void AddRsoCassiniRunLines(CReportLines& lines, const MalaysianTransformationSettings& settings,
                           int inputUnits, int outputUnits);

// A typed position converted with the settings' units, and its report line.
struct RsoCassiniTypedResult {
    double north = 0;
    double east = 0;
    std::string line;
};
RsoCassiniTypedResult ConvertTypedRsoCassini(const MalaysianTransformationSettings& settings, double north,
                                             double east);

// Converts the job's selected points in selection order, each number once, in the settings' zone
// and direction: the job holds metres, so every point goes from metres to chains, through the
// conversion and back to metres, whatever the typed units are. Adds the run lines, the heading and
// a line for each point found; numbers missing from the store are skipped. Rebuilds the store's
// sort orders after. Returns how many points were moved.
int TransformSelectedPoints(CQm1Doc& document, const MalaysianTransformationSettings& settings,
                            CReportLines& lines);

// Writes the lines as a new report kMalaysianTransformationReport in the job's folder and opens it;
// false when nothing was written.
bool OpenMalaysianTransformationReport(CQm1Doc& document, const CReportLines& lines);

}  // namespace qm
