/*
 * Moves the program's settings between one process-wide object and the stored profile. Reading
 * covers the screen text and the background only; the coordinate order is fetched by a separate
 * static call that leaves the object unchanged, and stadiaRunning is neither read nor written
 * here. Setting a field saves nothing until the matching write method is called.
 */
#include "document/ApplicationOptions.h"

#include "platform/Profile.h"

namespace qm {

namespace {

constexpr const char* kScreenTextSection = "ScreenText";
constexpr const char* kScreenTextFontKey = "ScreenTextFont";
constexpr const char* kScreenTextHeightKey = "ScreenTextHeight";
constexpr const char* kScreenTextColourKey = "ScreenTextColor";
constexpr const char* kBackgroundKey = "Background";
constexpr const char* kCoordinateOrderKey = "Coordinate Order";

}  // namespace

ApplicationOptions& ApplicationOptions::Current()
{
    static ApplicationOptions options;
    return options;
}

void ApplicationOptions::ReadFromProfile()
{
    const Profile& profile = Profile::Instance();
    // A fresh object supplies the fall-back values, so an absent key gives the declared default
    // (12 for the height), not what the options hold at the moment.
    const ApplicationOptions defaults;
    screenTextFont =
        profile.GetProfileString(kScreenTextSection, kScreenTextFontKey, defaults.screenTextFont);
    screenTextHeight =
        profile.GetProfileInt(kScreenTextSection, kScreenTextHeightKey, defaults.screenTextHeight);
    screenTextColour = static_cast<std::uint32_t>(profile.GetProfileInt(
        kScreenTextSection, kScreenTextColourKey, static_cast<int>(defaults.screenTextColour)));
    backgroundColour = static_cast<std::uint32_t>(
        profile.GetProfileInt(kOptionsSection, kBackgroundKey, static_cast<int>(defaults.backgroundColour)));
}

bool ApplicationOptions::WriteScreenTextToProfile() const
{
    Profile& profile = Profile::Instance();
    // Each result is kept before the three are combined; chaining the calls with && would skip the
    // height and the colour once the font had failed.
    const bool fontWritten =
        profile.WriteProfileString(kScreenTextSection, kScreenTextFontKey, screenTextFont);
    const bool heightWritten =
        profile.WriteProfileInt(kScreenTextSection, kScreenTextHeightKey, screenTextHeight);
    const bool colourWritten =
        profile.WriteProfileInt(kScreenTextSection, kScreenTextColourKey, static_cast<int>(screenTextColour));
    return fontWritten && heightWritten && colourWritten;
}

bool ApplicationOptions::WriteBackgroundToProfile() const
{
    return Profile::Instance().WriteProfileInt(kOptionsSection, kBackgroundKey,
                                               static_cast<int>(backgroundColour));
}

int ApplicationOptions::CoordinateOrderInProfile()
{
    // The fall-back -1 is neither 0 nor 1, so an absent key can be told from "easting first".
    return Profile::Instance().GetProfileInt(kOptionsSection, kCoordinateOrderKey, -1);
}

bool ApplicationOptions::WriteCoordinateOrderToProfile() const
{
    return Profile::Instance().WriteProfileInt(kOptionsSection, kCoordinateOrderKey, coordinateOrder);
}

}  // namespace qm
