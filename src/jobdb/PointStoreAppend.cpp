// Appending one point record, to the store and at once to the point file.

#include "common/NullValue.h"
#include "common/UnitTables.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreMessages.h"

#include <algorithm>
#include <cerrno>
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

bool CPointStore::RefusesNewPoint(int number) const
{
    if (!m_header)
        return true;
    if (m_damaged)
        ShowMessage(PointStoreMessages::PointsNotChanged(m_job, "its shared memory is damaged"));
    else if (number == 0)
        ShowMessage(PointStoreMessages::kPointZero);
    else if (number < 0)
        ShowMessage(PointStoreMessages::NegativeNumber(number));
    return m_damaged || number <= 0;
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
    if (RefusesNewPoint(number))
        return kNotFound;
    std::string problem;
    const std::uint16_t record = AppendRecord(layer, number, values, resort, problem);
    // Shown once the writer lock is free again, so other processes never wait for a message box.
    if (!problem.empty())
        ShowMessage(problem);
    return record;
}

std::uint16_t CPointStore::AppendRecord(int layer, int number, const PointValues& values, bool resort,
                                        std::string& problem)
{
    WritingScope writing(*this);
    if (!writing.Held())
        return kNotFound;
    const int index = GetCount();
    if (index >= kMaxRecords) {
        problem = PointStoreMessages::StoreFull(number);
        return kNotFound;
    }
    if (!GrowSegments(index)) {
        const std::string why = GrowthError();
        problem = why.empty() ? why : PointStoreMessages::PointsNotChanged(m_job, why);
        return kNotFound;
    }
    m_header->count = index + 1;
    if (m_writeThrough && !IsReadOnly())
        problem = AppendToPointFile(index, layer, number, values);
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

namespace {

bool SameFile(const struct stat& status, const PointFileIdentity& identity)
{
    return static_cast<std::uint64_t>(status.st_dev) == identity.device &&
           static_cast<std::uint64_t>(status.st_ino) == identity.inode;
}

}  // namespace

void CPointStore::NotePointFile()
{
    if (!m_pointFile)
        return;
    struct stat status {};
    const bool exists = ::lstat(m_dbPath.c_str(), &status) == 0;
    m_pointFile->device = exists ? static_cast<std::uint64_t>(status.st_dev) : 0;
    m_pointFile->inode = exists ? static_cast<std::uint64_t>(status.st_ino) : 0;
}

// The record goes after the last whole record of the file, so a torn tail left by an earlier
// failure never shifts the records that follow it. Only the regular file that was read, or that
// the first append made, is written: never through a symbolic link, nor to a file put in its place.
// A refused file ends the write-through, so that it is reported once.
std::string CPointStore::AppendToPointFile(int index, int layer, int number, const PointValues& values)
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

    const int descriptor =
        ::open(m_dbPath.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        if (errno != ELOOP)
            return PointStoreMessages::kProblemOpeningInAddpoints;
        m_writeThrough = false;
        return PointStoreMessages::PointFileIsALink(m_dbPath);
    }
    struct stat status {};
    bool written = ::fstat(descriptor, &status) == 0;
    const bool known = m_pointFile && (m_pointFile->device != 0 || m_pointFile->inode != 0);
    if (written && (!S_ISREG(status.st_mode) || (known && !SameFile(status, *m_pointFile)))) {
        ::close(descriptor);
        m_writeThrough = false;
        return PointStoreMessages::PointFileReplaced(m_dbPath);
    }
    if (written && !known && m_pointFile) {
        m_pointFile->device = static_cast<std::uint64_t>(status.st_dev);
        m_pointFile->inode = static_cast<std::uint64_t>(status.st_ino);
    }
    if (written) {
        const off_t end =
            status.st_size / static_cast<off_t>(kDiskRecordSize) * static_cast<off_t>(kDiskRecordSize);
        written =
            ::pwrite(descriptor, &record, kDiskRecordSize, end) == static_cast<ssize_t>(kDiskRecordSize) &&
            ::ftruncate(descriptor, end + static_cast<off_t>(kDiskRecordSize)) == 0;
    }
    if (::close(descriptor) != 0)
        written = false;
    return written ? std::string() : std::string(PointStoreMessages::kProblemAddingData);
}

void CPointStore::BeginBatch()
{
    m_batchMode = true;
    if (m_deferResort)
        return;
    // The batch's points are filed apart from an order that is sorted up to them.
    m_deferResort = true;
    SettleNumberOrder();
}

void CPointStore::EndBatch()
{
    m_batchMode = false;
    if (m_deferResort) {
        m_deferResort = false;
        m_batchNumbers.End();
        ReindexPointStore();
    }
}

}  // namespace qm
