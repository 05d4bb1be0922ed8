#pragma once

#include "document/PointAlteration.h"

#include <optional>

namespace qm {

class CQm1Doc;

inline constexpr const char* kHeightsConflictMessage =
    "Heights:- you cannot do a replacement\nand a constant adjustment at the same time.\n\nMake height "
    "adjustment zero or\nBlank out height replacement";
inline constexpr const char* kDesignHeightsConflictMessage =
    "Design Heights:- you cannot do a replacement\nand a constant adjustment at the same time.\n\nMake dsn "
    "height adjustment zero or\nBlank out dsn height replacement";
inline constexpr const char* kNumberConstantInvalidMessage =
    "Point Number constant invalid.\nIt will create duplicate point numbers.\nChoose another constant.";
inline constexpr const char* kLockedLayersMessage = "Points on locked layers were not altered";

// Why the "Alter Selected Points" dialog's OK is refused: the message and the field that gets the
// focus.
struct AlterationFault {
    enum class Field { ReplacementHeight, ReplacementDesignHeight, NumberConstant };
    Field field;
    const char* message;
};

// The checks of the dialog's OK, in its order: a height constant with a replacement height, the
// same for the design height, and in alter mode a number constant that would give a selected live
// point a number below 1, beyond 32 bits or of an unselected live point.
std::optional<AlterationFault> CheckAlteration(CQm1Doc& document, AlterPointsPrompt::Mode mode,
                                               const PointAlteration& alteration);

// Alters every selected live point (each once) that is not on a locked layer: coordinates,
// heights, chainage and offset, texts, road number, the attribute switches and the bits that say
// which heights the point has. A number constant renumbers every selected live point across the job,
// those on locked layers too. The sort orders are rebuilt once, a point left on a locked layer is
// said once, and the point selection is cleared.
void ApplyAlteration(CQm1Doc& document, const PointAlteration& alteration);

// Alter (command 32779): the dialog in alter mode, then the alteration. An answer that fails the
// checks is said and changes nothing.
void AlterSelectedPoints(CQm1Doc& document);

}  // namespace qm
