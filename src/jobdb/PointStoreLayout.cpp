/*
 * Works out where each kept field sits in an in-memory record, checks shared headers against that,
 * and converts values going into or out of packed records. The layout follows from the field mask
 * alone, so a header's stored stride and offsets can be checked by computing them again. Nothing
 * here keeps state or allocates records.
 */
#include "jobdb/PointStoreLayout.h"

#include <algorithm>
#include <cstring>

namespace qm {

FieldLayout LayoutForMask(std::uint16_t mask)
{
    FieldLayout layout;
    int packed = 0;
    for (int field = 0; field < kFieldCount; ++field) {
        layout.offsets[field] = -1;
        if (mask & FieldBit(static_cast<PointField>(field))) {
            layout.offsets[field] = packed;
            packed += kFieldWidths[field];
        }
    }
    layout.stride = 0;
    if (packed > 0) {
        // Doubling from 4 gives a power of two: all sixteen fields pack to 77 bytes and get a
        // stride of 128, while an empty mask keeps stride 0.
        layout.stride = 4;
        while (layout.stride < packed)
            layout.stride *= 2;
    }
    return layout;
}

const char* HeaderLayoutFault(const CPointStoreHeader& header)
{
    // An empty mask would otherwise match a header with stride 0 and every offset -1, which
    // addresses no record.
    if (header.fieldMask == 0)
        return "it keeps no fields";
    const FieldLayout expected = LayoutForMask(header.fieldMask);
    if (header.stride != expected.stride)
        return "its record length does not match its fields";
    for (int field = 0; field < kFieldCount; ++field) {
        if (header.fieldOffsets[field] != expected.offsets[field])
            return "its field offsets do not match its fields";
    }
    // Capacity must be whole segments; 0 passes, and 65,001 records need all 66.
    if (header.capacity < 0 || header.capacity > kMaxCapacity || header.capacity % kSegmentRecords != 0)
        return "its capacity is out of range";
    if (header.count < 0 || header.count > kMaxRecords || header.count > header.capacity)
        return "its record count is out of range";
    if (header.layerCount < 0 || header.layerCount > kMaxLayers)
        return "its layer count is out of range";
    return "";
}

void ConvertLengths(CPointRecord& record, double metresPerUnit, LengthConversion conversion)
{
    // Writing divides by the factor that reading multiplies by, so that a collector file read and
    // saved again gets back the values it held.
    const auto converted = [metresPerUnit, conversion](double value) {
        return conversion == LengthConversion::ToMetres ? value * metresPerUnit : value / metresPerUnit;
    };
    const auto convertedFloat = [&converted](float value) {
        return static_cast<float>(converted(static_cast<double>(value)));
    };
    record.easting = converted(record.easting);
    record.northing = converted(record.northing);
    record.height = convertedFloat(record.height);
    record.designHeight = convertedFloat(record.designHeight);
    record.chainage = convertedFloat(record.chainage);
    record.offset = convertedFloat(record.offset);
}

void StoreFixedText(char* target, std::size_t size, std::string_view text)
{
    // Clearing first pads short texts with NULs; longer ones are cut at size bytes.
    std::memset(target, 0, size);
    std::memcpy(target, text.data(), std::min(text.size(), size));
}

std::string LayerRecordName(const CLayerRecord& layer)
{
    // The length is bounded because a name filling all 33 bytes has no NUL.
    return std::string(layer.name, strnlen(layer.name, sizeof layer.name));
}

}  // namespace qm
