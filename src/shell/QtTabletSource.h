#pragma once

#include "cogo/TabletSource.h"

#include <map>

class QTabletEvent;
class QWidget;

namespace qm {

// The digitiser's tablet over the window system's tablet events on the owner view. Tablet units are
// the puck's screen pixels, x to the right and y upwards from the screen's lower left, and the
// extents are the screen's size. A tablet is known once the window system lists a stylus or puck,
// or once one has sent the view an event.
class QtTabletSource final : public TabletSource {
public:
    explicit QtTabletSource(QWidget& owner) : owner_(owner) {}

    bool IsPresent() const override;
    bool Open() override;
    void Close() override { open_ = false; }
    bool IsOpen() const override { return open_; }
    bool TakePacket(unsigned serial, TabletPacket* packet) override;
    int ExtentX() const override;
    int ExtentY() const override;
    TabletDescription Describe() const override;

    // Queues the event as a packet while the tablet is open; its serial number, 0 when none was
    // queued.
    unsigned Take(const QTabletEvent& event);

private:
    QWidget& owner_;
    bool open_ = false;
    bool eventSeen_ = false;
    std::map<unsigned, TabletPacket> packets_;
    unsigned lastSerial_ = 0;
};

}  // namespace qm
