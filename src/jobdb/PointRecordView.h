#pragma once

#include "common/NullValue.h"
#include "jobdb/PointStoreLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace qm {

// The number and position of a point, for the searches near a position.
struct PointPlace {
    std::int32_t number;
    double easting;
    double northing;
};

// The heights of a point and the attribute that chooses between them.
struct PointHeights {
    double height;
    double designHeight;
    std::uint8_t attribute;
};

// The height a model takes of a point: the one it has, and of two the one its attribute chooses;
// the null value when it has neither.
inline double EffectiveHeightOf(const PointHeights& point)
{
    const bool hasHeight = !IsNullValue(point.height);
    const bool hasDesignHeight = !IsNullValue(point.designHeight);
    if (!hasHeight && !hasDesignHeight)
        return kNullValue;
    if (!hasHeight)
        return point.designHeight;
    if (!hasDesignHeight)
        return point.height;
    return (point.attribute & kAttributeDesignHeightForModels) ? point.designHeight : point.height;
}

// The records of an open point store for a loop over many of them. The store makes one
// (CPointStore::Records) once it has mapped every segment below its capacity, so that a field is
// then reached with one test of the record's index instead of the checks of every getter. A field
// reads as the store's getter reads it: 0 for a record out of reach or a field the store does not
// keep (kNotFound for an order entry, 1e15 for the heights, chainage and offset), and a NaN easting
// or northing as 0, which is written back. A write marks the store dirty.
//
// A view holds the addresses of the segments as they were mapped when it was made; anything that
// may map them again (the store's getters and setters, a progress step that lets the user
// interface repaint) ends its use. Make one for a loop and never keep it.
class PointRecordView {
public:
    // Reaches no record.
    PointRecordView() { std::fill(std::begin(offsets_), std::end(offsets_), -1); }
    // Reaches records 0 to reach - 1 of the segments, every one of which must be mapped.
    PointRecordView(std::uint8_t* const* segments, int reach, const FieldLayout& layout,
                    CPointStoreHeader* header)
        : segments_(segments), reach_(reach), stride_(layout.stride), header_(header)
    {
        std::copy(std::begin(layout.offsets), std::end(layout.offsets), offsets_);
    }

    bool Keeps(PointField field) const { return offsets_[field] >= 0; }

    std::uint16_t OrderEntry(PointField order, int position) const
    {
        return Read<std::uint16_t>(Field(RecordAt(position), order), kNotFound);
    }
    void SetOrderEntry(PointField order, int position, std::uint16_t record) const
    {
        Write(position, order, record);
    }
    std::int32_t Number(int index) const
    {
        return Read<std::int32_t>(Field(RecordAt(index), kFieldNumber), 0);
    }
    double Easting(int index) const { return Coordinate(Field(RecordAt(index), kFieldEasting)); }
    double Northing(int index) const { return Coordinate(Field(RecordAt(index), kFieldNorthing)); }
    // The three fields a search near a position reads, from the record's bytes at once.
    PointPlace Place(int index) const { return PlaceAt(RecordAt(index)); }
    // The same from the address FetchRecord gave.
    PointPlace PlaceAt(std::uint8_t* record) const
    {
        return {Read<std::int32_t>(Field(record, kFieldNumber), 0), Coordinate(Field(record, kFieldEasting)),
                Coordinate(Field(record, kFieldNorthing))};
    }
    // The places of records 0 to count - 1 into places, as Place gives them: one record's address
    // is worked out per segment, and the fields' offsets once.
    void Places(int count, PointPlace* places) const
    {
        const int number = offsets_[kFieldNumber];
        const int easting = offsets_[kFieldEasting];
        const int northing = offsets_[kFieldNorthing];
        const int reached = std::clamp(count, 0, reach_);
        if (number < 0 || easting < 0 || northing < 0)
            for (int k = 0; k < reached; ++k)
                places[k] = Place(k);
        else
            for (int first = 0; first < reached; first += kSegmentRecords) {
                std::uint8_t* record = segments_[first / kSegmentRecords];
                const int last = std::min(reached, first + kSegmentRecords);
                for (int k = first; k < last; ++k, record += stride_) {
                    __builtin_prefetch(record + kPlacesAhead * stride_);
                    places[k].number = Read<std::int32_t>(record + number, 0);
                    places[k].easting = Coordinate(record + easting);
                    places[k].northing = Coordinate(record + northing);
                }
            }
        for (int k = reached; k < count; ++k)
            places[k] = {0, 0.0, 0.0};
    }
    // The address of a record (nullptr when it is out of reach), whose memory is asked to be
    // fetched, for a loop that reads it soon through PlaceAt.
    std::uint8_t* FetchRecord(int index) const
    {
        std::uint8_t* record = RecordAt(index);
        if (record)
            __builtin_prefetch(record);
        return record;
    }
    // The entries of an order at `length` positions from `first` on, a step apart (1 or -1), into
    // entries: one record's address is worked out per segment, not per position.
    void OrderEntries(PointField order, int first, int step, int length, std::uint16_t* entries) const
    {
        for (int k = 0; k < length;) {
            const int position = first + step * k;
            const std::uint8_t* field = Field(RecordAt(position), order);
            if (!field) {
                entries[k++] = kNotFound;
                continue;
            }
            const int inSegment = position % kSegmentRecords;
            const int run = std::min(length - k, step > 0 ? kSegmentRecords - inSegment : inSegment + 1);
            for (int i = 0; i < run; ++i, ++k, field += step * stride_)
                std::memcpy(&entries[k], field, sizeof(std::uint16_t));
        }
    }
    double Height(int index) const { return Length(Field(RecordAt(index), kFieldHeight)); }
    double DesignHeight(int index) const { return Length(Field(RecordAt(index), kFieldDesignHeight)); }
    double Chainage(int index) const { return Length(Field(RecordAt(index), kFieldChainage)); }
    void SetChainage(int index, float chainage) const { Write(index, kFieldChainage, chainage); }
    double Offset(int index) const { return Length(Field(RecordAt(index), kFieldOffset)); }
    void SetOffset(int index, float offset) const { Write(index, kFieldOffset, offset); }
    int Road(int index) const { return Read<std::uint16_t>(Field(RecordAt(index), kFieldRoad), 0); }
    std::uint8_t Attribute(int index) const
    {
        return Read<std::uint8_t>(Field(RecordAt(index), kFieldAttribute), 0);
    }
    // The layer index as the record holds it, unchecked against the layer table.
    std::uint16_t Layer(int index) const
    {
        return Read<std::uint16_t>(Field(RecordAt(index), kFieldLayer), 0);
    }
    // The bytes of a field for writing, the store marked dirty; nullptr when the field is not kept
    // or the record is out of reach.
    std::uint8_t* WritableField(int index, PointField field) const
    {
        std::uint8_t* address = Field(RecordAt(index), field);
        if (address)
            header_->dirty = 1;
        return address;
    }

