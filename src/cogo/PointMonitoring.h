#pragma once

#include "common/ReportLines.h"

#include <memory>
#include <span>
#include <string>

namespace qm {

class CPointStore;

// A row of monitored points as typed: the first number in the old survey, the first in the new
// one, and how many consecutive numbers follow from each.
struct MonitorRow {
    std::string oldStart;
    std::string newStart;
    std::string count;
};

struct MonitorJob {
    std::string today;
    int distanceUnit = 0;
    int angleUnit = 0;
};

// The report of how far each monitored point moved from the old store to the new: bearing and
// distance of the shift, height difference and the easting and northing differences, or "No
// difference". Rows without an old start or with no points are passed over; pairs whose old or new
// point is missing give no line.
CReportLines MonitoringLines(CPointStore& oldStore, CPointStore& newStore, std::span<const MonitorRow> rows,
                             const MonitorJob& job);

// A point database to compare: the job's own store when the path names the job's point file (by
// its canonical path), else the file opened on its own, read-only, and left again when done.
class MonitoredStore {
public:
    MonitoredStore();
    ~MonitoredStore();
    MonitoredStore(const MonitoredStore&) = delete;
    MonitoredStore& operator=(const MonitoredStore&) = delete;

    // False, with a message naming the file, when it cannot be opened.
    bool Open(const std::string& path, CPointStore& jobStore);
    CPointStore& Store() { return *store_; }
    bool IsJobStore() const { return !own_; }

private:
    CPointStore* store_ = nullptr;
    std::unique_ptr<CPointStore> own_;
};

// The message that a point database could not be opened.
std::string MonitoredStoreUnopened(const std::string& path);

}  // namespace qm
