/*
 * Compares two surveys of the same points and reports how far each point moved. MonitoredStore
 * supplies a point store, either the job's own or one opened just for the comparison, and
 * MonitoringLines pairs old and new points row by row by a constant difference in number. Each
 * pair found in both stores becomes one line of text. A store has to be opened successfully before
 * Store() is used, since the pointer behind it starts as null.
 */
#include "cogo/PointMonitoring.h"

#include "cogo/PointListText.h"
#include "common/NumberText.h"
#include "common/PolarGeometry.h"
#include "common/Units.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"
#include "platform/UiServices.h"

#include <cmath>
#include <filesystem>
#include <system_error>

namespace qm {

namespace {

// Stands for a new number out of range and is also compared with what FindByNumber returns, so it
// must match that call's result for a point not found.
constexpr std::uint16_t kNoRecord = 0xFFFF;

// The fields a comparison reads; a store that keeps fewer than all never writes its files.
constexpr std::uint16_t kComparedFields = kAllFields & ~(FieldBit(kFieldCode) | FieldBit(kFieldDescription));

std::string Length(int unit, double metres, int width)
{
    std::string text;
    FormatDistance(unit, MetresToDisplayValue(unit, metres), text, width, 3);
    return text;
}

std::string MovementLine(CPointStore& oldStore, std::uint16_t oldRecord, CPointStore& newStore,
                         std::uint16_t newRecord, const MonitorJob& job)
{
    const double e1 = oldStore.GetEasting(oldRecord);
    const double n1 = oldStore.GetNorthing(oldRecord);
    const double h1 = oldStore.GetEffectiveHeight(oldRecord);
    const double e2 = newStore.GetEasting(newRecord);
    const double n2 = newStore.GetNorthing(newRecord);
    const double h2 = newStore.GetEffectiveHeight(newRecord);
    std::string line = FormatC("%7d%7d", oldStore.GetNumber(oldRecord), newStore.GetNumber(newRecord));
    const double distance = MetresToDisplayValue(job.distanceUnit, DistanceBetween(e1, n1, e2, n2));
    // The position is compared in the display unit but the height in metres; both must agree for
    // the pair to count as unmoved.
    if (distance < 1e-6 && std::fabs(h1 - h2) < 0.001)
        return line + "     No difference";
    std::string bearing;
    FormatAngle(job.angleUnit, BearingBetween(e1, n1, e2, n2), bearing, 14);
    line += bearing + Length(job.distanceUnit, DistanceBetween(e1, n1, e2, n2), 13);
    const double rise = h2 - h1;
    // A height difference beyond 1e10 m cannot be real, so question marks fill the same 13 columns
    // and the fields after it stay aligned.
    line += std::fabs(rise) > 1e10 ? "      ???????" : Length(job.distanceUnit, rise, 13);
    return line + Length(job.distanceUnit, e2 - e1, 13) + Length(job.distanceUnit, n2 - n1, 13);
}

// Whether two paths name one file: the same file on disk, or (for a job not saved yet) the same
// canonical path.
bool SameFile(const std::string& a, const std::string& b)
{
    std::error_code error;
    if (std::filesystem::equivalent(a, b, error) && !error)
        return true;
    // Unlike equivalent, weakly_canonical accepts a path whose last parts do not exist yet, so an
    // unsaved file can still be recognised.
    const std::filesystem::path first = std::filesystem::weakly_canonical(a, error);
    if (error)
        return false;
    const std::filesystem::path second = std::filesystem::weakly_canonical(b, error);
    return !error && first == second;
}

}  // namespace

CReportLines MonitoringLines(CPointStore& oldStore, CPointStore& newStore, std::span<const MonitorRow> rows,
                             const MonitorJob& job)
{
    CReportLines lines;
    lines.Add("Date:  " + job.today);
    lines.Add("Orig Pt  New Pt   Bearing    Distance     Height Diff     Delta E   Delta N");
    for (const MonitorRow& row : rows) {
        if (row.oldStart.find_first_not_of(' ') == std::string::npos)
            continue;
        const long oldStart = ReadLeadingLong(row.oldStart);
        // The shift pairs the numbers: old start 100, new start 500 and count 3 give a shift of
        // 400, so old points 100 to 102 are compared with 500 to 502.
        const long shift = ReadLeadingLong(row.newStart) - oldStart;
        const long count = ReadLeadingLong(row.count);
        if (count <= 0)
            continue;
        // Visits only old points that exist, so a large count over a sparse range costs little.
        for (const std::uint16_t oldRecord : RecordsInNumberRange(oldStore, oldStart, oldStart + count - 1)) {
            const long newNumber = oldStore.GetNumber(oldRecord) + shift;
            // The range is checked before the cast, since a shifted number may be negative or too
            // large for an int.
            const std::uint16_t newRecord = newNumber > 0 && newNumber <= INT32_MAX
                                                ? newStore.FindByNumber(static_cast<int>(newNumber))
                                                : kNoRecord;
            if (newRecord != kNoRecord)
                lines.Add(MovementLine(oldStore, oldRecord, newStore, newRecord, job));
        }
    }
    return lines;
}

std::string MonitoredStoreUnopened(const std::string& path)
{
    return "Cannot open the point database " + path;
}

// The constructor and destructor are defined here because the header only declares CPointStore,
// and unique_ptr needs the complete type to delete it.
MonitoredStore::MonitoredStore() = default;

MonitoredStore::~MonitoredStore()
{
    // Only a store opened here is released; the job's store belongs to the caller and stays open.
    if (own_)
        own_->Release();
}

bool MonitoredStore::Open(const std::string& path, CPointStore& jobStore)
{
    // Checked first so that the job's point file is not opened a second time beside the store that
    // already holds it.
    if (jobStore.IsOpen() && SameFile(path, jobStore.GetDbPath())) {
        store_ = &jobStore;
        return true;
    }
    std::error_code error;
    // Held in a local until it has opened, so a failure leaves both members as they were.
    auto own = std::make_unique<CPointStore>();
    // The overload with an error code reports a bad path as false instead of throwing, and a path
    // that is no regular file does not reach OpenPath.
    if (!std::filesystem::is_regular_file(path, error) || !own->OpenPath(path, kComparedFields)) {
        UiServices::Current().Message(MonitoredStoreUnopened(path), MessageIcon::Warning);
        return false;
    }
    own_ = std::move(own);
    store_ = own_.get();
    return true;
}

}  // namespace qm
