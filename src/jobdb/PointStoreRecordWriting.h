/*
 * Writes single fields straight into the records and collects in the object what changed, instead
 * of telling the store after each write. A setter asks the record view for the field's address and
 * writes nothing when it gets null. The changes reach the store once, when the object is
 * destroyed. No setter touches a sort order, so reordering after new numbers or coordinates is
 * left to the caller.
 */
#pragma once

// The point store's writing of many records in one pass (CPointStore::RecordWriting), inline for
// the loops over many records.

#include "jobdb/PointStore.h"
#include "jobdb/PointStoreFieldWrites.h"

#include <cstring>

namespace qm {

inline std::uint16_t CPointStore::RecordWriting::GetLayer(int index) const
{
    const std::uint16_t layer = records_.Layer(index);
    // A layer the store does not have reads as 0: with 3 layers, a stored 3 gives 0 and 2 stays 2.
    return layer < store_.GetLayerCount() ? layer : 0;
}

inline void CPointStore::RecordWriting::NoteMoved(int index)
{
    changed_ = true;
    // Only the last entry is compared, so setting easting and then northing lists a record once,
    // while writes to 5, 5, 7, 5 give 5, 7, 5.
    if (noteMoves_ && (moved_.empty() || moved_.back() != index))
        moved_.push_back(index);
}

inline void CPointStore::RecordWriting::SetNumber(int index, std::int32_t number)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldNumber)) {
        std::memcpy(address, &number, sizeof number);
        changed_ = true;
    }
}

inline void CPointStore::RecordWriting::SetEasting(int index, double easting)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldEasting)) {
        WriteEastingField(*store_.m_header, address, easting);
        NoteMoved(index);
    }
}

inline void CPointStore::RecordWriting::SetNorthing(int index, double northing)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldNorthing)) {
        WriteNorthingField(*store_.m_header, address, northing);
        NoteMoved(index);
    }
}

inline void CPointStore::RecordWriting::SetHeight(int index, double height)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldHeight))
        WriteHeightField(*store_.m_header, address, height);
}

inline void CPointStore::RecordWriting::SetDesignHeight(int index, double designHeight)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldDesignHeight))
        WriteDesignHeightField(*store_.m_header, address, designHeight);
}

inline void CPointStore::RecordWriting::SetAttribute(int index, std::uint8_t attribute)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldAttribute))
        *address = attribute;
}

inline void CPointStore::RecordWriting::SetLayer(int index, std::uint16_t layer)
{
    if (std::uint8_t* address = records_.WritableField(index, kFieldLayer))
        std::memcpy(address, &layer, sizeof layer);
}

}  // namespace qm
