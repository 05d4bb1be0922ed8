/*
 * Turns window system tablet events into packets that wait in a map under a serial number. Take
 * files a packet and returns its serial, and TakePacket later hands over the packet of that
 * serial. Packets are filed only after Open has found a tablet, and those already waiting survive
 * Close.
 */
#include "shell/QtTabletSource.h"

#include <QInputDevice>
#include <QPointingDevice>
#include <QScreen>
#include <QTabletEvent>
#include <QWidget>

#include <cmath>

namespace qm {

namespace {

bool IsTabletDevice(const QInputDevice* device)
{
    return device != nullptr && (device->type() == QInputDevice::DeviceType::Stylus ||
                                 device->type() == QInputDevice::DeviceType::Puck ||
                                 device->type() == QInputDevice::DeviceType::Airbrush);
}

// The puck's button numbers: the left button 0, the right 1, the middle 2.
int ButtonNumber(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton: return 1;
    case Qt::MiddleButton: return 2;
    default: return 0;
    }
}

}  // namespace

bool QtTabletSource::IsPresent() const
{
    // A tablet that has sent an event counts even if the device list does not show it.
    if (eventSeen_)
        return true;
    for (const QInputDevice* device : QInputDevice::devices())
        if (IsTabletDevice(device))
            return true;
    return false;
}

bool QtTabletSource::Open()
{
    // Each call looks again, so a failed Open also closes a source that was open.
    open_ = IsPresent();
    return open_;
}

bool QtTabletSource::TakePacket(unsigned serial, TabletPacket* packet)
{
    const auto found = packets_.find(serial);
    if (found == packets_.end())
        return false;
    *packet = found->second;
    // A serial can be redeemed once; a second call with it returns false and leaves the caller's
    // packet untouched.
    packets_.erase(found);
    return true;
}

int QtTabletSource::ExtentX() const
{
    const QScreen* screen = owner_.screen();
    return screen != nullptr ? screen->geometry().width() : 0;
}

int QtTabletSource::ExtentY() const
{
    const QScreen* screen = owner_.screen();
    return screen != nullptr ? screen->geometry().height() : 0;
}

TabletDescription QtTabletSource::Describe() const
{
    TabletDescription description;
    description.systemCursor = true;
    description.messagesToOwner = true;
    for (const QInputDevice* device : QInputDevice::devices())
        if (IsTabletDevice(device)) {
            description.name = device->name().toStdString();
            break;
        }
    if (description.name.empty())
        description.name = "tablet events of the window system";
    return description;
}

unsigned QtTabletSource::Take(const QTabletEvent& event)
{
    // Noted before the open check, so an event that arrives while closed still lets a later Open
    // succeed.
    eventSeen_ = true;
    if (!open_)
        return 0;
    // Stays 0 for events that are neither press nor release, such as moves.
    std::uint32_t change = 0;
    if (event.type() == QEvent::TabletPress)
        change = kTabletPressed;
    else if (event.type() == QEvent::TabletRelease)
        change = kTabletReleased;
    const QPointF global = event.globalPosition();
    const QScreen* screen = owner_.screen();
    // QRect's bottom() is the last row inside, hence the + 1. On a screen of 1080 rows starting at
    // 0 this is 1080, so an event at y 1000 becomes tablet y 80.
    const double top = screen != nullptr ? screen->geometry().bottom() + 1 : 0;
    TabletPacket packet;
    packet.buttons = TabletButtons(ButtonNumber(event.button()), change);
    packet.x = static_cast<int>(std::lround(global.x()));
    packet.y = static_cast<int>(std::lround(top - global.y()));
    // Incremented before use, so the first serial is 1 and 0 remains free to mean that nothing was
    // queued.
    packets_[++lastSerial_] = packet;
    return lastSerial_;
}

}  // namespace qm
