/*
 * Builds the two text columns of the pair dialog, heads and values, as arrays of the same fixed
 * size. Row i of one belongs to row i of the other, so a row added, moved or dropped must change
 * in both. Both functions need the same coordinate order, or the coordinates stand under the wrong
 * labels.
 */
#include "edit/DuplicatePairRows.h"

#include "common/NumberText.h"
#include "edit/PointEditing.h"
#include "jobdb/PointStore.h"

#include <cstdint>

namespace qm {

namespace {

constexpr double kNullAbove = 1e14;

std::string ValueOrNull(double value)
{
    // The test is strict and one-sided: 1e14 itself and negative values are written as numbers.
    return value > kNullAbove ? std::string("null") : FormatC("%.3f", value);
}

// What the attribute bits say the heights are for.
std::string HeightUse(std::uint8_t attribute)
{
    // Bit 0x01 is masked out because the row before reports it as Fixed or Normal; 0x00 and 0x01
    // both give Natural.
    if ((attribute & ~0x01) == 0)
        return "Natural";
    // Must come before the test of 0x02 alone, which would also accept 0x06. The first match wins,
    // so 0x12 reads Design.
    if ((attribute & 0x06) == 0x06)
        return "Nat (&Design)";
    if ((attribute & 0x02) != 0)
        return "Design";
    if ((attribute & 0x08) != 0)
        return "Do not use in Combined";
    if ((attribute & 0x10) != 0)
        return "Non Contourable";
    return "";
}

}  // namespace

DuplicatePairRows DuplicatePairRowHeads(int coordinateOrder)
{
    return {"Point Number",
            "Layer",
            FirstCoordinateLabel(coordinateOrder),
            SecondCoordinateLabel(coordinateOrder),
            "Height",
            "Code",
            "Description",
            "Road Number",
            "Chainage",
            "Offset",
            "Design Height",
            "Attributes",
            "Attributes"};
}

DuplicatePairRows DuplicatePairRowTexts(CPointStore& store, int record, int coordinateOrder)
{
    const ScreenCoordinates shown =
        ToScreenOrder(coordinateOrder, store.GetEasting(record), store.GetNorthing(record));
    const std::uint8_t attribute = store.GetAttribute(record);
    return {FormatC("%d", store.GetNumber(record)),
            store.GetLayerName(record),
            FormatC("%.3f", shown.first),
            FormatC("%.3f", shown.second),
            ValueOrNull(store.GetHeight(record)),
            store.GetCode(record),
            store.GetDescription(record),
            FormatC("%d", store.GetRoadNumber(record)),
            ValueOrNull(store.GetChainage(record)),
            ValueOrNull(store.GetOffset(record)),
            ValueOrNull(store.GetDesignHeight(record)),
            (attribute & 0x01) != 0 ? "Fixed" : "Normal",
            HeightUse(attribute)};
}

}  // namespace qm