    // The bytes of a record, nullptr when it is out of reach.
    const std::uint8_t* Record(int index) const { return RecordAt(index); }
    // Asks for the memory of a record to be fetched, for a loop that reaches it soon.
    void Prefetch(int index) const
    {
        if (const std::uint8_t* record = RecordAt(index)) {
            __builtin_prefetch(record);
            if (stride_ > kCacheLine)
                __builtin_prefetch(record + kCacheLine);
        }
    }

private:
    static constexpr int kCacheLine = 64;
    // How many records ahead a walk along a segment asks for memory; a prefetch beyond the segment's
    // end is only a hint and never faults.
    static constexpr int kPlacesAhead = 32;

    std::uint8_t* RecordAt(int index) const
    {
        const auto record = static_cast<unsigned>(index);
        if (record >= static_cast<unsigned>(reach_))
            return nullptr;
        constexpr auto kRecords = static_cast<unsigned>(kSegmentRecords);
        return segments_[record / kRecords] + (record % kRecords) * static_cast<unsigned>(stride_);
    }
    std::uint8_t* Field(std::uint8_t* record, PointField field) const
    {
        const int offset = offsets_[field];
        return record && offset >= 0 ? record + offset : nullptr;
    }
    template <typename T>
    static T Read(const std::uint8_t* address, T none)
    {
        if (!address)
            return none;
        T value;
        std::memcpy(&value, address, sizeof value);
        return value;
    }
    template <typename T>
    void Write(int index, PointField field, T value) const
    {
        if (std::uint8_t* address = WritableField(index, field))
            std::memcpy(address, &value, sizeof value);
    }
    static double Coordinate(std::uint8_t* address)
    {
        const double value = Read<double>(address, 0.0);
        return std::isnan(value) ? RepairedCoordinate(address) : value;
    }
    // Out of line, so that the loops over the records hold the view in registers.
    [[gnu::noinline]] static double RepairedCoordinate(std::uint8_t* address)
    {
        const double repaired = 0.0;
        std::memcpy(address, &repaired, sizeof repaired);
        return repaired;
    }
    static double Length(const std::uint8_t* address)
    {
        return address ? static_cast<double>(Read<float>(address, 0.0f)) : kNullValue;
    }

    std::uint8_t* const* segments_ = nullptr;
    int reach_ = 0;
    int stride_ = 0;
    int offsets_[kFieldCount];
    CPointStoreHeader* header_ = nullptr;
};

}  // namespace qm
