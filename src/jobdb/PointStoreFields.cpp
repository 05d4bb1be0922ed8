// Record addressing, the field accessors, marks, extents and the dirty state of the point store.

#include "common/NullValue.h"
#include "common/TextBlanks.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreFieldWrites.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unistd.h>

namespace qm {

namespace {

// Copying the bytes lets a field be read at any offset in a record, whatever alignment T would
// need for a direct access.
template <typename T>
T ReadField(const std::uint8_t* address)
{
    T value;
    std::memcpy(&value, address, sizeof value);
    return value;
}

template <typename T>
void WriteField(std::uint8_t* address, T value)
{
    std::memcpy(address, &value, sizeof value);
}

// The text ends at the first NUL or at the field's full length, so a field filled to its last byte
// needs no terminator and the read never runs into the next field.
std::string FixedText(const std::uint8_t* address, int length)
{
    const char* text = reinterpret_cast<const char*>(address);
    return std::string(text, strnlen(text, static_cast<std::size_t>(length)));
}

// Segment 3 is tagged "seg3". GrowSegments and MapSegments must build the same tag, as it is how
// one process finds the segment another one made.
std::string SegmentTag(int segment)
{
    return "seg" + std::to_string(segment);
}

}  // namespace

// Turns the shared header into that of an empty store with the given fields. Load unmaps the
// segments and holds a WritingScope before it calls this, since views made for the old stride
// would address the wrong bytes.
void CPointStore::LayoutFields(std::uint16_t fieldMask)
{
    m_layout = LayoutForMask(fieldMask);
    m_header->fieldMask = fieldMask;
    // With no capacity the next GrowSegments starts again at segment 0 and sizes each segment by
    // the new stride.
    m_header->capacity = 0;
    std::copy(std::begin(m_layout.offsets), std::end(m_layout.offsets), m_header->fieldOffsets);
    m_header->stride = m_layout.stride;
    m_header->count = 0;
    m_header->dirty = 0;
    m_header->saved = 0;
    m_header->extentsStale = 1;
    // With a count of 0 this only puts the extents at their empty values and clears the stale
    // flag; the record view it takes maps nothing, as the capacity is 0.
    ComputeExtents();
}

// Adds whole segments until the index fits, so the capacity stays a multiple of kSegmentRecords.
// From a capacity of 0, index kSegmentRecords takes two rounds and opens segments 0 and 1. On
// failure the segments already added stay in use.
bool CPointStore::GrowSegments(int index)
{
    if (index < m_header->capacity)
        return true;
    // The capacity is shared with other processes, so it is changed only while the writing scope
    // is held; an index that already fits needs no scope.
    WritingScope writing(*this);
    if (!writing.Held())
        return false;
    while (index >= m_header->capacity) {
        const int segment = m_header->capacity / kSegmentRecords;
        if (segment >= kMaxSegments)
            return false;
        SharedMapping& mapping = m_segmentMappings[static_cast<std::size_t>(segment)];
        const std::size_t size = static_cast<std::size_t>(kSegmentRecords * m_layout.stride);
        if (!mapping.Open(m_group, SegmentTag(segment), size))
            return false;
        m_segmentViews[static_cast<std::size_t>(segment)] = static_cast<std::uint8_t*>(mapping.Data());
        // Raised only after the segment is mapped: other processes take the capacity as a count of
        // segments they can open.
        m_header->capacity += kSegmentRecords;
    }
    return true;
}

// The capacity counts only the segments that opened, so dividing it by kSegmentRecords gives the
// one that failed. With every segment in use that would be one past the table, hence the limit.
std::string CPointStore::GrowthError() const
{
    const int segment = std::min(m_header->capacity / kSegmentRecords, kMaxSegments - 1);
    return m_segmentMappings[static_cast<std::size_t>(segment)].Error();
}

// Brings this process's layout and segment views in line with the shared header. Addresses handed
// out earlier must not be used afterwards, since the mappings behind them may have been closed or
// opened anew.
void CPointStore::MapSegments()
{
    // Another process may have laid the header out again (a reload), or damaged it: its layout
    // is taken only when it is sound, and nothing is addressed otherwise.
    if (!CheckLiveHeader())
        return;
    m_layout = LayoutForMask(m_header->fieldMask);
    const std::size_t size = static_cast<std::size_t>(kSegmentRecords * m_layout.stride);
    const int segments = m_header->capacity / kSegmentRecords;
    for (int segment = 0; segment < kMaxSegments; ++segment) {
        SharedMapping& mapping = m_segmentMappings[static_cast<std::size_t>(segment)];
        std::uint8_t*& view = m_segmentViews[static_cast<std::size_t>(segment)];
        // The view stays null until its mapping has proved to have the right size, so a failure
        // cannot leave an address into a mapping that was replaced.
        view = nullptr;
        // A reload can leave fewer segments than this process had mapped; those past the capacity
        // are let go.
        if (segment >= segments) {
            mapping.Close();
            continue;
        }
        // The capacity counts segments that exist: one that cannot be mapped at its size would
        // have every later access map again, in vain.
        if (!mapping.Open(m_group, SegmentTag(segment), SharedMapping::kExistingSize) ||
            mapping.Size() != size) {
            const std::string why =
                mapping.IsOpen() ? "it holds " + std::to_string(mapping.Size()) + " bytes" : mapping.Error();
            TreatAsDamaged("its segment " + std::to_string(segment) + " cannot be used (" + why + ")");
            return;
        }
        view = static_cast<std::uint8_t*>(mapping.Data());
    }
}

void CPointStore::UnmapSegments()
{
    for (std::size_t segment = 0; segment < m_segmentMappings.size(); ++segment) {
        m_segmentMappings[segment].Close();
        m_segmentViews[segment] = nullptr;
    }
}

// The getters and setters of single fields get their address here. Null means that no store is
// open, the index is out of range, the layout lacks the field, or the segment cannot be had. An
// access for writing may grow the store and marks it dirty; one for reading does neither.
std::uint8_t* CPointStore::FieldAddress(int index, PointField field, bool forWrite)
{
    if (!m_header || index < 0 || index >= kMaxRecords || m_layout.stride == 0)
        return nullptr;
    const int offset = m_layout.offsets[field];
    if (offset < 0)
        return nullptr;
    if (forWrite ? !GrowSegments(index) : index >= m_header->capacity) {
        // Reads past the capacity are rare; a header cut short reads as zeros up to where it was cut.
        if (!forWrite)
            CheckLiveHeader();
        return nullptr;
    }
    const auto segment = static_cast<std::size_t>(index / kSegmentRecords);
    // A segment within the capacity but without a view was made by another process, or was
    // unmapped here.
    if (!m_segmentViews[segment]) {
        MapSegments();
        // Mapping again may have taken in a different layout. The offset found above would then
        // point at another field, so the access is given up.
        if (!m_segmentViews[segment] || m_layout.offsets[field] != offset)
            return nullptr;
    }
    // Set when the address is handed out, before the caller has written, so code that must leave
    // the flag alone asks for an address for reading.
    if (forWrite)
        m_header->dirty = 1;
    // Record kSegmentRecords + 5, for example, lies in segment 1, at 5 strides plus the field's
    // offset.
    return m_segmentViews[segment] + (index % kSegmentRecords) * m_layout.stride + offset;
}

void CPointStore::ReadHeights(std::vector<PointHeights>& heights)
{
    const PointRecordView records = Records();
    heights.resize(static_cast<std::size_t>(GetCount()));
    for (std::size_t record = 0; record < heights.size(); ++record) {
        const int index = static_cast<int>(record);
        heights[record] = {records.Height(index), records.DesignHeight(index), records.Attribute(index)};
    }
}

// Hands out a shared snapshot, rebuilt when the stamp or the count differs from those it was made
// with. Callers keep theirs unchanged even after the store has moved on to a newer one.
std::shared_ptr<const std::vector<PointPlace>> CPointStore::Places()
{
    // Read before the records are copied: a stamp read afterwards could pass off a change made
    // during the copying as already included.
    const std::uint64_t stamp = GetPointsStamp();
    const auto count = static_cast<std::size_t>(GetCount());
    // Without the shared change record, or while record writings are open, the stamp is not relied
    // on and each call makes a new copy.
    const bool kept = m_pointChanges != nullptr && m_openRecordWritings == 0;
    if (kept && m_places && m_placesStamp == stamp && m_places->size() == count)
        return m_places;
    auto places = std::make_shared<std::vector<PointPlace>>(count);
    Records().Places(static_cast<int>(count), places->data());
    // A copy that is not kept also drops the earlier one, so that it cannot be returned later.
    m_places = kept ? places : nullptr;
    m_placesStamp = stamp;
    return places;
}

PointRecordView CPointStore::Records()
{
    if (!m_header || m_layout.stride == 0)
        return {};
    // Counts the mapped segments from the first up to the first gap, since a view needs an
    // unbroken run from record 0.
    const auto mappedSegments = [this](int reach) {
        int mapped = 0;
        while (mapped * kSegmentRecords < reach && m_segmentViews[static_cast<std::size_t>(mapped)])
            ++mapped;
        return mapped;
    };
    // The getters map the segments again when one they reach is not mapped (another process
    // made it, or laid the records out again); a view does so once, before its loop.
    int reach = std::clamp(m_header->capacity, 0, kMaxRecords);
    if (mappedSegments(reach) * kSegmentRecords < reach) {
        MapSegments();
        // Mapping again may have changed the layout or ended in a damaged store, so both
        // conditions are tested once more and the capacity is read anew.
        if (!m_header || m_layout.stride == 0)
            return {};
        reach = std::clamp(m_header->capacity, 0, kMaxRecords);
    }
    // With a capacity of three segments of which only two could be mapped, the view ends at 2 *
    // kSegmentRecords.
    reach = std::min(reach, mappedSegments(reach) * kSegmentRecords);
    return PointRecordView(m_segmentViews.data(), reach, m_layout, m_header);
}

void CPointStore::WriteOwner()
{
    if (m_header)
        m_header->ownerProcessId = m_processId;
}

// When another process was the last owner, it may have laid the records out again, so the segments
// are mapped anew before anything is read through them.
void CPointStore::TakeOwnership()
{
    if (m_header && m_header->ownerProcessId != m_processId) {
        WriteOwner();
        MapSegments();
    }
}

// The count lies in shared memory, where another process can change it; the clamp keeps loops over
// the records within 0 to kMaxRecords whatever it holds.
int CPointStore::GetCount() const
{
    return m_header ? std::clamp(m_header->count, 0, kMaxRecords) : 0;
}

std::uint16_t CPointStore::GetLayer(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldLayer, false);
    if (!address)
        return 0;
    const auto layer = ReadField<std::uint16_t>(address);
    // With a table of 3 layers a stored 7 reads as 0. The record itself keeps the 7, which counts
    // again once the table has grown that far.
    return layer < GetLayerCount() ? layer : 0;
}

