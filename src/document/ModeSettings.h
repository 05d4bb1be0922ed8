#pragma once

#include "common/NullValue.h"

#include <string>

namespace qm {

// How a point attribute is given when a point is stored: the Add dialog asks for it (prompt), the
// computed value is kept (no), or the job's constant replaces it (constant).
inline constexpr int kInputModePrompt = 0;
inline constexpr int kInputModeNo = 1;
inline constexpr int kInputModeConstant = 2;

// The job's mode-sheet values: the four units and, for each attribute a stored point can take from
// the job, an input mode with its constant. The field order is that of <job>.mde.
struct ModeSettings {
    int bearingInputUnit = 0;
    int bearingOutputUnit = 0;
    int distanceInputUnit = 0;
    int distanceOutputUnit = 0;
    int heightMode = kInputModeNo;
    double heightConstant = kNullValue;
    int roadNumberMode = kInputModeNo;
    int roadNumberConstant = 0;
    int chainageMode = kInputModeNo;
    double chainageConstant = kNullValue;
    int offsetMode = kInputModeNo;
    double offsetConstant = kNullValue;
    int designHeightMode = kInputModeNo;
    double designHeightConstant = kNullValue;
    int codeMode = kInputModeNo;
    std::string codeConstant;
    int descriptionMode = kInputModeNo;
    std::string descriptionConstant;
    int layerMode = kInputModeNo;
    std::string layerConstant = "0";
    // The "Grade" switches beside Height and Design Height: heights given by grade.
    int heightByGrade = 0;
    int designHeightByGrade = 0;

    // Every input mode "no" with the constants of a new job; units and grade switches stay.
    void ResetInputModes();
    // True when at least one of the eight input modes is prompt.
    bool AnyPrompts() const;
    // Every constant mode becomes "no"; prompt modes stay.
    void ClearConstantModes();
    // The four units from section "Options" of the profile ("Bearing Input", "Bearing Output",
    // "Distance Input", "Distance Output", default 0).
    void ReadUnitsFromProfile();
    // Writes the four units to the profile; false when the profile could not be written.
    bool WriteUnitsToProfile() const;
};

}  // namespace qm
