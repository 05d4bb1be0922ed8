#pragma once

#include <cstdint>
#include <string>

namespace qm {

// One report of the tablet: the buttons field (low word the button number, high word 2 for a press
// and 1 for a release, anything else for a move) and the puck's position in tablet units.
struct TabletPacket {
    std::uint32_t buttons = 0;
    int x = 0;
    int y = 0;
};

inline constexpr std::uint32_t kTabletPressed = 2;
inline constexpr std::uint32_t kTabletReleased = 1;

// The packet's buttons field for a button and a change of state (kTabletPressed, kTabletReleased or 0).
constexpr std::uint32_t TabletButtons(int button, std::uint32_t change)
{
    return (change << 16) | (static_cast<std::uint32_t>(button) & 0xFFFFu);
}

// What the tablet says of itself for the information command.
struct TabletDescription {
    std::string name;
    bool systemCursor = false;     // the puck moves the screen's cursor
    bool penWindows = false;       // a pen context
    bool messagesToOwner = false;  // packets are delivered to the owner view
    bool hasMargin = false;        // the tablet has a margin
    bool marginInside = false;     // the margin lies inside the tablet
};

// The tablet as the digitiser reaches it: whether one is known, a context opened and closed for the
// owner view, the packets by serial number and the tablet's input extents. The program's back end
// takes them from the window system's tablet events; tests use a fake.
class TabletSource {
public:
    virtual ~TabletSource() = default;

    // True when a tablet is known to the window system.
    virtual bool IsPresent() const = 0;
    // Starts delivering packets to the owner view; false when no tablet is known.
    virtual bool Open() = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;
    // The packet with that serial number; false when there is none (any more).
    virtual bool TakePacket(unsigned serial, TabletPacket* packet) = 0;
    // The largest x and y the tablet reports.
    virtual int ExtentX() const = 0;
    virtual int ExtentY() const = 0;
    virtual TabletDescription Describe() const = 0;
};

}  // namespace qm
