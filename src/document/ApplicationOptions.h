#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Settings of the running program that the job documents, the views and the sibling tools read and
// set. Colours are Windows colour values (0x00BBGGRR).
struct ApplicationOptions {
    // 0: coordinates are shown easting first; 1: northing first.
    int coordinateOrder = 0;
    // 1 from an Electronic Stadia launch of the data-entry tool until that tool reports back.
    int stadiaRunning = 0;
    // The plan views' screen text and background.
    std::string screenTextFont = "modern";
    int screenTextHeight = 12;
    std::uint32_t screenTextColour = 255;
    std::uint32_t backgroundColour = 0xFFFFFF;

    // The screen text and background from the profile, as the program reads them at start-up.
    void ReadFromProfile();
    // Writes the screen text, or the background colour, to the profile; false when it could not be
    // written.
    bool WriteScreenTextToProfile() const;
    bool WriteBackgroundToProfile() const;
    // The coordinate order as "Coordinate Order" in section "Options" of the profile (-1 there: not
    // chosen yet); false when it could not be written.
    static int CoordinateOrderInProfile();
    bool WriteCoordinateOrderToProfile() const;

    static ApplicationOptions& Current();
};

}  // namespace qm
