/*
 * Turns a point's stored values into what the point dialogs show and writes the user's edits back
 * to the store. ReadPointFields fills a PointFields from one record, with the attribute byte
 * unpacked into check boxes; WritePointEdits takes the edited fields together with the coordinates
 * as first loaded, so that it can tell a move from display rounding. The coordinate order is
 * passed in on each call, and ToScreenOrder and FromScreenOrder must be given the same one or the
 * two coordinates change places. Nothing is kept here between calls: the state is in the
 * CPointStore passed in.
 */
#include "edit/PointEditing.h"

#include "common/NullValue.h"
#include "jobdb/PointStore.h"
#include "jobdb/PointStoreLayout.h"

#include <cmath>

namespace qm {

namespace {

constexpr char kEastingLabel[] = "Easting";
constexpr char kNorthingLabel[] = "Northing";
constexpr char kEnterEastingMessage[] = "Please enter the easting.";
constexpr char kEnterNorthingMessage[] = "Please enter the northing.";
constexpr char kDefaultLayer[] = "0";

bool Moved(double edited, double loaded)
{
    return std::fabs(edited - loaded) > kCoordinateChangeTolerance;
}

}  // namespace

bool EastingFirst(int coordinateOrder)
{
    return coordinateOrder == 0;
}

ScreenCoordinates ToScreenOrder(int coordinateOrder, double easting, double northing)
{
    if (EastingFirst(coordinateOrder))
        return {easting, northing};
    return {northing, easting};
}

void FromScreenOrder(int coordinateOrder, const ScreenCoordinates& shown, double& easting, double& northing)
{
    easting = EastingFirst(coordinateOrder) ? shown.first : shown.second;
    northing = EastingFirst(coordinateOrder) ? shown.second : shown.first;
}

const char* FirstCoordinateLabel(int coordinateOrder)
{
    return EastingFirst(coordinateOrder) ? kEastingLabel : kNorthingLabel;
}

const char* SecondCoordinateLabel(int coordinateOrder)
{
    return EastingFirst(coordinateOrder) ? kNorthingLabel : kEastingLabel;
}

MissingCoordinate FindMissingCoordinate(double easting, double northing)
{
    if (IsNullValue(easting))
        return MissingCoordinate::Easting;
    if (IsNullValue(northing))
        return MissingCoordinate::Northing;
    return MissingCoordinate::None;
}

std::string MissingCoordinateMessage(MissingCoordinate missing)
{
    switch (missing) {
    case MissingCoordinate::Easting: return kEnterEastingMessage;
    case MissingCoordinate::Northing: return kEnterNorthingMessage;
    case MissingCoordinate::None: break;
    }
    return std::string();
}

PointChecks ChecksFromAttribute(std::uint8_t attribute)
{
    PointChecks checks;
    checks.fixed = (attribute & kAttributeFixed) != 0;
    // Both bits must be set. The design-height bit alone is what AttributeFromChecks gives a point
    // with a design height and no height, where there is no choice between the two for the box to
    // show.
    checks.designHeightInCombined = (attribute & (kAttributeDesignHeightForModels | kAttributeBothHeights)) ==
                                    (kAttributeDesignHeightForModels | kAttributeBothHeights);
    checks.notInCombined = (attribute & kAttributeNotInCombined) != 0;
    checks.nonContourable = (attribute & kAttributeNotContourable) != 0;
    return checks;
}

// The heights decide before the box does: a height alone sets neither height bit, a design height
// alone sets the design-height bit even when the box is clear, and the box counts when both are
// present. A tick on a point with one height is therefore not kept.
std::uint8_t AttributeFromChecks(const PointChecks& checks, double height, double designHeight)
{
    std::uint8_t attribute = checks.fixed ? kAttributeFixed : 0;
    const bool hasHeight = !IsNullValue(height);
    const bool hasDesignHeight = !IsNullValue(designHeight);
    if (hasHeight && hasDesignHeight) {
        attribute |= kAttributeBothHeights;
        if (checks.designHeightInCombined)
            attribute |= kAttributeDesignHeightForModels;
    } else if (hasDesignHeight) {
        attribute |= kAttributeDesignHeightForModels;
    }
    if (checks.notInCombined)
        attribute |= kAttributeNotInCombined;
    if (checks.nonContourable)
        attribute |= kAttributeNotContourable;
    return attribute;
}

PointFields ReadPointFields(CPointStore& store, int record)
{
    PointFields fields;
    fields.layer = store.GetLayerName(record);
    fields.code = store.GetCode(record);
    fields.description = store.GetDescription(record);
    fields.road = store.GetRoadNumber(record);
    fields.easting = store.GetEasting(record);
    fields.northing = store.GetNorthing(record);
    fields.height = store.GetHeight(record);
    fields.designHeight = store.GetDesignHeight(record);
    fields.chainage = store.GetChainage(record);
    fields.offset = store.GetOffset(record);
    fields.checks = ChecksFromAttribute(store.GetAttribute(record));
    return fields;
}

bool WritePointEdits(CPointStore& store, int number, const PointFields& edited, double loadedEasting,
                     double loadedNorthing)
{
    const std::uint16_t record = store.FindByNumber(number);
    if (record == kNotFound)
        return false;
    if (Moved(edited.easting, loadedEasting))
        store.SetEasting(record, edited.easting, true);
    if (Moved(edited.northing, loadedNorthing))
        store.SetNorthing(record, edited.northing, true);
    store.SetHeight(record, edited.height);
    store.SetCode(record, edited.code);
    store.SetDescription(record, edited.description);
    store.SetRoadNumber(record, edited.road);
    store.SetChainage(record, edited.chainage, true);
    store.SetOffset(record, edited.offset, true);
    store.SetDesignHeight(record, edited.designHeight);
    store.SetLayerByName(record, edited.layer.empty() ? std::string(kDefaultLayer) : edited.layer);
    // Comes last because the heights are read back from the store: before SetHeight and
    // SetDesignHeight have run, the two height bits would describe the old heights.
    store.SetAttribute(
        record, AttributeFromChecks(edited.checks, store.GetHeight(record), store.GetDesignHeight(record)));
    return true;
}

PointStep StepLivePoint(CPointStore& store, int number, int direction)
{
    // This is a position in the number order, not a record index; GetNumberOrder turns each
    // position into a record below.
    const std::uint16_t found = store.SearchNumberOrder(number, false);
    if (found == kNotFound)
        return {PointStep::NotInJob, 0};
    // The position is a signed int, so a step back from position 0 gives -1 and ends the loop
    // instead of wrapping round. The direction must not be 0, or the loop would stay on one
    // position.
    for (int position = found + direction; position >= 0 && position < store.GetCount();
         position += direction) {
        const std::int32_t stepped = store.GetNumber(store.GetNumberOrder(position));
        if (stepped > 0)
            return {PointStep::Found, stepped};
    }
    return {PointStep::PastEnd, 0};
}

}  // namespace qm
