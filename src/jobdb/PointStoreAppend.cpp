// Appending one point record, to the store and at once to the point file.

#include "common/NullValue.h"
#include "common/UnitTables.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreMessages.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace qm {

namespace {

// A point given a design height and no height takes its design height for models.
std::uint8_t AttributeWithHeights(const PointValues& values)
{
    const bool designOnly = !IsNullValue(values.designHeight) && IsNullValue(values.height);
    return static_cast<std::uint8_t>(values.attribute | (designOnly ? kAttributeDesignHeightForModels : 0));
}

}  // namespace

bool CPointStore::RefusesNewNumber(int number) const
{
    if (number > 0)
        return false;
    ShowMessage(number == 0 ? std::string(PointStoreMessages::kPointZero)
                            : PointStoreMessages::NegativeNumber(number));
    return true;
}

void CPointStore::WriteValues(int index, const PointValues& values, bool resort)
{
    SetEasting(index, values.easting, resort);
    SetNorthing(index, values.northing, resort);
    SetHeight(index, values.height);
    SetCode(index, values.code);
    SetDescription(index, values.description);
    SetRoadNumber(index, values.road);
    // The offset's re-sort places the record in the chainage-offset order.
    SetChainage(index, values.chainage, false);
    SetOffset(index, values.offset, resort);
    SetDesignHeight(index, values.designHeight);
    SetAttribute(index, AttributeWithHeights(values));
}

std::uint16_t CPointStore::addpoints(int layer, int number, const PointValues& values, bool resort)
{
    if (!m_header || RefusesNewNumber(number))
        return kNotFound;
    const int index = GetCount();
    if (index >= kMaxRecords || !GrowSegments(index)) {
        ShowMessage(PointStoreMessages::StoreFull(number));
        return kNotFound;
    }
    m_header->count = index + 1;
    if (m_writeThrough && !IsReadOnly())
        AppendToPointFile(index, layer, number, values);
    const auto record = static_cast<std::uint16_t>(index);
    SetNumberOrder(index, record);
    SetChainageOrder(index, record);
    SetEastingOrder(index, record);
    SetNorthingOrder(index, record);
    SetLayer(index, static_cast<std::uint16_t>(layer));
    SetNumber(index, number, resort);
    WriteValues(index, values, resort);
    return record;
}

// The record goes after the last whole record of the file, so a torn tail left by an earlier
// failure never shifts the records that follow it.
void CPointStore::AppendToPointFile(int index, int layer, int number, const PointValues& values)
{
    CPointRecord record{};
    const auto record16 = static_cast<std::uint16_t>(index);
    record.layer = static_cast<std::uint16_t>(layer);
    record.numberOrder = record.chainageOrder = record.eastingOrder = record.northingOrder = record16;
    record.number = number;
    record.easting = values.easting;
    record.northing = values.northing;
    record.height = static_cast<float>(values.height);
    StoreFixedText(record.code, sizeof record.code, values.code);
    StoreFixedText(record.description, sizeof record.description, values.description);
    record.road = static_cast<std::uint16_t>(values.road);
    record.chainage = static_cast<float>(values.chainage);
    record.offset = static_cast<float>(values.offset);
    record.designHeight = static_cast<float>(values.designHeight);
    record.attribute = AttributeWithHeights(values);
    if (m_mode == kStoreModeCollector && m_unitCode != 0)
        ConvertLengths(record, DistanceUnitOf(m_unitCode).metresPerUnit, LengthConversion::FromMetres);

    const int descriptor = ::open(m_dbPath.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        ShowMessage(PointStoreMessages::kProblemOpeningInAddpoints);
        return;
    }
    struct stat status {};
    bool written = ::fstat(descriptor, &status) == 0;
    if (written) {
        const off_t end =
            status.st_size / static_cast<off_t>(kDiskRecordSize) * static_cast<off_t>(kDiskRecordSize);
        written =
            ::pwrite(descriptor, &record, kDiskRecordSize, end) == static_cast<ssize_t>(kDiskRecordSize) &&
            ::ftruncate(descriptor, end + static_cast<off_t>(kDiskRecordSize)) == 0;
    }
    if (::close(descriptor) != 0)
        written = false;
    if (!written)
        ShowMessage(PointStoreMessages::kProblemAddingData);
}

void CPointStore::BeginBatch()
{
    m_batchMode = true;
    m_deferSpatialResort = true;
}

void CPointStore::EndBatch()
{
    m_batchMode = false;
    if (m_deferSpatialResort) {
        m_deferSpatialResort = false;
        ReindexPointStore();
    }
}

}  // namespace qm
