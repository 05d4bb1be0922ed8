#pragma once

#include "platform/ServiceSlot.h"

#include <cstdint>
#include <string>

namespace qm {

class CQm1Doc;
struct JobBlockPoint;

// What the "Alter Selected Points" dialog holds after OK: constants to add, replacements and the
// attribute switches. Lengths in metres.
struct PointAlteration {
    // The replacement heights' value for "no replacement".
    static constexpr double kNoReplacement = -99999.0;

    int numberConstant = 0;
    double eastingConstant = 0.0;
    double northingConstant = 0.0;
    double heightConstant = 0.0;
    double chainageConstant = 0.0;
    double offsetConstant = 0.0;
    double designHeightConstant = 0.0;
    double replacementHeight = kNoReplacement;
    double replacementDesignHeight = kNoReplacement;
    // Empty: unchanged. Windows-1252 texts.
    std::string layer;
    std::string code;
    std::string description;
    // -1: unchanged.
    int roadNumber = -1;
    // "Null" beside each height constant and each replacement: null values take them too.
    bool heightNull = false;
    bool designHeightNull = false;
    bool replacementHeightNull = false;
    bool replacementDesignHeightNull = false;
    bool fixedPoint = false;
    bool nonContourable = false;
    bool notInCombined = false;
    // The "Reset" beside each of the three: clears the whole attribute byte.
    bool resetBesideFixed = false;
    bool resetBesideNonContourable = false;
    bool resetBesideNotInCombined = false;
};

// The "Alter Selected Points" dialog: false on Cancel. Alter shows it in its alter mode, Paste in
// its paste mode when pasted numbers clash with the job's; the editing subsystem installs its
// dialog. Until then the answer is the dialog closed at once with OK: nothing altered.
class AlterPointsPrompt : public ServiceSlot<AlterPointsPrompt> {
public:
    enum class Mode { Paste = 0, Alter = 1 };

    virtual ~AlterPointsPrompt() = default;
    // coordinateOrder: 0 easting first, 1 northing first. The dialog's lengths are in the job's
    // distance input unit; in alter mode its OK checks the number constant against the job.
    virtual bool Ask(CQm1Doc& document, Mode mode, int coordinateOrder, PointAlteration& alteration) = 0;

    static AlterPointsPrompt& Fallback();
};

// A height or design height after its constant or its replacement (a replacement is applied only
// without a constant): a value takes either; a null value (above 1e10 for the constant, 1e14 for
// the replacement) only with its "Null" switch.
float AlterHeight(float height, double constant, bool constantToNull, double replacement,
                  bool replacementToNull);
// The attribute byte after the switches, in their order: Fixed Pt, its Reset, Non Contourable, its
// Reset, Dont use combined, its Reset; a Reset clears the whole byte.
std::uint8_t AlterAttributeSwitches(const PointAlteration& alteration, std::uint8_t attribute);

// Applies the alteration to a pasted point, in Paste's order: number, coordinates, height constant,
// chainage and offset, design-height constant, texts, road number, the replacement heights, then
// the attribute switches.
void ApplyPasteAlteration(const PointAlteration& alteration, JobBlockPoint& point);

}  // namespace qm
