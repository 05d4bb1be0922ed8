/*
 * Works out what a pasted point becomes once constants, replacements and attribute switches are
 * applied. ApplyPasteAlteration changes the point in place, passing both heights through
 * AlterHeight and the attribute byte through AlterAttributeSwitches, whose results depend on their
 * arguments alone. The fallback prompt accepts without touching the alteration, so one left at its
 * defaults keeps heights, texts and attributes as they were.
 */
#include "document/PointAlteration.h"

#include "document/JobBlock.h"
#include "jobdb/PointStoreLayout.h"

#include <limits>

namespace qm {

namespace {

class AcceptingPrompt final : public AlterPointsPrompt {
public:
    bool Ask(CQm1Doc&, Mode, int, PointAlteration&) override { return true; }
};

// A height above this takes a constant only with the "Null" switch.
constexpr double kNullHeightFrom = 1e10;
// A height below this is a value.
constexpr double kHeightValueBelow = 1e14;

}  // namespace

AlterPointsPrompt& AlterPointsPrompt::Fallback()
{
    static AcceptingPrompt accepting;
    return accepting;
}

float AlterHeight(float height, double constant, bool constantToNull, double replacement,
                  bool replacementToNull)
{
    // Any constant other than 0 decides the result here, so a replacement given along with it is
    // ignored. Height 12.5 with constant 2 gives 14.5.
    if (constant != 0.0) {
        // A null height becomes the constant itself, not a sum: added to so large a number, a
        // small constant would vanish in float rounding.
        if (height > kNullHeightFrom && constantToNull)
            return static_cast<float>(constant);
        if (height < kHeightValueBelow)
            return static_cast<float>(height + constant);
        return height;
    }
    if (replacement == PointAlteration::kNoReplacement)
        return height;
    if (height < kHeightValueBelow || (height > kHeightValueBelow && replacementToNull))
        return static_cast<float>(replacement);
    return height;
}

std::uint8_t AlterAttributeSwitches(const PointAlteration& alteration, std::uint8_t attribute)
{
    // A reset wipes the bits that came in and those set above it, but not those set below:
    // fixedPoint, resetBesideFixed and nonContourable together leave only
    // kAttributeNotContourable.
    if (alteration.fixedPoint)
        attribute |= kAttributeFixed;
    if (alteration.resetBesideFixed)
        attribute = 0;
    if (alteration.nonContourable)
        attribute |= kAttributeNotContourable;
    if (alteration.resetBesideNonContourable)
        attribute = 0;
    if (alteration.notInCombined)
        attribute |= kAttributeNotInCombined;
    if (alteration.resetBesideNotInCombined)
        attribute = 0;
    return attribute;
}

void ApplyPasteAlteration(const PointAlteration& alteration, JobBlockPoint& point)
{
    // A number beyond the 32-bit range becomes 0, which the store refuses.
    const std::int64_t number = std::int64_t{point.number} + alteration.numberConstant;
    // The sum was made in 64 bits, so this test sees its true value: 2147483647 plus 1 is
    // 2147483648, out of range, hence 0.
    point.number = number >= std::numeric_limits<std::int32_t>::min() &&
                           number <= std::numeric_limits<std::int32_t>::max()
                       ? static_cast<std::int32_t>(number)
                       : 0;
    point.easting += alteration.eastingConstant;
    point.northing += alteration.northingConstant;
    point.height = AlterHeight(point.height, alteration.heightConstant, alteration.heightNull,
                               alteration.replacementHeight, alteration.replacementHeightNull);
    point.chainage = static_cast<float>(point.chainage + alteration.chainageConstant);
    point.offset = static_cast<float>(point.offset + alteration.offsetConstant);
    point.designHeight =
        AlterHeight(point.designHeight, alteration.designHeightConstant, alteration.designHeightNull,
                    alteration.replacementDesignHeight, alteration.replacementDesignHeightNull);
    if (!alteration.layer.empty())
        point.layer = alteration.layer;
    if (!alteration.code.empty())
        point.code = alteration.code;
    if (!alteration.description.empty())
        point.description = alteration.description;
    // Road 0 is written too; only a negative number leaves the point's road alone.
    if (alteration.roadNumber >= 0)
        point.road = static_cast<std::int16_t>(alteration.roadNumber);
    point.attribute = AlterAttributeSwitches(alteration, point.attribute);
}

}  // namespace qm
