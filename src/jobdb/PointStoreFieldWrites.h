#pragma once

// The writes of a record's coordinates and heights that the point store's single setters and its
// record batches share: the value goes into the record's bytes and widens the extents the header
// keeps (a write only widens them; points that moved make them stale).

#include "jobdb/PointStoreLayout.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace qm {

// Heights of kExtentHeightLimit or more never widen the maximum.
inline void WidenHeightExtents(double value, double& minimum, double& maximum)
{
    minimum = std::min(minimum, value);
    if (value > maximum && value < kExtentHeightLimit)
        maximum = value;
}

inline void WriteEastingField(CPointStoreHeader& header, std::uint8_t* address, double easting)
{
    std::memcpy(address, &easting, sizeof easting);
    header.minEasting = std::min(header.minEasting, easting);
    header.maxEasting = std::max(header.maxEasting, easting);
}

inline void WriteNorthingField(CPointStoreHeader& header, std::uint8_t* address, double northing)
{
    std::memcpy(address, &northing, sizeof northing);
    header.minNorthing = std::min(header.minNorthing, northing);
    header.maxNorthing = std::max(header.maxNorthing, northing);
}

// Heights are kept as floats; the extents take the value as kept.
inline void WriteHeightField(CPointStoreHeader& header, std::uint8_t* address, double height)
{
    const auto stored = static_cast<float>(height);
    std::memcpy(address, &stored, sizeof stored);
    WidenHeightExtents(stored, header.minHeight, header.maxHeight);
}

inline void WriteDesignHeightField(CPointStoreHeader& header, std::uint8_t* address, double designHeight)
{
    const auto stored = static_cast<float>(designHeight);
    std::memcpy(address, &stored, sizeof stored);
    WidenHeightExtents(stored, header.minDesignHeight, header.maxDesignHeight);
}

}  // namespace qm
