/*
 * Changes the job's mode settings as a group and exchanges its four units with the program's
 * profile. The operations on input modes walk one table of member pointers, so a mode missing from
 * that table would be skipped by both AnyPrompts and ClearConstantModes. The units live in the
 * struct and in the profile at once, and they agree only after a read or a successful write.
 */
#include "document/ModeSettings.h"

#include "platform/Profile.h"

namespace qm {

namespace {

// Reading and writing share these keys; a changed string would leave the values already saved
// under the old one unread, and the unit would fall back to 0.
constexpr const char* kBearingInputKey = "Bearing Input";
constexpr const char* kBearingOutputKey = "Bearing Output";
constexpr const char* kDistanceInputKey = "Distance Input";
constexpr const char* kDistanceOutputKey = "Distance Output";

// The eight input modes, for the operations that treat them alike.
constexpr int ModeSettings::*kInputModes[] = {&ModeSettings::heightMode,       &ModeSettings::roadNumberMode,
                                              &ModeSettings::chainageMode,     &ModeSettings::offsetMode,
                                              &ModeSettings::designHeightMode, &ModeSettings::codeMode,
                                              &ModeSettings::descriptionMode,  &ModeSettings::layerMode};

}  // namespace

void ModeSettings::ResetInputModes()
{
    // The copy is needed because the next assignment overwrites every member. A member added to
    // the struct is therefore reset with the modes unless it is also put back below.
    const ModeSettings kept = *this;
    *this = ModeSettings{};
    bearingInputUnit = kept.bearingInputUnit;
    bearingOutputUnit = kept.bearingOutputUnit;
    distanceInputUnit = kept.distanceInputUnit;
    distanceOutputUnit = kept.distanceOutputUnit;
    heightByGrade = kept.heightByGrade;
    designHeightByGrade = kept.designHeightByGrade;
}

bool ModeSettings::AnyPrompts() const
{
    for (int ModeSettings::*mode : kInputModes)
        if (this->*mode == kInputModePrompt)
            return true;
    return false;
}

void ModeSettings::ClearConstantModes()
{
    // Only the mode changes: the constant itself stays in its member, so choosing Constant again
    // finds the old value.
    for (int ModeSettings::*mode : kInputModes)
        if (this->*mode == kInputModeConstant)
            this->*mode = kInputModeNo;
}

void ModeSettings::ReadUnitsFromProfile()
{
    const Profile& profile = Profile::Instance();
    bearingInputUnit = profile.GetProfileInt(kOptionsSection, kBearingInputKey, 0);
    bearingOutputUnit = profile.GetProfileInt(kOptionsSection, kBearingOutputKey, 0);
    distanceInputUnit = profile.GetProfileInt(kOptionsSection, kDistanceInputKey, 0);
    distanceOutputUnit = profile.GetProfileInt(kOptionsSection, kDistanceOutputKey, 0);
}

bool ModeSettings::WriteUnitsToProfile() const
{
    Profile& profile = Profile::Instance();
    // The chain stops at the first failed write, so the keys after it keep what the profile held
    // before.
    return profile.WriteProfileInt(kOptionsSection, kBearingInputKey, bearingInputUnit) &&
           profile.WriteProfileInt(kOptionsSection, kBearingOutputKey, bearingOutputUnit) &&
           profile.WriteProfileInt(kOptionsSection, kDistanceInputKey, distanceInputUnit) &&
           profile.WriteProfileInt(kOptionsSection, kDistanceOutputKey, distanceOutputUnit);
}

}  // namespace qm