void CPointStore::SetLayer(int index, std::uint16_t layer)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldLayer, true))
        WriteField(address, layer);
}

// The orders live inside the records: the entry for position p is a field of record p and names
// the record that comes at p. If record 0 holds 4 in its easting order, record 4 comes first by
// easting.
void CPointStore::SetOrderEntry(int position, PointField order, std::uint16_t record)
{
    if (std::uint8_t* address = FieldAddress(position, order, true))
        WriteField(address, record);
}

void CPointStore::SetNumberOrder(int position, std::uint16_t record)
{
    SetOrderEntry(position, kFieldNumberOrder, record);
}

void CPointStore::SetChainageOrder(int position, std::uint16_t record)
{
    SetOrderEntry(position, kFieldChainageOrder, record);
}

void CPointStore::SetEastingOrder(int position, std::uint16_t record)
{
    SetOrderEntry(position, kFieldEastingOrder, record);
}

void CPointStore::SetNorthingOrder(int position, std::uint16_t record)
{
    SetOrderEntry(position, kFieldNorthingOrder, record);
}

namespace {

std::uint16_t OrderEntry(const std::uint8_t* address)
{
    // Record 0 is a valid entry, so an entry that cannot be read is told apart by kNotFound.
    return address ? ReadField<std::uint16_t>(address) : kNotFound;
}

}  // namespace

