/*
 * Converts bearing distance legs to and from the file's fixed records and into the texts of table
 * cells. The records carry no tags, so reading and BearingDistanceTableBytes have to keep the same
 * field order. Row numbers are not stored: legs from rows 1 and 3 come back as rows 1 and 2.
 */
#include "cogo/BearingDistanceTableFile.h"

#include "common/NullValue.h"
#include "common/NumberText.h"
#include "platform/Archive.h"
#include "platform/FileReading.h"
#include "platform/SafeFileWriter.h"

#include <cmath>
#include <utility>

namespace qm {

namespace {

constexpr std::size_t kRecordSize = 24;

}  // namespace

std::vector<BearingDistanceLeg> ReadBearingDistanceTable(const std::string& path)
{
    std::vector<std::uint8_t> data;
    std::uint64_t fileSize = 0;
    if (!ReadFilePrefix(path, kRecordSize * kBearingDistanceTableRows, data, fileSize).empty())
        return {};
    Archive archive = Archive::ForLoading(std::move(data));
    std::vector<BearingDistanceLeg> legs;
    // An incomplete record at the end is ignored: 60 bytes give two legs and leave 12 unread.
    while (archive.Remaining() >= kRecordSize) {
        BearingDistanceLeg leg;
        leg.row = static_cast<int>(legs.size()) + 1;
        archive >> leg.bearingDms >> leg.distance >> leg.gradeDms;
        legs.push_back(leg);
    }
    return legs;
}

std::vector<std::uint8_t> BearingDistanceTableBytes(const std::vector<BearingDistanceLeg>& legs)
{
    Archive archive = Archive::ForStoring();
    // A level grade is written as the null marker, so a typed 0 is read back as none and
    // CellsOfLeg shows it as an empty cell.
    for (const BearingDistanceLeg& leg : legs)
        archive << leg.bearingDms << leg.distance << (IsLevelGrade(leg.gradeDms) ? kNullValue : leg.gradeDms);
    return archive.Bytes();
}

bool WriteBearingDistanceTable(const std::string& path, const std::vector<BearingDistanceLeg>& legs,
                               std::string* error)
{
    return WriteFileReplacing(path, BearingDistanceTableBytes(legs), error);
}

BearingDistanceCells CellsOfLeg(const BearingDistanceLeg& leg)
{
    BearingDistanceCells cells{FormatC("%8.4f", leg.bearingDms), FormatC("%8.3f", leg.distance), {}};
    // Anything above 1e10 in size, the null marker included, leaves the Grade cell empty.
    if (!(std::fabs(leg.gradeDms) > 1e10))
        cells.grade = FormatC("%8.3f", leg.gradeDms);
    return cells;
}

}  // namespace qm
