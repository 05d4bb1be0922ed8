/*
 * Sorts records into square cells by position, so that a search near a point reads a few cells
 * instead of the whole job. Each cell is a linked chain held in two arrays, its head in first_ and
 * the links in next_, while cellOf_ remembers where a record is listed so that it can be taken out
 * again. Build sizes the cells and fills the chains; Place then moves or adds single records, and
 * does nothing until Build has run. IsWorn weighs what Place has done since against what Build
 * saw.
 */
#include "jobdb/PointStoreGrid.h"

namespace qm {

namespace {

// The cells are sized for about this many points each.
constexpr int kPointsPerCell = 2;
// The grid spans the points but this share at each end of each direction, from a job of this many
// positions on.
constexpr int kStrayShare = 200;
constexpr int kFewestForStrays = 1000;

// The lowest and highest of the values once the strays at each end are set aside.
std::pair<double, double> BulkRange(std::vector<double>& values)
{
    // Needs at least one value. Of 1000 values 5 are set aside at each end, leaving the sixth
    // lowest and sixth highest; of 999 none are.
    const std::size_t strays = values.size() >= kFewestForStrays ? values.size() / kStrayShare : 0;
    const auto low = values.begin() + static_cast<std::ptrdiff_t>(strays);
    const auto high = values.end() - 1 - static_cast<std::ptrdiff_t>(strays);
    std::nth_element(values.begin(), low, values.end());
    // Copied out now, since the second nth_element reorders the values and may move another one to
    // low.
    const double lowest = *low;
    std::nth_element(values.begin(), high, values.end());
    return {lowest, *high};
}

}  // namespace

bool PointStoreGrid::IsWorn() const
{
    // With 1000 records built, this turns true at the 315th placing beyond the grid or at 2065
    // records.
    return placedBeyond_ > builtRecords_ / 4 + 64 || Records() > 2 * builtRecords_ + 64;
}

void PointStoreGrid::Clear()
{
    built_ = false;
    first_.clear();
    next_.clear();
    cellOf_.clear();
}

void PointStoreGrid::Build(const PointRecordView& records, int count)
{
    std::vector<double> eastings;
    std::vector<double> northings;
    eastings.reserve(static_cast<std::size_t>(count));
    northings.reserve(static_cast<std::size_t>(count));
    for (int record = 0; record < count; ++record) {
        const double easting = records.Easting(record);
        const double northing = records.Northing(record);
        if (std::isfinite(easting) && std::isfinite(northing)) {
            eastings.push_back(easting);
            northings.push_back(northing);
        }
    }
    west_ = south_ = 0.0;
    size_ = 1.0;
    columns_ = rows_ = 1;
    if (!eastings.empty()) {
        const auto [west, east] = BulkRange(eastings);
        const auto [south, north] = BulkRange(northings);
        const double width = east - west;
        const double height = north - south;
        // 200 points over 100 by 50 ask for 100 cells: the size is about 7.07, giving 15 columns
        // and 8 rows. Were the height 0, the second term below would still give a size of 1.
        const double cells = std::max<double>(1.0, static_cast<double>(eastings.size()) / kPointsPerCell);
        // Square cells, but never more of them along one direction than the points call for.
        const double size = std::max(std::sqrt(width * height / cells), std::max(width, height) / cells);
        west_ = west;
        south_ = south;
        // The size is 0 when the bulk of the points coincide; the single cell set above then takes
        // them all.
        if (size > 0.0 && std::isfinite(size)) {
            size_ = size;
            columns_ = static_cast<int>(std::min(std::floor(width / size) + 1.0, cells + 1.0));
            rows_ = static_cast<int>(std::min(std::floor(height / size) + 1.0, cells + 1.0));
        }
    }
    inverseSize_ = 1.0 / size_;
    first_.assign(static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_), kNone);
    next_.assign(static_cast<std::size_t>(count), kNone);
    cellOf_.assign(static_cast<std::size_t>(count), kUnlisted);
    for (int record = 0; record < count; ++record) {
        const double easting = records.Easting(record);
        const double northing = records.Northing(record);
        if (std::isfinite(easting) && std::isfinite(northing))
            List(record, CellOf(easting, northing));
    }
    builtRecords_ = count;
    placedBeyond_ = 0;
    built_ = true;
}

void PointStoreGrid::Place(int record, double easting, double northing)
{
    // Links are 16 bits wide and kNone ends a chain, so 65534 is the highest record that can be
    // listed.
    if (!built_ || record < 0 || record >= kNone)
        return;
    if (record >= Records()) {
        next_.resize(static_cast<std::size_t>(record) + 1, kNone);
        cellOf_.resize(static_cast<std::size_t>(record) + 1, kUnlisted);
    }
    // Must come before List, which overwrites the record's link and would cut off the rest of its
    // old chain.
    Unlist(record);
    if (!std::isfinite(easting) || !std::isfinite(northing))
        return;
    List(record, CellOf(easting, northing));
    if (!Inside(easting, northing))
        ++placedBeyond_;
}

bool PointStoreGrid::Inside(double easting, double northing) const
{
    return easting >= west_ && northing >= south_ && easting <= west_ + columns_ * size_ &&
           northing <= south_ + rows_ * size_;
}

void PointStoreGrid::List(int record, int cell)
{
    const auto index = static_cast<std::size_t>(record);
    std::uint16_t& first = first_[static_cast<std::size_t>(cell)];
    next_[index] = first;
    first = static_cast<std::uint16_t>(record);
    cellOf_[index] = cell;
}

void PointStoreGrid::Unlist(int record)
{
    const auto index = static_cast<std::size_t>(record);
    const std::int32_t cell = cellOf_[index];
    if (cell == kUnlisted)
        return;
    // Walking by the address of each link lets the head and a later record be taken out alike. The
    // walk relies on cellOf_ naming the chain that really holds the record.
    std::uint16_t* link = &first_[static_cast<std::size_t>(cell)];
    while (*link != record)
        link = &next_[*link];
    *link = next_[index];
    next_[index] = kNone;
    cellOf_[index] = kUnlisted;
}

}  // namespace qm