std::uint16_t CPointStore::OrderEntryAt(int position, PointField order)
{
    return OrderEntry(FieldAddress(position, order, false));
}

std::uint16_t CPointStore::GetNumberOrder(int position)
{
    return OrderEntryAt(position, kFieldNumberOrder);
}

std::uint16_t CPointStore::GetChainageOrder(int position)
{
    // Unlike the other three orders, this one is read only after ownership is taken, which maps
    // the segments again if another process had it.
    TakeOwnership();
    return OrderEntryAt(position, kFieldChainageOrder);
}

std::uint16_t CPointStore::GetEastingOrder(int position)
{
    return OrderEntryAt(position, kFieldEastingOrder);
}

std::uint16_t CPointStore::GetNorthingOrder(int position)
{
    return OrderEntryAt(position, kFieldNorthingOrder);
}

std::int32_t CPointStore::GetNumber(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldNumber, false);
    return address ? ReadField<std::int32_t>(address) : 0;
}

// A negative number stands for a deleted point, which the extents and the saved file leave out.
// Callers that change many points can pass resort as false and index them once at the end.
void CPointStore::SetNumber(int index, std::int32_t number, bool resort)
{
    std::uint8_t* address = FieldAddress(index, kFieldNumber, true);
    if (!address)
        return;
    WriteField(address, number);
    NotePointChanged(index, false);
    if (resort)
        ResortNumberOrder(index);
}

namespace {

// A NaN coordinate is repaired to 0 where it is read.
double CoordinateAt(std::uint8_t* address)
{
    // A record or field that is not there also reads as 0, so the result alone does not tell it
    // from a point at 0.
    if (!address)
        return 0.0;
    const double value = ReadField<double>(address);
    if (!std::isnan(value))
        return value;
    // The address was taken for reading, so the repair does not mark the store dirty.
    WriteField(address, 0.0);
    return 0.0;
}

// Values kept as floats come back rounded: a height set as 100.1 reads as about 100.0999985, so
// compare with a tolerance. A missing record or field gives the null value, not 0.
double NullableAt(const std::uint8_t* address)
{
    return address ? static_cast<double>(ReadField<float>(address)) : kNullValue;
}

}  // namespace

double CPointStore::GetEasting(int index)
{
    return CoordinateAt(FieldAddress(index, kFieldEasting, false));
}

void CPointStore::SetEasting(int index, double easting, bool resort)
{
    std::uint8_t* address = FieldAddress(index, kFieldEasting, true);
    if (!address)
        return;
    WriteEastingField(*m_header, address, easting);
    NotePointChanged(index, true);
    if (resort)
        ResortEastingOrder(index);
}

double CPointStore::GetNorthing(int index)
{
    return CoordinateAt(FieldAddress(index, kFieldNorthing, false));
}

void CPointStore::SetNorthing(int index, double northing, bool resort)
{
    std::uint8_t* address = FieldAddress(index, kFieldNorthing, true);
    if (!address)
        return;
    WriteNorthingField(*m_header, address, northing);
    NotePointChanged(index, true);
    if (resort)
        ResortNorthingOrder(index);
}

double CPointStore::GetHeight(int index)
{
    return NullableAt(FieldAddress(index, kFieldHeight, false));
}

// No order is keyed by height, so there is nothing to resort here; the same holds for the design
// height.
void CPointStore::SetHeight(int index, double height)
{
    std::uint8_t* address = FieldAddress(index, kFieldHeight, true);
    if (!address)
        return;
    WriteHeightField(*m_header, address, height);
}

double CPointStore::GetDesignHeight(int index)
{
    return NullableAt(FieldAddress(index, kFieldDesignHeight, false));
}

void CPointStore::SetDesignHeight(int index, double designHeight)
{
    std::uint8_t* address = FieldAddress(index, kFieldDesignHeight, true);
    if (!address)
        return;
    WriteDesignHeightField(*m_header, address, designHeight);
}

// Blanks around the code are trimmed on reading, whereas GetDescription returns its text as
// stored.
std::string CPointStore::GetCode(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldCode, false);
    return address ? std::string(TrimBlanks(FixedText(address, kCodeLength))) : std::string();
}

void CPointStore::SetCode(int index, const std::string& code)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldCode, true))
        StoreFixedText(reinterpret_cast<char*>(address), kCodeLength, code);
}

std::string CPointStore::GetDescription(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldDescription, false);
    return address ? FixedText(address, kDescriptionLength) : std::string();
}

void CPointStore::SetDescription(int index, const std::string& description)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldDescription, true))
        StoreFixedText(reinterpret_cast<char*>(address), kDescriptionLength, description);
}

int CPointStore::GetRoadNumber(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldRoad, false);
    return address ? ReadField<std::uint16_t>(address) : 0;
}

void CPointStore::SetRoadNumber(int index, int road)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldRoad, true))
        WriteField(address, static_cast<std::uint16_t>(road));
}

double CPointStore::GetChainage(int index)
{
    return NullableAt(FieldAddress(index, kFieldChainage, false));
}

void CPointStore::SetChainage(int index, double chainage, bool resort)
{
    std::uint8_t* address = FieldAddress(index, kFieldChainage, true);
    if (!address)
        return;
    WriteField(address, static_cast<float>(chainage));
    if (resort)
        ResortChainageOrder(index);
}

double CPointStore::GetOffset(int index)
{
    return NullableAt(FieldAddress(index, kFieldOffset, false));
}

void CPointStore::SetOffset(int index, double offset, bool resort)
{
    std::uint8_t* address = FieldAddress(index, kFieldOffset, true);
    if (!address)
        return;
    WriteField(address, static_cast<float>(offset));
    // The offset has no order of its own; a change to it resorts the chainage order.
    if (resort)
        ResortChainageOrder(index);
}

std::uint8_t CPointStore::GetAttribute(int index)
{
    const std::uint8_t* address = FieldAddress(index, kFieldAttribute, false);
    return address ? *address : 0;
}

void CPointStore::SetAttribute(int index, std::uint8_t attribute)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldAttribute, true))
        *address = attribute;
}

// Takes the same three values that ReadHeights collects for all records; a loop over many points
// is cheaper through that, as it sets up the record view once.
double CPointStore::GetEffectiveHeight(int index)
{
    return EffectiveHeightOf({GetHeight(index), GetDesignHeight(index), GetAttribute(index)});
}

// The marks are working state of a selection: they change no saved data and leave the dirty flag.
void CPointStore::ClearAllMarks()
{
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        // Only the mark bit is cleared; the other attribute bits, such as the fixed one, are saved
        // data and must survive.
        if (std::uint8_t* address = FieldAddress(index, kFieldAttribute, false))
            *address = static_cast<std::uint8_t>(*address & ~kAttributeMark);
    }
}

bool CPointStore::IsMarked(int index)
{
    return (GetAttribute(index) & kAttributeMark) != 0;
}

// Takes a point number and looks up its record, while IsMarked and ClearMark take the record
// index. An unknown number is ignored.
void CPointStore::MarkPoint(int number)
{
    const std::uint16_t index = FindByNumber(number);
    if (index == kNotFound)
        return;
    if (std::uint8_t* address = FieldAddress(index, kFieldAttribute, false))
        *address = static_cast<std::uint8_t>(*address | kAttributeMark);
}

void CPointStore::ClearMark(int index)
{
    if (std::uint8_t* address = FieldAddress(index, kFieldAttribute, false))
        *address = static_cast<std::uint8_t>(*address & ~kAttributeMark);
}

void CPointStore::ComputeExtents()
{
    if (!m_header)
        return;
    CPointStoreHeader& header = *m_header;
    header.extentsStale = 0;
    // The extents start reversed, so the first point sets both ends: eastings 100 and 500 give
    // exactly 100 and 500. A store without points keeps the reversed pair, with the minimum above
    // the maximum.
    header.minEasting = header.minNorthing = header.minHeight = header.minDesignHeight = kNullValue;
    header.maxEasting = header.maxNorthing = header.maxHeight = header.maxDesignHeight = -kNullValue;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        // Deleted points keep their records under a negative number and must not stretch the
        // extents.
        if (records.Number(index) < 0)
            continue;
        const double easting = records.Easting(index);
        const double northing = records.Northing(index);
        header.minEasting = std::min(header.minEasting, easting);
        header.maxEasting = std::max(header.maxEasting, easting);
        header.minNorthing = std::min(header.minNorthing, northing);
        header.maxNorthing = std::max(header.maxNorthing, northing);
        WidenHeightExtents(records.Height(index), header.minHeight, header.maxHeight);
        WidenHeightExtents(records.DesignHeight(index), header.minDesignHeight, header.maxDesignHeight);
    }
}

// Needed after a point moves inwards or goes away. If the point at 500 moves to 300, the maximum
// stays 500 until the next query finds this flag and computes the extents afresh.
void CPointStore::MarkExtentsStale()
{
    if (m_header)
        m_header->extentsStale = 1;
}

// Extents are computed only when asked for and stale. The getters pass as noJob the value an empty
// store has, so a closed store and an empty one look the same to callers.
double CPointStore::Extent(double CPointStoreHeader::*extent, double noJob)
{
    if (!m_header)
        return noJob;
    if (m_header->extentsStale)
        ComputeExtents();
    return m_header->*extent;
}

double CPointStore::GetMinEasting()
{
    return Extent(&CPointStoreHeader::minEasting, kNullValue);
}

double CPointStore::GetMaxEasting()
{
    return Extent(&CPointStoreHeader::maxEasting, -kNullValue);
}

double CPointStore::GetMinNorthing()
{
    return Extent(&CPointStoreHeader::minNorthing, kNullValue);
}

double CPointStore::GetMaxNorthing()
{
    return Extent(&CPointStoreHeader::maxNorthing, -kNullValue);
}

namespace {

// The types GetMinHeight and GetMaxHeight tell apart; any other value, such as 0 or 3, asks for
// the plain height.
constexpr int kDesignHeightExtent = 1;
constexpr int kBothHeightsExtent = 2;
constexpr int kHeightDifferenceExtent = 4;

}  // namespace

// The header keeps no extents of the differences, so each call goes through all records. A height
// of 10 with a design height of 12 counts as +2; records lacking either are passed over. Without a
// single pair the result is false and both arguments stay untouched.
bool CPointStore::HeightDifferenceRange(double& smallest, double& largest)
{
    bool found = false;
    const PointRecordView records = Records();
    const int count = GetCount();
    for (int index = 0; index < count; ++index) {
        const double height = records.Height(index);
        const double designHeight = records.DesignHeight(index);
        if (IsNullValue(height) || IsNullValue(designHeight))
            continue;
        const double difference = designHeight - height;
        smallest = found ? std::min(smallest, difference) : difference;
        largest = found ? std::max(largest, difference) : difference;
        found = true;
    }
    return found;
}

double CPointStore::GetMinHeight(int type)
{
    // Called for every type, even when its result is not used: it refreshes all stale extents, and
    // the design minimum read below depends on that.
    const double height = Extent(&CPointStoreHeader::minHeight, kNullValue);
    if (!m_header)
        return height;
    if (type == kDesignHeightExtent)
        return m_header->minDesignHeight;
    if (type == kBothHeightsExtent)
        return std::min(height, m_header->minDesignHeight);
    double smallest = 0.0;
    double largest = 0.0;
    if (type == kHeightDifferenceExtent)
        return HeightDifferenceRange(smallest, largest) ? smallest : 0.0;
    return height;
}

double CPointStore::GetMaxHeight(int type)
{
    const double height = Extent(&CPointStoreHeader::maxHeight, -kNullValue);
    if (!m_header)
        return height;
    if (type == kDesignHeightExtent)
        return m_header->maxDesignHeight;
    if (type == kBothHeightsExtent)
        return std::max(height, m_header->maxDesignHeight);
    double smallest = 0.0;
    double largest = 0.0;
    // Without any pair of heights the range is 0 to 100, the lower end coming from GetMinHeight,
    // so callers still get a range of some width.
    if (type == kHeightDifferenceExtent)
        return HeightDifferenceRange(smallest, largest) ? largest : 100.0;
    return height;
}

bool CPointStore::IsDirty() const
{
    return m_header && m_header->dirty != 0;
}

void CPointStore::ClearDirty()
{
    if (m_header)
        m_header->dirty = 0;
}

// Save clears the dirty flag but sets the saved one, so this still answers -1 after a save, until
// the records are laid out again. IsDirty tells whether writes are still unsaved.
int CPointStore::NeedsSave() const
{
    return m_header && (m_header->dirty != 0 || m_header->saved != 0) ? -1 : 0;
}

}  // namespace qm
